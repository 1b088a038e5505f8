#pragma once
// created.json in the data folder: the folders and configuration files that the application
// created in agents' folders (with what each file held before), so that removing the last
// thing that needed them can remove them again. One CreatedFiles object per process guards
// the file; every operation reads it afresh under the lock and writes it back when it changed.

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/guarded.hpp"

namespace zuv::storage {

struct CreatedFile {
    std::filesystem::path path;
    // None: the file did not exist. A text: the file held only white space, exactly this.
    std::optional<std::string> before;

    bool operator==(const CreatedFile&) const = default;
};

inline constexpr std::string_view created_list_poisoned_text =
    "Could not access the created-files list.";

class CreatedFiles {
public:
    explicit CreatedFiles(const std::filesystem::path& data_dir);

    // Appends each folder not listed yet (by same_path, also against earlier ones of the same
    // call), in order; an empty list does nothing.
    [[nodiscard]] std::expected<void, std::string>
    record_created_dirs(std::span<const std::filesystem::path> dirs);
    // Records the file when it was absent (`before` none) or held only white space; does
    // nothing for other content or when the file is listed already (the first record stays).
    [[nodiscard]] std::expected<void, std::string>
    record_created_file(const std::filesystem::path& path, std::optional<std::string_view> before);
    // None also when the list cannot be read or the lock is poisoned.
    std::optional<CreatedFile> find_created_file(const std::filesystem::path& path);
    // Drops every entry for the file.
    [[nodiscard]] std::expected<void, std::string>
    forget_created_file(const std::filesystem::path& path);
    // Removes the folder and then its ancestors while each is listed, empty and a real folder
    // (not a link); folders found missing are struck from the list.
    [[nodiscard]] std::expected<void, std::string>
    remove_created_dirs(const std::filesystem::path& folder);

private:
    std::filesystem::path data_dir_;
    Guarded<std::filesystem::path> file_; // created.json
};

} // namespace zuv::storage
