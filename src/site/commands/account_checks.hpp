#pragma once
// The account commands' own checks, before anything is sent: the e-mail address, the password
// and the token of a pasted link, and the language of the site's mails. Failures are
// `validation` {code, field} without detail.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::commands {

// The address trimmed (Unicode White_Space) and lower-cased (full Unicode lower-casing).
// Empty: "required"; "email" unless it is 3 to 254 bytes without white space, with one "@"
// that is not first and a domain whose first "." is neither its first nor its last character.
// Both with the field `email`.
[[nodiscard]] std::expected<std::string, SiteError> check_email(std::string_view text);

// More than 200 bytes: "too-long"; fewer than 15 characters (Unicode scalar values), one
// character throughout, or lower-cased equal to `email` or to its part before the first "@":
// "zayif-sifre". Both with `field`. `email` is compared as given.
[[nodiscard]] std::expected<void, SiteError>
check_password(std::string_view password, std::string_view email, std::string_view field);

// The password of a sign-in, untrimmed: empty "required", more than 200 bytes "too-long"
// (field `password`); nothing else is asked of it.
[[nodiscard]] std::expected<void, SiteError> check_sign_in_password(std::string_view password);

// The new password of a reset (no address is known): fewer than 15 characters "zayif-sifre",
// else more than 200 bytes "too-long" (field `password`).
[[nodiscard]] std::expected<void, SiteError> check_new_password(std::string_view password);

// The token of a pasted link: the trimmed text after the last `name` "=" (the whole text when
// there is none), its leading run of hexadecimal digits lower-cased, which must be 64 long;
// else "baglanti-gecersiz" with the field `token`.
[[nodiscard]] std::expected<std::string, SiteError> token_from_link(std::string_view text,
                                                                    std::string_view name);

// "en" for exactly "en", "tr" for anything else (none included).
std::string mail_locale(const std::optional<std::string>& locale);

} // namespace zuv::site::commands
