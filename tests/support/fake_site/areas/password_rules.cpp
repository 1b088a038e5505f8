/*
 * Tests a password by length, by repetition, against the account's address and against common
 * stems, stopping at the first match.
 */
#include "support/fake_site/areas/password_rules.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "support/fake_site/areas/site_text.hpp"

namespace zuv::testing::fake_site {

bool is_weak_password(const std::string& password, const std::string& email) {
    static constexpr std::array<std::string_view, 8> common = {
        "password", "parola", "sifre", "qwerty", "123456", "letmein", "iloveyou", "zuvskills"};
    if (character_count(password) < 15) {
        return true;
    }
    if (std::ranges::all_of(password, [&](char c) { return c == password.front(); })) {
        return true;
    }
    const std::string lower = ascii_lower(password);
    // Just the password is lower-cased here, so `email` has to arrive in lower case to match.
    if (lower == email || lower == email.substr(0, email.find('@'))) {
        return true;
    }
    // "qwerty1234567890" is weak, as nothing but digits follows the stem; in "qwertyhorse12345"
    // the h clears it.
    return std::ranges::any_of(common, [&](std::string_view stem) {
        return lower.starts_with(stem) &&
               lower.find_first_not_of("0123456789!@#$%^&*._-", stem.size()) == std::string::npos;
    });
}

} // namespace zuv::testing::fake_site
