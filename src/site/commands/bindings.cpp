/*
 * Connects the site's command names to the jobs that carry them out. Each handler is a lambda
 * without captures that receives the client and the decoded arguments on each call, so no state is
 * held between calls. The handlers pass arguments on unchecked and unchanged; the checks and the
 * choice of defaults belong to the jobs. Only the session command skips the jobs and answers
 * straight from the client.
 */
#include "site/commands/bindings.hpp"

#include <expected>
#include <optional>
#include <string>

#include "dispatch/bind.hpp"
#include "site/client/account_action.hpp"
#include "site/client/me_record.hpp"
#include "site/client/notification_list.hpp"
#include "site/client/session_view.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/commands/account_jobs.hpp"
#include "site/commands/notification_jobs.hpp"

namespace zuv::site::commands {

using OptionalText = std::optional<std::string>;

void bind_account_commands(dispatch::CommandBindings& bindings) {
    // The stored session as it stands: no request, no job of its own and no "site-session".
    dispatch::bind<"site_session">(bindings,
                                   [](SiteClient& client) -> std::expected<SessionView, SiteError> {
                                       // This shows what the client holds now, which the site may
                                       // have ended since; `site_me` is the command that asks the
                                       // site.
                                       return client.snapshot_session();
                                   });
    dispatch::bind<"site_me">(bindings, [](SiteClient& client) -> std::expected<Me, SiteError> {
        return me_job(client);
    });
    dispatch::bind<"site_login">(bindings,
                                 [](SiteClient& client, const std::string& email,
                                    const std::string& password,
                                    const OptionalText& locale) -> std::expected<Me, SiteError> {
                                     return login_job(client, email, password, locale);
                                 });
    dispatch::bind<"site_register">(bindings,
                                    [](SiteClient& client, const std::string& name,
                                       const std::string& email, const std::string& password,
                                       const OptionalText& locale) -> std::expected<Me, SiteError> {
                                        // Name, address and password are all plain strings, so a
                                        // swapped pair would still compile; the order here must
                                        // follow register_job.
                                        return register_job(client, name, email, password, locale);
                                    });
    dispatch::bind<"site_logout">(bindings,
                                  [](SiteClient& client) -> std::expected<LogoutResult, SiteError> {
                                      // The plain LogoutResult becomes a successful result, so
                                      // this handler never answers an error. A caller learns of an
                                      // unconfirmed logout only from `serverConfirmed`.
                                      return logout_job(client);
                                  });
    dispatch::bind<"site_resend_verification">(
        bindings,
        [](SiteClient& client, const OptionalText& locale) -> std::expected<void, SiteError> {
            // An absent locale is handed on as it is; mail_locale in the job then picks "tr".
            return resend_verification_job(client, locale);
        });
    dispatch::bind<"site_verify_email">(
        bindings, [](SiteClient& client, const std::string& link) -> std::expected<Me, SiteError> {
            return verify_email_job(client, link);
        });
    dispatch::bind<"site_forgot_password">(
        bindings,
        [](SiteClient& client, const std::string& email,
           const OptionalText& locale) -> std::expected<void, SiteError> {
            return forgot_password_job(client, email, locale);
        });
    dispatch::bind<"site_reset_password">(
        bindings,
        [](SiteClient& client, const std::string& link,
           const std::string& password) -> std::expected<void, SiteError> {
            // Link and password share a type too, so their order must match the job's.
            return reset_password_job(client, link, password);
        });
    // One command serves renaming, mail language, password change, sign-out everywhere and
    // deletion. The alternative held by `action` selects the checks and the request body inside
    // the job, so a new kind of action needs no new binding here.
    dispatch::bind<"site_account_update">(
        bindings,
        [](SiteClient& client, const AccountAction& action) -> std::expected<Me, SiteError> {
            return account_update_job(client, action);
        });
    dispatch::bind<"site_notifications">(
        bindings, [](SiteClient& client) -> std::expected<NotificationList, SiteError> {
            return notifications_job(client);
        });
    // Answers only success or failure; the list itself comes from `site_notifications`.
    dispatch::bind<"site_notifications_read">(
        bindings, [](SiteClient& client) -> std::expected<void, SiteError> {
            return notifications_read_job(client);
        });
}

} // namespace zuv::site::commands
