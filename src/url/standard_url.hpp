#pragma once
// A URL read exactly as the URL standard's basic parser reads an absolute URL without a base,
// the way a browser reads a link: leading and trailing C0 controls and spaces dropped, tabs and
// newlines dropped anywhere, the scheme lower-cased, "\" a slash for the special schemes
// (http, https, ws, wss, ftp, file), any run of slashes after a special scheme, credentials up
// to the last "@", hosts by the standard's host parser (IDNA, IPv4 in its numeric forms, IPv6,
// opaque hosts for the other schemes), ports, dot segments, opaque paths, and each part
// percent-encoded by its set.
//
//   parse_standard_url("  HTTPS:\\\\+:")->href() == "https://+/"
//   parse_standard_url("http:\uFF0B")->host == "+"
//
// Unlike url::parse_url (url.hpp) it does not ask whether libcurl could fetch the URL: a host
// such as "+" is a host here. The link rule of the program's outside links uses it, so that
// the link judged is the link the system's browser opens.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::url {

struct StandardUrl {
    std::string scheme;   // lower case, without ":"
    std::string username; // percent-encoded
    std::string password; // percent-encoded
    // Serialised: a domain, an IPv4 address in dotted decimal, "[" IPv6 "]", an opaque host,
    // or "" (the empty host); none for a URL without a host ("mailto:x").
    std::optional<std::string> host;
    std::optional<std::uint16_t> port;   // none for the scheme's default port
    bool opaque_path = false;            // true: the path is `path.front()` as it stands
    std::vector<std::string> path;       // the segments, percent-encoded
    std::optional<std::string> query;    // without "?"
    std::optional<std::string> fragment; // without "#"

    bool is_special() const;
    // The standard's serialisation.
    std::string href() const;
};

// The URL, or none where the standard's parser returns failure (no scheme, a special scheme
// without a host, a bad host or port, credentials without a host).
std::optional<StandardUrl> parse_standard_url(std::string_view text);

} // namespace zuv::url
