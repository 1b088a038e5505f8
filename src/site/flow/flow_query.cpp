#include "site/flow/flow_query.hpp"

#include "json/writer.hpp"

namespace zuv::site::flow {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string form_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return json::replace_invalid_utf8(bytes);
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
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        if (form_decode(pair.substr(0, equals)) != key) {
            continue;
        }
        return equals == std::string_view::npos ? std::string()
                                                : form_decode(pair.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace zuv::site::flow
