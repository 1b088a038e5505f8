#pragma once
// An absolute URL taken apart, with the host in the form a browser would give it:
//
//   auto url = zuv::url::parse_url("https://Example.COM:443?q");
//   url->host == "example.com"; url->port == std::nullopt; url->path == "/";
//   url->serialize() == "https://example.com/?q";
//
// For the special schemes (http, https, ws, wss, ftp) the host is percent-decoded and given in
// its ASCII form as browsers map it (domain_to_ascii.hpp: lower case, punycode, U+FF0F read as
// "/"), a host that ends in a number is read as an IPv4 address in any of its numeric forms
// ("127.1", "0x7f.0.0.1", "2130706433"), or refused when it is not one, and the scheme's
// default port is dropped. A host that holds a forbidden code point once decoded and mapped
// ("127.0.0.1\uFF0F.example.com", "a%7Cb.example"), or a character libcurl refuses in a host,
// is refused, so the host checked is the host the serialisation names. Dot segments of the path
// are resolved in any spelling ("..", "%2e%2E"); a special scheme's "\" separates segments.
// Other schemes keep their host's case and Unicode, and serialise it percent-encoded as an
// opaque host ("foo://hést" as "foo://h%C3%A9st"); their hosts are refused and read as IPv4
// addresses in the same way.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::url {

enum class HostKind { domain, ipv4, ipv6 };

struct Url {
    std::string scheme; // lower case, without ":"
    std::string username;
    std::optional<std::string> password; // an empty password counts as none
    std::string host;                    // an IPv6 address keeps its brackets
    HostKind host_kind = HostKind::domain;
    std::optional<std::uint16_t> port;   // none for the scheme's default port
    std::string path;                    // begins with "/"
    std::optional<std::string> query;    // without "?"
    std::optional<std::string> fragment; // without "#"

    bool has_host() const { return !host.empty(); }
    // scheme "://" [user [":" password] "@"] host [":" port] path ["?" query] ["#" fragment],
    // with the characters the standard encodes in each part percent-encoded.
    std::string serialize() const;
};

// The parts of an absolute URL, or the parser's text of why the text is none.
[[nodiscard]] std::expected<Url, std::string> parse_url(std::string_view text);

// The default port of a special scheme ("http" 80, "https" 443, ...), or none.
std::optional<std::uint16_t> default_port(std::string_view scheme);

} // namespace zuv::url
