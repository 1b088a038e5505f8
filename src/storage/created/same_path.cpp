/*
 * Splits path texts into components and compares or rejoins those. Both public functions use the
 * same split, which keeps the text key in step with same_path.
 */
#include "storage/created/same_path.hpp"

#include <string_view>
#include <vector>

namespace zuv::storage {
namespace {

struct Components {
    bool rooted = false;
    // Views into the text given to components_of, valid only while that text lives.
    std::vector<std::string_view> names;

    bool operator==(const Components&) const = default;
};

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// "/a//./b/" gives a rooted path with "a" and "b". "./a/." gives "." and "a", so it differs from
// "a".
Components components_of(std::string_view text) {
    Components parts;
    parts.rooted = !text.empty() && is_separator(text.front());
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_separator(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !is_separator(text[i])) {
            ++i;
        }
        const std::string_view name = text.substr(start, i - start);
        if (name.empty()) {
            continue;
        }
        // "." counts only as the first component of a relative path.
        if (name == "." && (parts.rooted || !parts.names.empty())) {
            continue;
        }
        parts.names.push_back(name);
    }
    return parts;
}

} // namespace

// Separators come out as "/", so "\a\b" and "/a/b/" both give "/a/b"; an empty path gives an empty
// text.
std::string comparable_path(const std::filesystem::path& path) {
    const Components parts = components_of(path.native());
    std::string text = parts.rooted ? "/" : "";
    for (std::size_t i = 0; i < parts.names.size(); ++i) {
        if (i > 0) {
            text += '/';
        }
        text += parts.names[i];
    }
    return text;
}

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::string_view left = a.native();
    const std::string_view right = b.native();
    if (left == right) {
        return true;
    }
    return components_of(left) == components_of(right);
}

} // namespace zuv::storage
