#pragma once
// The order in which the installer visits paths: component by component, each component by
// its bytes. Upper case sorts before lower case, and a path whose components begin another's
// comes first: "a/b" before "a.txt", since "a" is shorter than "a.txt".

#include <filesystem>
#include <vector>

namespace zuv::installer {

bool path_order_less(const std::filesystem::path& a, const std::filesystem::path& b);

// Sorts ascending in that order.
void sort_path_entries(std::vector<std::filesystem::path>& paths);

} // namespace zuv::installer
