/*
 * Recognises picture paths by their shape alone and rebuilds them as relative request paths. The
 * text is trimmed, freed of the base URL and split at its two slashes into owner, id and file, and
 * each part is held against fixed words or character sets. The parts are views into the caller's
 * text; just the result is a copy.
 */
#include "site/communities/media_path.hpp"

#include <algorithm>
#include <array>

#include "text/white_space.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::string_view picture_prefix = "/m/";
constexpr std::size_t id_maximum = 64;
constexpr std::size_t stamp_length = 8;
constexpr std::array<std::string_view, 2> owners = {"u", "c"};
constexpr std::array<std::string_view, 2> kinds = {"avatar", "cover"};
constexpr std::array<std::string_view, 3> extensions = {"jpg", "png", "webp"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::ranges::find(words, text) != words.end();
}

bool is_id_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool is_stamp_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// "avatar-0a1b2c3d.png": the kind and the stamp before the last ".", the extension after it.
bool is_picture_file(std::string_view file) {
    // Splitting at the last dot and the first dash pushes extra ones into the stamp, where they
    // fail: "avatar-0a1b2c3d.x.png" gives the ten-character stamp "0a1b2c3d.x".
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view name = file.substr(0, dot);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    const std::string_view stamp = name.substr(dash + 1);
    return is_one_of(kinds, name.substr(0, dash)) && stamp.size() == stamp_length &&
           std::ranges::all_of(stamp, is_stamp_character) &&
           is_one_of(extensions, file.substr(dot + 1));
}

} // namespace

std::optional<std::string> check_media_path(std::string_view text, std::string_view base_url) {
    std::string_view path = text::trim_white_space(text);
    // The base URL has no trailing "/", so what remains still begins with the slash of "/m/". A
    // text without it goes on unchanged.
    if (path.starts_with(base_url)) {
        path.remove_prefix(base_url.size());
    }
    if (!path.starts_with(picture_prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(picture_prefix.size());
    const std::size_t first = rest.find('/');
    // With no first slash npos is carried on; npos + 1 would wrap to 0 and search from the start
    // again.
    const std::size_t second = first == std::string_view::npos ? first : rest.find('/', first + 1);
    if (second == std::string_view::npos || rest.find('/', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view owner = rest.substr(0, first);
    // In "u/ab12/avatar-0a1b2c3d.png" the slashes are at 1 and 6, so the id is the 4 characters
    // from 2.
    const std::string_view id = rest.substr(first + 1, second - first - 1);
    const std::string_view file = rest.substr(second + 1);
    // The empty id needs its own test, because all_of holds for it.
    if (!is_one_of(owners, owner) || id.empty() || id.size() > id_maximum ||
        !std::ranges::all_of(id, is_id_character) || !is_picture_file(file)) {
        return std::nullopt;
    }
    // The leading "/" is dropped, which makes the path relative like the other request paths.
    return "m/" + std::string(rest);
}

} // namespace zuv::site::communities
