/*
 * Parses raw header lines into a list and answers lookups on it. add_header_line is fed one line
 * at a time in the order received, because a status line or a folded line acts on what came
 * before; header() and content_length() then read the finished list. Names are compared without
 * regard to ASCII case, independent of the locale.
 */
#include <algorithm>
#include <charconv>

#include "http/client.hpp"
#include "http/header_text.hpp"

namespace zuv::http {
namespace {

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

} // namespace

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

bool valid_header(const Header& header) {
    if (header.name.empty() || !std::ranges::all_of(header.name, token_char)) {
        return false;
    }
    // An empty value is allowed. NUL is refused as well because the line is later passed on as a C
    // string, which would end there.
    return std::ranges::none_of(header.value,
                                [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void add_header_line(std::vector<Header>& headers, std::string_view line) {
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return;
    }
    // Must be looked at before trimming, which removes the leading blank that marks a folded line.
    // "X: a" followed by " b" ends up as the value "a b".
    const bool folded = !line.empty() && (line.front() == ' ' || line.front() == '\t');
    line = trimmed(line);
    if (line.empty()) {
        return;
    }
    if (folded) {
        if (!headers.empty()) {
            headers.back().value += ' ';
            headers.back().value += line;
        }
        return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    headers.push_back(Header{std::string(trimmed(line.substr(0, colon))),
                             std::string(trimmed(line.substr(colon + 1)))});
}

std::optional<std::string_view> ResponseHead::header(std::string_view name) const {
    for (const Header& header : headers) {
        if (same_name(header.name, name)) {
            // The view points into `headers` and is valid only while that list is left unchanged.
            return std::string_view(header.value);
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ResponseHead::content_length() const {
    const auto text = header("Content-Length");
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), length);
    // The whole text must be digits that fit 64 bits: "120" gives 120, while "12, 12", "-1" and an
    // overflowing number count as no length.
    if (error != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return length;
}

} // namespace zuv::http
