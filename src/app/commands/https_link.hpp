#pragma once
// The one rule for outside links the program opens: an https URL with a host and no user
// name or password, read as a browser reads it.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::app {

inline constexpr char invalid_link_text[] = "Geçersiz bağlantı.";
inline constexpr char https_only_text[] = "Yalnızca HTTPS kaynak bağlantıları açılabilir.";

struct HttpsLink {
    // The URL's normalised text: scheme and host in lower case, no default port, "/" as the
    // path when none was given, dot segments resolved, unsafe characters percent-encoded.
    std::string href;
};

// invalid_link_text for a text that is no URL (empty, no scheme, a special scheme without a
// host, a bad host or port); https_only_text for any other scheme, or a user name or password.
[[nodiscard]] std::expected<HttpsLink, std::string> parse_https_link(std::string_view text);

} // namespace zuv::app
