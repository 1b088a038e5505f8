#pragma once
// The folders a write would have to create.

#include <filesystem>
#include <vector>

namespace zuv::storage {

// The path itself, then its parent and so on, nearest first, for as long as each is not empty
// and its own metadata cannot be read (any failure counts as missing); stops at the first that
// exists. Touches nothing.
std::vector<std::filesystem::path> list_missing_ancestors(const std::filesystem::path& path);

} // namespace zuv::storage
