/*
 * Decides whether a text is a YouTube link with a well-formed video id. is_video_link reduces the
 * host, picks the id from the query or the path depending on that host, and leaves the final word
 * to is_video_id. The id's form is judged, not whether such a video exists.
 */
#include "site/upload/video_link.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "base/percent_decode.hpp"
#include "url/url.hpp"

namespace zuv::site::upload {
namespace {

constexpr std::size_t video_id_bytes = 11;

// application/x-www-form-urlencoded: "+" is a space, then the percent escapes decoded.
std::string form_decode(std::string_view text) {
    std::string spaced(text);
    // Done before the percent escapes are decoded, so that "%2B" ends up as a real plus sign.
    std::ranges::replace(spaced, '+', ' ');
    return percent_decode(spaced);
}

// The value of the first pair named exactly "v", both decoded as form data.
std::optional<std::string> first_v_value(std::string_view query) {
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t amp = query.find('&', start);
        const std::string_view pair =
            query.substr(start, amp == std::string_view::npos ? query.npos : amp - start);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            const std::string_view name = pair.substr(0, equals);
            if (form_decode(name) == "v") {
                // A bare "v" gives an empty value, not none, which keeps the caller from trying
                // the path.
                return equals == std::string_view::npos ? std::string()
                                                        : form_decode(pair.substr(equals + 1));
            }
        }
        if (amp == std::string_view::npos) {
            break;
        }
        start = amp + 1;
    }
    return std::nullopt;
}

// The piece after `prefix` up to the next "/", when the path begins with it.
std::optional<std::string> path_piece_after(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(prefix.size());
    return std::string(rest.substr(0, rest.find('/')));
}

bool is_video_id(std::string_view id) {
    return id.size() == video_id_bytes && std::ranges::all_of(id, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

} // namespace

bool is_video_link(std::string_view text) {
    const auto url = url::parse_url(text);
    if (!url) {
        return false;
    }
    std::string_view host = url->host;
    while (host.starts_with("www.")) {
        host.remove_prefix(4);
    }
    while (host.starts_with("m.")) {
        host.remove_prefix(2);
    }
    std::optional<std::string> id;
    if (host == youtube_web_host) {
        if (url->query) {
            id = first_v_value(*url->query);
        }
        // Tried when the query has no "v" at all; a "v" with a bad id ends in refusal even on a
        // "/shorts/" path.
        if (!id) {
            id = path_piece_after(url->path, "/shorts/");
        }
        if (!id) {
            id = path_piece_after(url->path, "/embed/");
        }
    } else if (host == youtube_short_host) {
        std::string_view path = url->path;
        while (path.starts_with('/')) {
            path.remove_prefix(1);
        }
        // The rest of the path is taken whole, so a further "/" in it makes the id fail.
        id = std::string(path);
    }
    return id && is_video_id(*id);
}

} // namespace zuv::site::upload
