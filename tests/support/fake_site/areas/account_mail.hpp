#pragma once
// The mails of the accounts: a verification link (good for a day) or a password reset link (for
// half an hour), put in the outbox.

#include <cstdint>
#include <optional>
#include <string>

#include "support/fake_site/store/account_state.hpp"

namespace zuv::testing::fake_site {

// The language of a mail: "en" when asked for, else "tr".
std::string mail_locale(const std::optional<std::string>& locale);

// Opens a link of `kind` ("verify" or "reset") for the account and mails it; the link begins
// with `origin`.
void send_mail(AccountState& state, const std::string& origin, const Account& account,
               const std::string& kind, const std::string& locale, std::int64_t now);

} // namespace zuv::testing::fake_site
