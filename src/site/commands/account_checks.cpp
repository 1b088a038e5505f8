/*
 * Checks what a user typed or pasted for an account command and answers the cleaned value or a
 * validation error. The address and the link token come back rewritten, so the returned string is
 * the one to send; the password checks answer only pass or fail and leave the password untouched.
 * The address has to be checked before a password is compared with it, because check_password
 * expects it in lower case already.
 */
#include "site/commands/account_checks.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "site/client/text_checks.hpp"
#include "text/white_space.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::size_t password_byte_limit = 200;
constexpr std::size_t password_minimum = 15;
constexpr std::size_t token_length = 64;

// The text's Unicode scalar values (a byte of no well-formed sequence counts as one).
std::u32string scalar_values(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::u32string values;
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        // Ill-formed input gives a negative `c`; it is stored as a value outside Unicode, so it
        // still counts towards the length.
        values.push_back(static_cast<char32_t>(c));
    }
    return values;
}

bool is_address(std::string_view address) {
    if (address.size() < 3 || address.size() > 254 || text::contains_white_space(address)) {
        return false;
    }
    const std::size_t at = address.find('@');
    // `at` is the only "@" once this test is passed, which lets the rest be taken as the domain.
    // An "@" at the very end leaves an empty domain, which has no dot and fails below.
    if (at == std::string_view::npos || at == 0 ||
        address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view domain = address.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != std::string_view::npos && dot != 0 && dot != domain.size() - 1;
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::expected<std::string, SiteError> check_email(std::string_view text) {
    std::string address = lower_case(trim_white_space(text));
    if (address.empty()) {
        return std::unexpected(make_validation_error("required", "email"));
    }
    // The lower-cased form is measured, because changing case can change the number of bytes and
    // this form is what gets sent.
    if (!is_address(address)) {
        return std::unexpected(make_validation_error("email", "email"));
    }
    return address;
}

std::expected<void, SiteError> check_password(std::string_view password, std::string_view email,
                                              std::string_view field) {
    // Testing the bytes first bounds the decoding and lower-casing that follow.
    if (password.size() > password_byte_limit) {
        return std::unexpected(make_validation_error("too-long", std::string(field)));
    }
    const std::u32string characters = scalar_values(password);
    const std::string lowered = lower_case(password);
    const std::string_view local_part = email.substr(0, email.find('@'));
    // Length is counted in characters, so eight two-byte letters are 16 bytes but only 8
    // characters, and weak. The password is lower-cased for the comparisons but `email` is not, so
    // a caller must pass it in lower case. An `email` without "@" is its own local part.
    const bool weak =
        characters.size() < password_minimum || lowered == email || lowered == local_part ||
        std::ranges::all_of(characters, [&](char32_t c) { return c == characters.front(); });
    if (weak) {
        return std::unexpected(make_validation_error("zayif-sifre", std::string(field)));
    }
    return {};
}

std::expected<void, SiteError> check_sign_in_password(std::string_view password) {
    if (password.empty()) {
        return std::unexpected(make_validation_error("required", "password"));
    }
    if (password.size() > password_byte_limit) {
        return std::unexpected(make_validation_error("too-long", "password"));
    }
    return {};
}

std::expected<void, SiteError> check_new_password(std::string_view password) {
    // The two failures cannot meet: 14 characters take at most 14 x 4 = 56 bytes, far below the
    // byte limit.
    if (scalar_values(password).size() < password_minimum) {
        return std::unexpected(make_validation_error("zayif-sifre", "password"));
    }
    if (password.size() > password_byte_limit) {
        return std::unexpected(make_validation_error("too-long", "password"));
    }
    return {};
}

std::expected<std::string, SiteError> token_from_link(std::string_view text,
                                                      std::string_view name) {
    std::string_view rest = trim_white_space(text);
    const std::string marker = std::string(name) + "=";
    // The last marker wins when there are several. With the name "verify", text ending in
    // "?verify=AB12&x=1" leaves "AB12&x=1", and the digit run then stops at "&". Without a marker
    // a bare token is read from the start.
    if (const std::size_t found = rest.rfind(marker); found != std::string_view::npos) {
        rest.remove_prefix(found + marker.size());
    }
    const auto run_end = std::ranges::find_if_not(rest, is_hex_digit);
    std::string token(rest.begin(), run_end);
    // A longer run is refused and not cut: 65 digits fail just as 63 do.
    if (token.size() != token_length) {
        return std::unexpected(make_validation_error("baglanti-gecersiz", "token"));
    }
    std::ranges::transform(token, token.begin(), [](char c) {
        return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return token;
}

std::string mail_locale(const std::optional<std::string>& locale) {
    // An absent locale compares unequal to any string, so it takes the "tr" branch, as "EN" does.
    return locale == "en" ? "en" : "tr";
}

} // namespace zuv::site::commands
