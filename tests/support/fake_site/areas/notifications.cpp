/*
 * Gives an account, looked up by its lower-cased address, a new unread notification stamped with
 * the site clock's time. Lookup, numbering and adding happen in one hold of the accounts' state.
 */
#include "support/fake_site/areas/notifications.hpp"

#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

std::optional<std::int64_t> add_notification(SiteStore& site, const std::string& email,
                                             const std::string& kind, const std::string& text,
                                             const std::optional<std::string>& link) {
    const std::string at = iso_time(site.clock.now_ms());
    return site.accounts.with_state([&](AccountState& state) -> std::optional<std::int64_t> {
        Account* account = state.find_by_email(ascii_lower(email));
        if (account == nullptr) {
            return std::nullopt;
        }
        // The counter is shared by all accounts and moves on only once an account is found.
        const std::int64_t id = state.next_notification++;
        // Appending keeps the newest last, which notification_list relies on.
        account->notifications.push_back(
            {.id = id, .kind = kind, .text = text, .link = link, .at = at, .read = false});
        return id;
    });
}

} // namespace zuv::testing::fake_site
