#pragma once
// The jobs of the account commands, run on the blocking pool inside the site command frame.
// Each checks what it can before anything is sent (the first failure is answered and nothing
// is sent after it), sends one request through the request core and, where it answers the
// account, reads it again from api/me so that the stored session follows the site.

#include <expected>
#include <optional>
#include <string>

#include "site/client/account_action.hpp"
#include "site/client/account_requests.hpp"
#include "site/client/me_record.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::commands {

// api/me with the session, if any; a reply without a user forgets the session sent.
[[nodiscard]] std::expected<Me, SiteError> me_job(SiteClient& client);

// The address and the password (not empty, at most 200 bytes), then api/auth/login; the
// reply's cookie is the session; then api/me, which must name a user.
[[nodiscard]] std::expected<Me, SiteError> login_job(SiteClient& client, const std::string& email,
                                                     const std::string& password,
                                                     const std::optional<std::string>& locale);

// The name (2 to 40 UTF-16 units, trimmed), the address and the password rules, then
// api/auth/signup; then api/me, which must name a user.
[[nodiscard]] std::expected<Me, SiteError> register_job(SiteClient& client, const std::string& name,
                                                        const std::string& email,
                                                        const std::string& password,
                                                        const std::optional<std::string>& locale);

// Without a session: confirmed, nothing sent. Otherwise api/auth/logout and, whatever the
// reply, the session sent is forgotten; confirmed when the site took it or no longer knew it.
LogoutResult logout_job(SiteClient& client);

// Signed in only: api/auth/send-verification.
[[nodiscard]] std::expected<void, SiteError>
resend_verification_job(SiteClient& client, const std::optional<std::string>& locale);

// The token of the pasted link, then api/auth/verify, then api/me.
[[nodiscard]] std::expected<Me, SiteError> verify_email_job(SiteClient& client,
                                                            const std::string& link);

// The address, then api/auth/forgot. No session needed.
[[nodiscard]] std::expected<void, SiteError>
forgot_password_job(SiteClient& client, const std::string& email,
                    const std::optional<std::string>& locale);

// The token of the pasted link and the new password (at least 15 characters, at most 200
// bytes), then api/auth/reset. No session needed.
[[nodiscard]] std::expected<void, SiteError>
reset_password_job(SiteClient& client, const std::string& link, const std::string& password);

// Signed in only, before any check of the action: the action's checks, api/account, then
// api/me (the session ends when the site ended it).
[[nodiscard]] std::expected<Me, SiteError> account_update_job(SiteClient& client,
                                                              const AccountAction& action);

} // namespace zuv::site::commands
