/*
 * Resolves and compares URLs with libcurl's URL parser, so that they are read by the same rules as
 * the requests themselves. Both public functions parse their input into a handle first and treat
 * text that cannot be parsed as a plain "no": no target, or not the same origin.
 */
#include "http/redirect_target.hpp"

#include <algorithm>
#include <array>

#include "http/curl_handles.hpp"

namespace zuv::http {
namespace {

std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* raw = nullptr;
    const CURLUcode code = curl_url_get(url, part, &raw, flags);
    // Takes ownership before the checks, so the text is freed on every path out.
    const CurlText text(raw);
    if (code != CURLUE_OK || !text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

bool same_letter(char a, char b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
}

UrlHandle parsed(const std::string& text) {
    UrlHandle url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return nullptr;
    }
    return url;
}

} // namespace

std::optional<std::string> resolve_location(const std::string& base, std::string_view location) {
    UrlHandle url = parsed(base);
    if (!url) {
        return std::nullopt;
    }
    const std::string reference(location);
    // With a URL in the handle, a relative reference is resolved against it.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const auto scheme = url_part(url.get(), CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) {
        return std::nullopt;
    }
    return url_part(url.get(), CURLUPART_URL);
}

bool same_origin(const std::string& a, const std::string& b) {
    UrlHandle first = parsed(a);
    UrlHandle second = parsed(b);
    if (!first || !second) {
        return false;
    }
    constexpr std::array<CURLUPart, 3> parts = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
    for (const CURLUPart part : parts) {
        const auto x = url_part(first.get(), part, CURLU_DEFAULT_PORT);
        const auto y = url_part(second.get(), part, CURLU_DEFAULT_PORT);
        if (!x || !y) {
            return false;
        }
        const bool equal =
            part == CURLUPART_HOST ? std::ranges::equal(*x, *y, same_letter) : *x == *y;
        if (!equal) {
            return false;
        }
    }
    return true;
}

} // namespace zuv::http
