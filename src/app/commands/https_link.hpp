#pragma once
// The one rule for outside links the program opens: an https URL with a host and no user
// name or password, read by the URL standard's parser (url/standard_url.hpp) as the browser
// that opens it reads it. The text opened is that parser's serialisation, so the link that is
// checked is the link that is opened.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::app {

inline constexpr char invalid_link_text[] = "Geçersiz bağlantı.";
inline constexpr char https_only_text[] = "Yalnızca HTTPS kaynak bağlantıları açılabilir.";

struct HttpsLink {
    // The URL's normalised text: scheme and host in lower case, a non-ASCII host in punycode,
    // IPv4 hosts in dotted decimal, no default port, "/" as the path when none was given, dot
    // segments resolved ("%2e" spellings too), unsafe characters percent-encoded.
    std::string href;
};

// invalid_link_text for a text the standard's parser does not take as a URL (empty, no
// scheme, a special scheme without a host, a bad host or port, credentials without a host);
// https_only_text for any other scheme, or a user name or password.
[[nodiscard]] std::expected<HttpsLink, std::string> parse_https_link(std::string_view text);

} // namespace zuv::app
