#include "url/url.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <utility>

#include <curl/curl.h>

#include "url/domain_to_ascii.hpp"
#include "url/host_code_points.hpp"
#include "url/ipv4_host.hpp"
#include "url/path_segments.hpp"
#include "url/percent_encode.hpp"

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

void lower_ascii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// A host that ends in a number is an IPv4 address, written in dotted decimal, or the URL is
// refused. libcurl reads written numbers so for every scheme; a percent-decoded host is read so
// too, or it would read back as another one ("foo://0x%41" as 0.0.0.10).
std::expected<void, std::string> normalise_numeric_host(Url& url) {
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

// libcurl refuses these in a host, written or percent-encoded. A host that holds one only
// after IDNA mapping (U+FF01 is "!") is refused too, so that its serialisation reads back.
bool readable_host(std::string_view host) {
    constexpr std::string_view refused_by_libcurl = "!\"#$&'()*+,/:;<=>?@[\\]^`{}";
    return std::ranges::none_of(host, [&](char c) {
        return is_forbidden_domain_code_point(c) ||
               refused_by_libcurl.find(c) != std::string_view::npos;
    });
}

// The host as libcurl gives it (percent-decoded, an IPv6 address in its short form), read by
// the standard's host parser: a special scheme's domain in its ASCII form (domain_to_ascii
// refuses forbidden code points), then as an IPv4 address when it ends in a number.
std::expected<void, std::string> parse_host(CURLU* handle, Url& url, bool special) {
    auto host = part(handle, CURLUPART_HOST);
    if (!host) {
        return std::unexpected(curl_url_strerror(CURLUE_NO_HOST));
    }
    if (host->starts_with('[')) {
        // A zone identifier ("%25eth0") is no part of an IPv6 host.
        if (part(handle, CURLUPART_ZONEID)) {
            return std::unexpected(curl_url_strerror(CURLUE_BAD_HOSTNAME));
        }
        url.host = std::move(*host);
        lower_ascii(url.host);
        url.host_kind = HostKind::ipv6;
        return {};
    }
    if (special) {
        host = domain_to_ascii(*host);
    }
    if (!host || !readable_host(*host)) {
        return std::unexpected(curl_url_strerror(CURLUE_BAD_HOSTNAME));
    }
    url.host = std::move(*host);
    return normalise_numeric_host(url);
}

// A special scheme's "\" before the query and the fragment is a "/" to the standard, also where
// it ends the host ("https://a.example\b" is the path "/b" of a.example); libcurl would take it
// into the host. Only the written character: one that IDNA maps to "\" stays refused.
std::string with_special_slashes(std::string_view text) {
    std::string copy(text);
    const std::size_t colon = copy.find(':');
    if (colon == std::string::npos) {
        return copy;
    }
    std::string scheme = copy.substr(0, colon);
    lower_ascii(scheme);
    if (std::ranges::find(special_schemes, scheme,
                          &std::pair<std::string_view, std::uint16_t>::first) ==
        special_schemes.end()) {
        return copy;
    }
    const std::size_t end = std::min(copy.find_first_of("?#"), copy.size());
    std::replace(copy.begin() + static_cast<std::ptrdiff_t>(colon),
                 copy.begin() + static_cast<std::ptrdiff_t>(end), '\\', '/');
    return copy;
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
    const std::string copy = with_special_slashes(text);
    if (text.find('\0') != std::string_view::npos) {
        return std::unexpected(curl_url_strerror(CURLUE_MALFORMED_INPUT));
    }
    // Dot segments are resolved by the standard's rules below, "%2e" spellings included.
    const CURLUcode set = curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(),
                                       CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS);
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
    if (auto host = parse_host(handle.get(), url, special); !host) {
        return std::unexpected(host.error());
    }
    if (auto port = part(handle.get(), CURLUPART_PORT)) {
        unsigned value = 0; // curl checked it: 0 to 65535
        std::from_chars(port->data(), port->data() + port->size(), value);
        if (value != default_port(url.scheme)) {
            url.port = static_cast<std::uint16_t>(value);
        }
    }
    url.path = resolve_path(part(handle.get(), CURLUPART_PATH).value_or(""), special);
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
        append_percent_encoded(out, username, EncodeSet::userinfo);
        if (password) {
            out += ':';
            append_percent_encoded(out, *password, EncodeSet::userinfo);
        }
        out += '@';
    }
    if (default_port(scheme)) {
        out += host;
    } else {
        append_percent_encoded(out, host, EncodeSet::opaque_host);
    }
    if (port) {
        out += ':';
        out += std::to_string(*port);
    }
    append_percent_encoded(out, path, EncodeSet::path);
    if (query) {
        out += '?';
        append_percent_encoded(out, *query, EncodeSet::query);
    }
    if (fragment) {
        out += '#';
        append_percent_encoded(out, *fragment, EncodeSet::fragment);
    }
    return out;
}

} // namespace zuv::url
