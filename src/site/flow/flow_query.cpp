/*
 * Walks a URL's query from left to right and decodes each key before comparing it, stopping at the
 * first match.
 */
#include "site/flow/flow_query.hpp"

#include <algorithm>

#include "base/percent_decode.hpp"
#include "json/writer.hpp"

namespace zuv::site::flow {
namespace {

// "+" is a blank before the escapes are read, so "%2B" stays a "+".
std::string form_decode(std::string_view text) {
    std::string plus_as_blank(text);
    std::ranges::replace(plus_as_blank, '+', ' ');
    return json::replace_invalid_utf8(percent_decode(plus_as_blank));
}

} // namespace

std::optional<std::string> flow_query_value(const url::Url& url, std::string_view key) {
    if (!url.query) {
        return std::nullopt;
    }
    std::string_view rest = *url.query;
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        // Without the test for npos, `end + 1` would wrap to 0 on the last pair, `rest` would
        // never shrink and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        // With no "=", `equals` is npos and the whole pair is the key. In "a=1&&b=x=y" the key "b"
        // has the value "x=y".
        if (form_decode(pair.substr(0, equals)) != key) {
            continue;
        }
        return equals == std::string_view::npos ? std::string()
                                                : form_decode(pair.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace zuv::site::flow
