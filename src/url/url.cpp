#include "url/url.hpp"

#include <array>
#include <charconv>
#include <memory>
#include <utility>

#include <curl/curl.h>

#include "url/domain_to_ascii.hpp"
#include "url/ipv4_host.hpp"

namespace zuv::url {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlText {
    char* text = nullptr;
    CurlText() = default;
    CurlText(const CurlText&) = delete;
    CurlText& operator=(const CurlText&) = delete;
    ~CurlText() { curl_free(text); }
};

constexpr std::array<std::pair<std::string_view, std::uint16_t>, 5> special_schemes = {{
    {"ftp", 21},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    CurlText value;
    if (curl_url_get(url, which, &value.text, flags) != CURLUE_OK || value.text == nullptr) {
        return std::nullopt;
    }
    return std::string(value.text);
}

bool is_ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

void lower_ascii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// The bytes the standard percent-encodes in one part, besides controls, space and non-ASCII.
enum class Component { userinfo, path, query, fragment };

bool must_encode(unsigned char c, Component component) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>') {
        return true;
    }
    switch (component) {
    case Component::fragment:
        return c == '`';
    case Component::query:
        return c == '#' || c == '\'';
    case Component::path:
        return c == '`' || c == '{' || c == '}' || c == '#' || c == '?';
    case Component::userinfo:
        return std::string_view("`{}#?/:;=@[\\]^|").find(static_cast<char>(c)) !=
               std::string_view::npos;
    }
    return false;
}

void append_encoded(std::string& out, std::string_view text, Component component) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (must_encode(c, component)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += ch;
        }
    }
}

// Brings the host of a special scheme into its standard form: lower case, IPv4 numbers as
// dotted decimal; a host that ends in a number but is no IPv4 address is refused.
std::expected<void, std::string> normalise_special_host(Url& url) {
    lower_ascii(url.host);
    if (url.host.starts_with('[')) {
        url.host_kind = HostKind::ipv6;
        return {};
    }
    if (!ends_in_number(url.host)) {
        url.host_kind = HostKind::domain;
        return {};
    }
    const auto address = parse_ipv4(url.host);
    if (!address) {
        return std::unexpected("Bad IPv4 address");
    }
    url.host = format_ipv4(*address);
    url.host_kind = HostKind::ipv4;
    return {};
}

} // namespace

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    for (const auto& [name, port] : special_schemes) {
        if (name == scheme) {
            return port;
        }
    }
    return std::nullopt;
}

std::expected<Url, std::string> parse_url(std::string_view text) {
    const UrlHandle handle(curl_url());
    if (!handle) {
        return std::unexpected(curl_url_strerror(CURLUE_OUT_OF_MEMORY));
    }
    const std::string copy(text);
    if (text.find('\0') != std::string_view::npos) {
        return std::unexpected(curl_url_strerror(CURLUE_MALFORMED_INPUT));
    }
    const CURLUcode set =
        curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (set != CURLUE_OK) {
        return std::unexpected(curl_url_strerror(set));
    }
    Url url;
    url.scheme = part(handle.get(), CURLUPART_SCHEME).value_or("");
    lower_ascii(url.scheme);
    url.username = part(handle.get(), CURLUPART_USER).value_or("");
    url.password = part(handle.get(), CURLUPART_PASSWORD);
    if (url.password && url.password->empty()) {
        url.password.reset();
    }
    const bool special = default_port(url.scheme).has_value();
    auto host = part(handle.get(), CURLUPART_HOST);
    if (!host) {
        return std::unexpected(curl_url_strerror(CURLUE_NO_HOST));
    }
    url.host = std::move(*host);
    // A non-ASCII host of a special scheme is given in its ASCII form; one without such a form
    // is refused.
    if (special && !is_ascii(url.host)) {
        auto ascii = domain_to_ascii(url.host);
        if (!ascii) {
            return std::unexpected(curl_url_strerror(CURLUE_BAD_HOSTNAME));
        }
        url.host = std::move(*ascii);
    }
    if (special) {
        if (auto normalised = normalise_special_host(url); !normalised) {
            return std::unexpected(normalised.error());
        }
    }
    if (auto port = part(handle.get(), CURLUPART_PORT)) {
        unsigned value = 0; // curl checked it: 0 to 65535
        std::from_chars(port->data(), port->data() + port->size(), value);
        if (value != default_port(url.scheme)) {
            url.port = static_cast<std::uint16_t>(value);
        }
    }
    auto path = part(handle.get(), CURLUPART_PATH);
    url.path = path && !path->empty() ? std::move(*path) : std::string(1, '/');
    // libcurl gives no part for an empty "?" or "#"; the standard keeps them as empty parts.
    const std::size_t hash = text.find('#');
    url.fragment = part(handle.get(), CURLUPART_FRAGMENT);
    if (!url.fragment && hash != std::string_view::npos) {
        url.fragment.emplace();
    }
    url.query = part(handle.get(), CURLUPART_QUERY);
    if (!url.query && text.substr(0, hash).find('?') != std::string_view::npos) {
        url.query.emplace();
    }
    return url;
}

std::string Url::serialize() const {
    std::string out = scheme + "://";
    if (!username.empty() || password) {
        append_encoded(out, username, Component::userinfo);
        if (password) {
            out += ':';
            append_encoded(out, *password, Component::userinfo);
        }
        out += '@';
    }
    out += host;
    if (port) {
        out += ':';
        out += std::to_string(*port);
    }
    append_encoded(out, path, Component::path);
    if (query) {
        out += '?';
        append_encoded(out, *query, Component::query);
    }
    if (fragment) {
        out += '#';
        append_encoded(out, *fragment, Component::fragment);
    }
    return out;
}

} // namespace zuv::url
