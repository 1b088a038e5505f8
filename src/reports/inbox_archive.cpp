/*
 * Renames the listed files out of the inbox one by one and answers which of them really left. The
 * caller erases the stored offsets of just those names. A file that fails to move is no error: it
 * keeps its place and its offset, so a later pass can try again.
 */
#include "reports/inbox_archive.hpp"

#include <string_view>
#include <system_error>

#include "platform/failpoints.hpp"
#include "platform/make_directories.hpp"
#include "platform/rename_no_replace.hpp"
#include "reports/line.hpp"

namespace zuv::reports {
namespace {

// With now_ms 1700 the name "a.jsonl" becomes "a-1700.jsonl": the number goes before the suffix,
// not after it.
std::string clash_name(std::string_view name, std::int64_t now_ms) {
    if (name.ends_with(inbox_file_suffix)) {
        name.remove_suffix(inbox_file_suffix.size());
    }
    return std::string(name) + "-" + std::to_string(now_ms) + std::string(inbox_file_suffix);
}

bool move_one(const std::filesystem::path& inbox, const std::filesystem::path& processed,
              const std::string& name, std::int64_t now_ms) {
    if (platform::failpoint_fires("ingest.archive")) {
        return false;
    }
    auto moved = platform::rename_no_replace(inbox / name, processed / name);
    // Only a taken name leads to the second name; after any other error the file stays where it
    // is.
    if (!moved && moved.error() == std::errc::file_exists) {
        moved = platform::rename_no_replace(inbox / name, processed / clash_name(name, now_ms));
    }
    return moved.has_value();
}

} // namespace

std::vector<std::string> archive_inbox_files(const std::filesystem::path& inbox_root,
                                             const std::vector<std::string>& names,
                                             std::int64_t now_ms) {
    std::vector<std::string> moved;
    if (names.empty()) {
        return moved;
    }
    const std::filesystem::path processed = inbox_root / "processed";
    if (!platform::make_directories(processed, 0700)) {
        return moved;
    }
    const std::filesystem::path inbox = inbox_root / "inbox";
    for (const std::string& name : names) {
        if (move_one(inbox, processed, name, now_ms)) {
            moved.push_back(name);
        }
    }
    return moved;
}

} // namespace zuv::reports
