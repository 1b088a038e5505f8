#pragma once
// Flushing to the disk what one staging wrote, and nothing else: each file written (several at
// once, so that the file system commits them together), then the folders made for them, deepest
// first, the staging folder, and the folders whose entries staging changed above it. A flush of
// the whole file system would also wait for every other program's unwritten data.
//
//   StagedPaths staged;
//   staged.add_file(staging, "ref/a.txt"); // after writing it
//   auto flushed = flush_staged(staged.flush_order(staging, {skills, home / ".claude"}));

#include <expected>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace zuv::installer {

// The most files flushed at the same time.
inline constexpr std::size_t max_files_flushed_together = 64;

// What staging wrote below its folder.
class StagedPaths {
public:
    // A file staging wrote, `relative` to the staging folder (a checked relative path).
    void add_file(const std::filesystem::path& staging, const std::filesystem::path& relative);

    struct FlushOrder {
        std::vector<std::filesystem::path> files;   // in the order written
        std::vector<std::filesystem::path> folders; // in the order they are flushed
    };
    // The files, then every folder between them and the staging folder, deepest first, then
    // the staging folder, then `above` as given (each folder whose entries changed: the one the
    // staging folder was made in, where the final rename lands, and the parents of the folders
    // made for it).
    FlushOrder flush_order(const std::filesystem::path& staging,
                           std::span<const std::filesystem::path> above) const;

private:
    std::vector<std::filesystem::path> files_;
    // Folders below the staging folder, relative to it.
    std::set<std::filesystem::path> folders_;
};

// Flushes the files (up to max_files_flushed_together at a time), and once all of them are on
// the disk, the folders one after another in their order. The system's text of the first
// failure in that order; the folders are not flushed after a file failed.
[[nodiscard]] std::expected<void, std::string> flush_staged(const StagedPaths::FlushOrder& order);

} // namespace zuv::installer
