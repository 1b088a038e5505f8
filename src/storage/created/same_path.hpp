#pragma once
// Comparing two paths by their components, without looking at the disk.

#include <filesystem>
#include <string>

namespace zuv::storage {

// True when both paths have the same components: "/" and "\" both separate, repeated
// separators, "." after the first component and a trailing separator are ignored, ".." is
// not resolved, names compare exactly (case counts).
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// A text that two paths share exactly when same_path holds for them: a hash key for tables of
// paths.
std::string comparable_path(const std::filesystem::path& path);

} // namespace zuv::storage
