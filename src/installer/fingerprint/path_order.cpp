/*
 * Orders paths by cutting each into its components and comparing the two lists, so the separator
 * itself takes no part in the order. The components are views into the path's own text, so the
 * path must outlive them.
 */
#include "installer/fingerprint/path_order.hpp"

#include <algorithm>
#include <string_view>

namespace zuv::installer {
namespace {

// The path's components; the empty one a trailing separator leaves does not count.
std::vector<std::string_view> components_of(const std::filesystem::path& path) {
    std::vector<std::string_view> parts;
    const std::string_view text = path.native();
    std::size_t start = 0;
    if (!text.empty() && text.front() == '/') {
        parts.push_back(text.substr(0, 1));
        start = 1;
    }
    // Repeated and trailing separators give an empty stretch, which is skipped: "/a//b/" yields
    // "/", "a" and "b". The leading "/" is a component, so absolute and relative paths differ.
    while (start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

} // namespace

bool path_order_less(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto left = components_of(a);
    const auto right = components_of(b);
    // string_view compares by unsigned bytes.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

void sort_path_entries(std::vector<std::filesystem::path>& paths) {
    std::stable_sort(paths.begin(), paths.end(), path_order_less);
}

} // namespace zuv::installer
