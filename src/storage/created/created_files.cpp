/*
 * Keeps the list of created folders and files as JSON on disk, with no copy in memory between
 * calls. Changes go through update_list, which locks, reads the list, hands it to the calling
 * method's lambda and writes it back when the lambda answers true. find_created_file only reads,
 * so it takes the lock itself. Paths are stored as given and compared with same_path, so another
 * spelling of a listed path finds its entry. The lock is a mutex inside the object, so two objects
 * on one file do not exclude each other.
 */
#include "storage/created/created_files.hpp"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "json/record.hpp"
#include "storage/atomic_write.hpp"
#include "storage/created/same_path.hpp"
#include "storage/optional_file.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::storage {
namespace {

// The file's form. Paths are the texts of the full paths.
struct StoredFile {
    std::string path;
    std::optional<std::string> before;
};

struct StoredList {
    std::vector<std::string> dirs;
    std::vector<StoredFile> files;
};

constexpr auto json_schema(json::tag<StoredFile>) {
    return json::record<StoredFile>("CreatedFile", json::required("path", &StoredFile::path),
                                    json::optional("before", &StoredFile::before));
}

constexpr auto json_schema(json::tag<StoredList>) {
    return json::record<StoredList>("CreatedList", json::defaulted("dirs", &StoredList::dirs),
                                    json::defaulted("files", &StoredList::files));
}

std::string read_failure(const std::string& error) {
    return "Could not read the created-files list: " + error;
}

// The list on disk. A file that is not a valid list counts as empty and is replaced by the
// next change; a file that cannot be read at all is an error, so that it is never overwritten.
std::expected<StoredList, std::string> read_list(const std::filesystem::path& file) {
    auto bytes = read_optional_file(file, state_file_size_limit);
    if (!bytes) {
        return std::unexpected(read_failure(bytes.error()));
    }
    if (!*bytes) {
        return StoredList{};
    }
    auto list = json::read<StoredList>(**bytes, json::strict());
    if (!list) {
        return StoredList{};
    }
    return std::move(*list);
}

// The empty home names no base, which leaves the data folder as the only trusted one for this
// write.
std::expected<void, std::string> write_list(const std::filesystem::path& file,
                                            const std::filesystem::path& data_dir,
                                            const StoredList& list) {
    return write_file_atomic(file, json::dump(list, json::Style::pretty),
                             TrustedBases{.home = {}, .data_dir = data_dir});
}

// A path may hold arbitrary bytes, while JSON text is UTF-8. Refusing ill-formed paths keeps the
// stored text equal to the path, so that same_path can find it again.
std::expected<std::string, std::string> path_text(const std::filesystem::path& path) {
    if (!text::is_well_formed_utf8(path.native())) {
        return std::unexpected(std::string("path contains invalid UTF-8 characters"));
    }
    return path.native();
}

bool lists_dir(const std::vector<std::string>& dirs, const std::filesystem::path& folder) {
    return std::ranges::any_of(dirs,
                               [&](const std::string& dir) { return same_path(dir, folder); });
}

std::size_t drop_dir(std::vector<std::string>& dirs, const std::filesystem::path& folder) {
    return std::erase_if(dirs, [&](const std::string& dir) { return same_path(dir, folder); });
}

// What the walk of remove_created_dirs does with one folder.
enum class Visit { removed, missing, stop };

Visit visit_folder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(folder, error);
    if (error) {
        // A missing folder lets the walk go on, since its parent may still be there and listed.
        return error == std::errc::no_such_file_or_directory ? Visit::missing : Visit::stop;
    }
    if (status.type() != std::filesystem::file_type::directory) {
        return Visit::stop; // a file, or a link (never followed)
    }
    std::filesystem::directory_iterator entries(folder, error);
    if (error || entries != std::filesystem::directory_iterator()) {
        return Visit::stop;
    }
    // If an entry appeared since the check, remove fails; if the folder vanished, it returns false
    // without an error. Both leave the folder listed for a later call.
    if (!std::filesystem::remove(folder, error) || error) {
        return Visit::stop;
    }
    return Visit::removed;
}

