#include "app/commands/https_link.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "url/percent_encode.hpp"
#include "url/url.hpp"

namespace zuv::app {
namespace {

// The schemes whose URLs must have a host ("file" aside).
constexpr std::array<std::string_view, 5> special_schemes = {"http", "https", "ws", "wss", "ftp"};

bool is_ascii_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Leading and trailing C0 controls and spaces go; tabs and newlines go wherever they are.
std::string cleaned_input(std::string_view text) {
    const auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && is_c0_or_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_c0_or_space(text.back())) {
        text.remove_suffix(1);
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// The scheme (lower-cased) and what follows its ":", or nothing when the text has none.
std::optional<std::pair<std::string, std::string_view>> split_scheme(std::string_view text) {
    if (text.empty() || !is_ascii_alpha(text.front())) {
        return std::nullopt;
    }
    std::size_t end = 1;
    while (end < text.size() && (is_ascii_alpha(text[end]) || is_ascii_digit(text[end]) ||
                                 text[end] == '+' || text[end] == '-' || text[end] == '.')) {
        ++end;
    }
    if (end == text.size() || text[end] != ':') {
        return std::nullopt;
    }
    return std::pair{ascii_lowered(text.substr(0, end)), text.substr(end + 1)};
}

// The text after a special scheme's ":", in the shape the URL parser reads.
struct SpecialText {
    bool credentials = false; // a user name or a password
    std::string text;         // "//" host [":" port] path ["?" query] ["#" fragment]
};

// What a browser forgives around the host is settled here, and the host itself is left to the
// URL parser: slashes and backslashes after the scheme are one separator; the authority ends at
// the first "/", "\", "?" or "#"; credentials end at its last "@" and are dropped (a link with
// them is refused); the path's backslashes are slashes; the path, query and fragment are
// percent-encoded by their sets, so spaces and controls there become "%20" and "%01".
std::optional<SpecialText> special_text(std::string_view rest) {
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) {
        rest.remove_prefix(1);
    }
    const std::size_t authority_end = std::min(rest.find_first_of("/\\?#"), rest.size());
    std::string_view authority = rest.substr(0, authority_end);
    std::string_view tail = rest.substr(authority_end);

    SpecialText out;
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        out.credentials = !userinfo.empty() && userinfo != ":";
        authority.remove_prefix(at + 1);
    }
    if (authority.empty()) {
        return std::nullopt;
    }
    std::optional<std::string_view> fragment;
    if (const std::size_t hash = tail.find('#'); hash != std::string_view::npos) {
        fragment = tail.substr(hash + 1);
        tail = tail.substr(0, hash);
    }
    std::optional<std::string_view> query;
    if (const std::size_t question = tail.find('?'); question != std::string_view::npos) {
        query = tail.substr(question + 1);
        tail = tail.substr(0, question);
    }
    std::string path(tail);
    std::ranges::replace(path, '\\', '/');

    out.text = "//" + std::string(authority);
    url::append_percent_encoded(out.text, path, url::EncodeSet::path);
    if (query) {
        out.text += '?';
        url::append_percent_encoded(out.text, *query, url::EncodeSet::query);
    }
    if (fragment) {
        out.text += '#';
        url::append_percent_encoded(out.text, *fragment, url::EncodeSet::fragment);
    }
    return out;
}

} // namespace

std::expected<HttpsLink, std::string> parse_https_link(std::string_view text) {
    const std::string input = cleaned_input(text);
    const auto scheme = split_scheme(input);
    if (!scheme) {
        return std::unexpected(invalid_link_text);
    }
    const auto& [name, rest] = *scheme;
    if (std::ranges::find(special_schemes, name) == special_schemes.end()) {
        // "file:" and every other scheme ("mailto:", "javascript:", ...) read as URLs of their
        // own kind; none of them is https.
        return std::unexpected(https_only_text);
    }
    const auto prepared = special_text(rest);
    if (!prepared) {
        return std::unexpected(invalid_link_text);
    }
    // The URL parser judges the host (IDNA, forbidden code points, IPv4 forms) and the port,
    // resolves dot segments, and writes the text that is opened.
    const auto url = url::parse_url(name + ":" + prepared->text);
    if (!url || !url->has_host()) {
        return std::unexpected(invalid_link_text);
    }
    if (url->scheme != "https" || prepared->credentials) {
        return std::unexpected(https_only_text);
    }
    return HttpsLink{.href = url->serialize()};
}

} // namespace zuv::app
