/*
 * Carries out the account commands against the site: local checks, then a request, then, for jobs
 * that answer the account, a fresh read of it. ZUV_TRY leaves the job with the first error, so the
 * order of the lines decides which error the user sees and ensures that a failed check sends
 * nothing. Request replies are not used as the account; that comes from fetch_me, or from
 * fetch_signed_in_me where a user must be present. Logout is the exception to the early exit,
 * since it has to finish its local part even when the request fails.
 */
#include "site/commands/account_jobs.hpp"

#include <span>
#include <utility>
#include <variant>

#include "base/try.hpp"
#include "site/client/fetch_me.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"
#include "site/commands/account_checks.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::size_t name_minimum = 2;
constexpr std::size_t name_maximum = 40;

// POST of the body; the reply must be JSON and is then dropped.
std::expected<void, SiteError> post(SiteClient& client, std::string_view path, const JsonBody& body,
                                    CodeFieldTable table = {}) {
    // The reply's value is dropped, so a job that needs the account has to ask for it in a second
    // request.
    auto reply = post_site_json(client, path, body, table);
    if (!reply) {
        return std::unexpected(std::move(reply.error()));
    }
    return {};
}

// The body of api/account for the action, after its checks; `email` is the signed-in user's.
struct AccountRequest {
    AccountBody body;
    // Stays empty for the actions that name no table: locale, sign-out everywhere and deletion.
    CodeFieldTable table = {};
};

std::expected<AccountRequest, SiteError> account_request(const AccountAction& action,
                                                         const std::string& email) {
    // std::visit needs a call operator for each alternative, so a new action does not compile
    // until it is handled here. Each operator sets only the body members its action uses and
    // leaves the others at their defaults.
    struct Visitor {
        const std::string& email;
        std::expected<AccountRequest, SiteError> operator()(const RenameAction& a) const {
            std::string name =
                ZUV_TRY(check_text_length(a.name, name_minimum, name_maximum, "name"));
            return AccountRequest{{.action = "ad", .name = std::move(name)}, rename_fields};
        }
        std::expected<AccountRequest, SiteError> operator()(const LocaleAction& a) const {
            return AccountRequest{{.action = "dil", .locale = mail_locale(a.locale)}};
        }
        std::expected<AccountRequest, SiteError> operator()(const ChangePasswordAction& a) const {
            // The current password is only required to be present; whether it is right is not
            // decided here. Only the new one goes through the password rules, and an empty current
            // one is reported before any fault in the new one.
            if (a.current.empty()) {
                return std::unexpected(make_validation_error("required", "current"));
            }
            ZUV_TRY(check_password(a.next, email, "next"));
            return AccountRequest{{.action = "sifre", .current = a.current, .password = a.next},
                                  change_password_fields};
        }
        std::expected<AccountRequest, SiteError> operator()(const SignOutEverywhereAction&) const {
            return AccountRequest{{.action = "cikis"}};
        }
        std::expected<AccountRequest, SiteError> operator()(const DeleteAction& a) const {
            if (a.current.empty()) {
                return std::unexpected(make_validation_error("required", "current"));
            }
            return AccountRequest{{.action = "sil", .current = a.current}};
        }
    };
    // The cast hands std::visit the plain std::variant underneath AccountAction.
    return std::visit(Visitor{email}, static_cast<const AccountAction::variant&>(action));
}

} // namespace

std::expected<Me, SiteError> me_job(SiteClient& client) {
    return fetch_me(client);
}

std::expected<Me, SiteError> login_job(SiteClient& client, const std::string& email,
                                       const std::string& password,
                                       const std::optional<std::string>& locale) {
    std::string address = ZUV_TRY(check_email(email));
    // The full password rules are not applied at sign-in, so a shorter existing password still
    // reaches the site.
    ZUV_TRY(check_sign_in_password(password));
    ZUV_TRY(post(client, "api/auth/login",
                 SignInBody{.email = std::move(address),
                            .password = password,
                            .locale = mail_locale(locale)}));
    // If this read fails, the job answers an error although the site has already accepted the
    // login.
    return fetch_signed_in_me(client);
}

