#pragma once
// A new file beside a target that then takes the target's place whole, in one rename. It is
// created under a fresh name where no entry of that name exists, without following a link
// (O_CREAT | O_EXCL | O_NOFOLLOW): a link or file planted beside the target under a name the
// writer might pick is never opened, written or chmodded, it only makes the writer draw another
// name. Unless it took the target's place, the file is removed when it goes out of scope.
//
//   auto sibling = TemporarySibling::create(folder, 0600);
//   sibling->file().write_all(bytes); sibling->file().sync();
//   sibling->replace(folder / "session.bin");

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/durable_file.hpp"

namespace zuv::storage {

// The prefix of the program's own temporary files, so that a leftover of a crash is known as
// the program's (the installer's leftover sweep removes such files).
inline constexpr std::string_view temporary_prefix = ".zuv-tmp-";

// The candidate names, one per call: a prefix and six characters of A-Z, a-z and 0-9.
using TemporaryNames = std::function<std::string()>;

// Names from a fast generator seeded from the clock and the thread, re-seeded from the system's
// random source before the fourth name. The names only have to avoid collisions.
TemporaryNames random_temporary_names(std::string_view prefix = temporary_prefix);

class TemporarySibling {
public:
    // Creates the file in `folder` with `mode` (less the umask), drawing names until one is
    // free. Errors: "too many temporary files exist" after 65,536 taken names; the system's
    // text for any other failure to create it.
    [[nodiscard]] static std::expected<TemporarySibling, std::string>
    create(const std::filesystem::path& folder, unsigned mode,
           const TemporaryNames& names = random_temporary_names());

    TemporarySibling(TemporarySibling&& other) noexcept;
    TemporarySibling& operator=(TemporarySibling&&) = delete;
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;
    ~TemporarySibling();

    const std::filesystem::path& path() const { return path_; }
    platform::DurableFile& file() { return file_; }

    // Closes the file and renames it over `target`. After a failure the file stays this
    // object's, and is removed with it.
    [[nodiscard]] std::expected<void, std::error_code> replace(const std::filesystem::path& target);

private:
    TemporarySibling(std::filesystem::path path, platform::DurableFile file)
        : path_(std::move(path)), file_(std::move(file)) {}

    std::filesystem::path path_;
    platform::DurableFile file_;
    bool in_place_ = false;
};

} // namespace zuv::storage
