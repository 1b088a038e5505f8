/*
 * Resolves the dot segments of a URL path. The text is cut into segments from left to right, and a
 * list of views serves as a stack: plain segments are pushed and a double dot pops one. The result
 * is then joined with "/" before each segment.
 */
#include "url/path_segments.hpp"

#include <vector>

namespace zuv::url {

bool is_single_dot(std::string_view segment) {
    return segment == "." || segment == "%2e" || segment == "%2E";
}

bool is_double_dot(std::string_view segment) {
    // A single dot is one or three characters long, so a pair can only have 2, 4 or 6.
    switch (segment.size()) {
    case 2:
        return segment == "..";
    case 4:
        return (segment.front() == '.' && is_single_dot(segment.substr(1))) ||
               (is_single_dot(segment.substr(0, 3)) && segment.back() == '.');
    case 6:
        return is_single_dot(segment.substr(0, 3)) && is_single_dot(segment.substr(3));
    default:
        return false;
    }
}

std::string resolve_path(std::string_view path, bool special) {
    const auto is_separator = [special](char c) { return c == '/' || (special && c == '\\'); };
    // The join writes a "/" before every segment, so keeping this one would turn "/a" into "//a".
    if (!path.empty() && is_separator(path.front())) {
        path.remove_prefix(1);
    }
    std::vector<std::string_view> segments;
    for (;;) {
        std::size_t end = 0;
        while (end < path.size() && !is_separator(path[end])) {
            ++end;
        }
        const std::string_view segment = path.substr(0, end);
        const bool last = end == path.size();
        if (is_double_dot(segment)) {
            if (!segments.empty()) {
                segments.pop_back();
            }
            // A closing dot segment leaves an empty one, which keeps the final slash: "/a/b/.."
            // gives "/a/".
            if (last) {
                segments.emplace_back();
            }
        } else if (is_single_dot(segment)) {
            if (last) {
                segments.emplace_back();
            }
        } else {
            segments.push_back(segment);
        }
        if (last) {
            break;
        }
        path.remove_prefix(end + 1);
    }
    std::string resolved;
    for (const std::string_view segment : segments) {
        resolved += '/';
        resolved += segment;
    }
    return resolved;
}

} // namespace zuv::url
