/*
 * Turns the `set-cookie` headers of a reply into store and sign-out steps, without touching the
 * session itself. Each matching header is split at its first `;` into the cookie's pair and its
 * attributes; the pair gives the token and the attributes give the lifetime. The lifetime is read
 * by the same strict decimal reader that the header offers to other callers.
 */
#include "site/client/session_cookie.hpp"

#include <algorithm>
#include <charconv>

#include "site/client/header_text.hpp"
#include "site/client/stored_session.hpp"

namespace zuv::site {
namespace {

bool same_ascii_letters(std::string_view a, std::string_view b) {
    // Only A to Z are folded, so the result does not depend on the locale; texts of different
    // length are never equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The first Max-Age attribute of the text after the cookie's pair; none when it does not read.
std::optional<std::int64_t> max_age_of(std::string_view attributes) {
    while (!attributes.empty()) {
        const std::size_t end = attributes.find(';');
        const std::string_view attribute = trim_header_blanks(attributes.substr(0, end));
        attributes =
            end == std::string_view::npos ? std::string_view() : attributes.substr(end + 1);
        const std::size_t equals = attribute.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        // The first match returns even when its number does not read, so `Max-Age=x; Max-Age=5`
        // gives none, not 5.
        if (same_ascii_letters(attribute.substr(0, equals), "max-age")) {
            return read_signed_decimal(trim_header_blanks(attribute.substr(equals + 1)));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> read_signed_decimal(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-')) {
        digits.remove_prefix(1);
    }
    // Checked after one sign is removed, so `+-5` fails here; from_chars alone would take the
    // remaining `-5`.
    if (digits.empty() ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // from_chars takes "-" but not "+".
    const std::string_view number = text.starts_with('+') ? digits : text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number outside 64 bits, such as 9223372036854775808, is none; for a cookie that means the
    // default lifetime.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<SessionCookieStep> session_cookie_steps(std::span<const HeaderPair> headers) {
    std::vector<SessionCookieStep> steps;
    for (const HeaderPair& header : headers) {
        if (header.name != "set-cookie") {
            continue;
        }
        const std::string_view line = header.value;
        const std::size_t semicolon = line.find(';');
        const std::string_view pair = trim_header_blanks(line.substr(0, semicolon));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || pair.substr(0, equals) != session_cookie_name) {
            continue;
        }
        const std::string_view value = pair.substr(equals + 1);
        // Without a semicolon, `npos + 1` would wrap to 0 and the pair itself would be scanned for
        // attributes.
        const std::optional<std::int64_t> max_age = semicolon == std::string_view::npos
                                                        ? std::nullopt
                                                        : max_age_of(line.substr(semicolon + 1));
        // Tested before the token's format, so `zuv_session=x; Max-Age=0` signs out although `x`
        // is no token.
        if (value.empty() || (max_age && *max_age <= 0)) {
            steps.push_back({SessionCookieStep::Kind::sign_out, {}, 0});
        } else if (is_session_token(value)) {
            steps.push_back({SessionCookieStep::Kind::store, std::string(value),
                             max_age.value_or(default_session_lifetime_s)});
        }
    }
    return steps;
}

} // namespace zuv::site