// Reads the list afresh under the lock, lets `change` edit it (answering whether it changed
// anything) and writes it back when it did.
template <typename Change>
std::expected<void, std::string> update_list(Guarded<std::filesystem::path>& guarded_file,
                                             const std::filesystem::path& data_dir,
                                             Change&& change) {
    // Held until the function returns, so that no other thread can change the list between the
    // read and the write and lose its entry. An exception on the way, also one from `change`,
    // poisons the lock.
    auto held = guarded_file.lock();
    if (!held) {
        return std::unexpected(std::string(created_list_poisoned_text));
    }
    auto list = read_list(**held);
    if (!list) {
        return std::unexpected(list.error());
    }
    const std::expected<bool, std::string> changed = std::forward<Change>(change)(*list);
    if (!changed) {
        return std::unexpected(changed.error());
    }
    // Skipping the write also leaves an invalid file as it is until there is something to store.
    if (!*changed) {
        return {};
    }
    return write_list(**held, data_dir, *list);
}

} // namespace

CreatedFiles::CreatedFiles(const std::filesystem::path& data_dir)
    : data_dir_(data_dir), file_(data_dir / "created.json") {}

std::expected<void, std::string>
CreatedFiles::record_created_dirs(std::span<const std::filesystem::path> dirs) {
    // Returns before the lock is taken, so an empty call succeeds even when the lock is poisoned.
    if (dirs.empty()) {
        return {};
    }
    return update_list(file_, data_dir_, [&](StoredList& list) -> std::expected<bool, std::string> {
        bool added = false;
        for (const auto& dir : dirs) {
            if (lists_dir(list.dirs, dir)) {
                continue;
            }
            auto text = path_text(dir);
            if (!text) {
                // One bad path gives up the whole call: entries added before it are only in memory
                // and are dropped unwritten.
                return std::unexpected(text.error());
            }
            list.dirs.push_back(std::move(*text));
            added = true;
        }
        return added;
    });
}

std::expected<void, std::string>
CreatedFiles::record_created_file(const std::filesystem::path& path,
                                  std::optional<std::string_view> before) {
    if (before && !text::is_blank_text(*before)) {
        // Nothing to record: the list is not read, only a poisoned lock is reported.
        if (!file_.lock()) {
            return std::unexpected(std::string(created_list_poisoned_text));
        }
        return {};
    }
    return update_list(file_, data_dir_, [&](StoredList& list) -> std::expected<bool, std::string> {
        if (std::ranges::any_of(
                list.files, [&](const StoredFile& file) { return same_path(file.path, path); })) {
            // A later call must not replace the first state: a file recorded as absent, then
            // recorded again while it holds one newline, still counts as absent.
            return false;
        }
        auto text = path_text(path);
        if (!text) {
            return std::unexpected(text.error());
        }
        list.files.push_back(StoredFile{
            std::move(*text), before ? std::optional<std::string>(*before) : std::nullopt});
        return true;
    });
}

// The result is a copy, usable after the lock is released, and its path is spelled as recorded:
// asking for "/a//b" can return "/a/b".
std::optional<CreatedFile> CreatedFiles::find_created_file(const std::filesystem::path& path) {
    auto held = file_.lock();
    if (!held) {
        return std::nullopt;
    }
    auto list = read_list(**held);
    if (!list) {
        return std::nullopt;
    }
    for (const StoredFile& file : list->files) {
        if (same_path(file.path, path)) {
            return CreatedFile{file.path, file.before};
        }
    }
    return std::nullopt;
}

std::expected<void, std::string>
CreatedFiles::forget_created_file(const std::filesystem::path& path) {
    return update_list(file_, data_dir_, [&](StoredList& list) -> std::expected<bool, std::string> {
        return std::erase_if(list.files, [&](const StoredFile& file) {
                   return same_path(file.path, path);
               }) > 0;
    });
}

// With "/h/x" and "/h/x/s" listed and "/h/x/s" empty, a call for "/h/x/s" removes it, then "/h/x"
// if that is now empty, and ends at "/h", which is not listed. The disk changes before the list is
// written; if that write fails, the removed folders stay listed, and a repeated call finds them
// missing and strikes them.
std::expected<void, std::string>
CreatedFiles::remove_created_dirs(const std::filesystem::path& folder) {
    return update_list(file_, data_dir_, [&](StoredList& list) -> std::expected<bool, std::string> {
        bool changed = false;
        std::filesystem::path current = folder;
        while (!list.dirs.empty() && lists_dir(list.dirs, current)) {
            if (visit_folder(current) == Visit::stop) {
                break;
            }
            // drop_dir stands left of the || so that it runs even when `changed` is already true.
            changed = drop_dir(list.dirs, current) > 0 || changed;
            std::filesystem::path parent = current.parent_path();
            if (parent.empty() || parent == current) {
                break;
            }
            current = std::move(parent);
        }
        return changed;
    });
}

} // namespace zuv::storage