std::expected<Me, SiteError> register_job(SiteClient& client, const std::string& name,
                                          const std::string& email, const std::string& password,
                                          const std::optional<std::string>& locale) {
    std::string shown = ZUV_TRY(check_text_length(name, name_minimum, name_maximum, "name"));
    std::string address = ZUV_TRY(check_email(email));
    // This needs the address that check_email returned, already in lower case, and must run before
    // the request body below moves that string away.
    ZUV_TRY(check_password(password, address, "password"));
    ZUV_TRY(post(client, "api/auth/signup",
                 SignUpBody{.name = std::move(shown),
                            .email = std::move(address),
                            .password = password,
                            .locale = mail_locale(locale)},
                 sign_up_fields));
    return fetch_signed_in_me(client);
}

LogoutResult logout_job(SiteClient& client) {
    // The token is read once and kept, because the same value is needed after the request to name
    // the session to forget.
    const std::optional<std::string> token = client.read_session_token();
    if (!token) {
        return {.serverConfirmed = true};
    }
    // The result is kept and not passed through ZUV_TRY: an early exit here would leave the local
    // session in place after a failed request.
    const auto reply = send_site_request(client, RequestMethod::Post, "api/auth/logout", JsonBody(),
                                         standard_body_limit, {});
    client.forget_session_if_current(*token);
    // An unauthenticated reply counts as confirmed, since the site then holds no such session to
    // end. After any other error, such as a lost connection, the answer is false although the
    // session has been forgotten locally.
    return {.serverConfirmed =
                reply.has_value() || reply.error().kind == SiteErrorKind::unauthenticated};
}

std::expected<void, SiteError> resend_verification_job(SiteClient& client,
                                                       const std::optional<std::string>& locale) {
    ZUV_TRY(require_signed_in(client));
    return post(client, "api/auth/send-verification", LocaleBody{.locale = mail_locale(locale)});
}

std::expected<Me, SiteError> verify_email_job(SiteClient& client, const std::string& link) {
    std::string token = ZUV_TRY(token_from_link(link, "verify"));
    ZUV_TRY(post(client, "api/auth/verify", TokenBody{.token = std::move(token)}, verify_fields));
    // No sign-in is demanded before or after, so a link can be verified without a session;
    // fetch_me is used because the account may then have no user.
    return fetch_me(client);
}

std::expected<void, SiteError> forgot_password_job(SiteClient& client, const std::string& email,
                                                   const std::optional<std::string>& locale) {
    std::string address = ZUV_TRY(check_email(email));
    return post(client, "api/auth/forgot",
                ForgotBody{.email = std::move(address), .locale = mail_locale(locale)});
}

std::expected<void, SiteError> reset_password_job(SiteClient& client, const std::string& link,
                                                  const std::string& password) {
    // The link is checked before the password, so when both are bad the user hears about the link.
    std::string token = ZUV_TRY(token_from_link(link, "reset"));
    ZUV_TRY(check_new_password(password));
    return post(client, "api/auth/reset",
                ResetBody{.token = std::move(token), .password = password}, reset_fields);
}

std::expected<Me, SiteError> account_update_job(SiteClient& client, const AccountAction& action) {
    ZUV_TRY(require_signed_in(client));
    const std::optional<SiteUser> user = client.snapshot_session().user;
    // Without a known user the address is empty. That cannot make a new password weak by itself,
    // since one equal to an empty string is already too short.
    const AccountRequest request = ZUV_TRY(account_request(action, user ? user->email : ""));
    ZUV_TRY(post(client, "api/account", request.body, request.table));
    // fetch_me and not fetch_signed_in_me: after a deletion or a sign-out everywhere, an account
    // without a user is a proper answer and not a failure.
    return fetch_me(client);
}

} // namespace zuv::site::commands
