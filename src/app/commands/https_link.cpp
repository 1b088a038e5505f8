#include "app/commands/https_link.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <curl/curl.h>

namespace zuv::app {
namespace {

// The schemes whose URLs must have a host ("file" aside).
constexpr std::array<std::string_view, 5> special_schemes = {"http", "https", "ws", "wss", "ftp"};

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartFree {
    void operator()(char* part) const { curl_free(part); }
};

bool is_ascii_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ascii_lower(c);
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

enum class Component { path, query, fragment };

bool needs_encoding(unsigned char c, Component component) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>') {
        return true;
    }
    switch (component) {
    case Component::path:
        return c == '#' || c == '?' || c == '^' || c == '`' || c == '{' || c == '}';
    case Component::query:
        return c == '#' || c == '\'';
    case Component::fragment:
        return c == '`';
    }
    return false;
}

std::string percent_encoded(std::string_view text, Component component) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (needs_encoding(byte, component)) {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A URL of a special scheme, taken apart after its scheme.
struct SpecialUrl {
    bool credentials = false; // a user name or a password
    std::string host;
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

std::optional<std::string> url_part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const std::unique_ptr<char, PartFree> part(raw);
    return std::string(part.get());
}

// Slashes and backslashes after the scheme are one separator; the authority ends at the first
// "/", "\", "?" or "#"; credentials end at its last "@". curl reads the host, the port and
// the path (so they are checked and normalised as curl does); nothing when it cannot.
std::optional<SpecialUrl> parse_special(std::string_view rest) {
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) {
        rest.remove_prefix(1);
    }
    const std::size_t authority_end = std::min(rest.find_first_of("/\\?#"), rest.size());
    std::string_view authority = rest.substr(0, authority_end);
    std::string_view tail = rest.substr(authority_end);

    SpecialUrl url;
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        url.credentials = !userinfo.empty() && userinfo != ":";
        authority.remove_prefix(at + 1);
    }
    if (authority.empty()) {
        return std::nullopt;
    }

    if (const std::size_t hash = tail.find('#'); hash != std::string_view::npos) {
        url.fragment = percent_encoded(tail.substr(hash + 1), Component::fragment);
        tail = tail.substr(0, hash);
    }
    if (const std::size_t question = tail.find('?'); question != std::string_view::npos) {
        url.query = percent_encoded(tail.substr(question + 1), Component::query);
        tail = tail.substr(0, question);
    }
    std::string path(tail);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }

    const std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed) {
        return std::nullopt;
    }
    const std::string text =
        "https://" + std::string(authority) + percent_encoded(path, Component::path);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto host = url_part(parsed.get(), CURLUPART_HOST);
    auto resolved_path = url_part(parsed.get(), CURLUPART_PATH);
    if (!host || host->empty() || !resolved_path) {
        return std::nullopt;
    }
    url.host = ascii_lowered(*host);
    url.port = url_part(parsed.get(), CURLUPART_PORT);
    url.path = resolved_path->empty() ? "/" : std::move(*resolved_path);
    return url;
}

std::string serialised_https(const SpecialUrl& url) {
    std::string href = "https://" + url.host;
    if (url.port && *url.port != "443") {
        href += ':';
        href += *url.port;
    }
    href += url.path;
    if (url.query) {
        href += '?';
        href += *url.query;
    }
    if (url.fragment) {
        href += '#';
        href += *url.fragment;
    }
    return href;
}

} // namespace

std::expected<HttpsLink, std::string> parse_https_link(std::string_view text) {
    const std::string input = cleaned_input(text);
    const auto scheme = split_scheme(input);
    if (!scheme) {
        return std::unexpected(invalid_link_text);
    }
    const auto& [name, rest] = *scheme;
    const bool special =
        std::find(special_schemes.begin(), special_schemes.end(), name) != special_schemes.end();
    if (!special) {
        // "file:" and every other scheme ("mailto:", "javascript:", ...) read as URLs of their
        // own kind; none of them is https.
        return std::unexpected(https_only_text);
    }
    const auto url = parse_special(rest);
    if (!url) {
        return std::unexpected(invalid_link_text);
    }
    if (name != "https" || url->credentials) {
        return std::unexpected(https_only_text);
    }
    return HttpsLink{.href = serialised_https(*url)};
}

} // namespace zuv::app
