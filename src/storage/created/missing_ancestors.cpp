#include "storage/created/missing_ancestors.hpp"

#include <system_error>

namespace zuv::storage {
namespace {

// The parent as a walk up the folders sees it: "a/b/" is the folder "a/b", whose parent is "a".
std::filesystem::path parent_of(const std::filesystem::path& path) {
    if (!path.has_filename() && path.has_relative_path()) {
        return path.parent_path().parent_path();
    }
    return path.parent_path();
}

} // namespace

std::vector<std::filesystem::path> list_missing_ancestors(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> missing;
    std::filesystem::path current = path;
    while (!current.empty()) {
        std::error_code error;
        (void)std::filesystem::symlink_status(current, error);
        if (!error) {
            break;
        }
        missing.push_back(current);
        std::filesystem::path parent = parent_of(current);
        if (parent == current) {
            break;
        }
        current = std::move(parent);
    }
    return missing;
}

} // namespace zuv::storage
