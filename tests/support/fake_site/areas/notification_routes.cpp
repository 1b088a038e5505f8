// The signed-in account's notifications: the list, the newest first, with the unread count,
// `dm`, the conversations with unread messages, and `topluluk`, the communities whose chat
// holds messages of others after the account's read marker; and marking the notifications all
// read ({"okundu": true}).

#include <algorithm>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteReply notification_list(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        nlohmann::json items = nlohmann::json::array();
        std::int64_t unread = 0;
        for (auto it = account->notifications.rbegin(); it != account->notifications.rend(); ++it) {
            unread += it->read ? 0 : 1;
            items.push_back({{"id", it->id},
                             {"kind", it->kind},
                             {"text", it->text},
                             {"link", it->link ? nlohmann::json(*it->link) : nlohmann::json()},
                             {"at", it->at},
                             {"read", it->read}});
        }
        // The messages' lock is taken inside the accounts' one, never the other way round.
        const std::int64_t dm = site.messages.with_state([&](const MessageState& messages) {
            return unread_conversations(messages, account->id, [&](const std::string& other) {
                return site.ties.blocked_either_way(account->id, other);
            });
        });
        // So is the communities' one.
        const std::int64_t chats = site.communities.with_state([&](const CommunityState& held) {
            return std::ranges::count_if(held.communities, [&](const SiteCommunity& community) {
                return community.is_member(account->id) && community.chat.unread_for(account->id);
            });
        });
        return json_reply({{"unread", unread}, {"dm", dm}, {"topluluk", chats}, {"items", items}});
    });
}

SiteReply mark_notifications_read(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        if (!body || body->value("okundu", false) != true) {
            return error_reply(400, "gecersiz");
        }
        for (Notification& n : account->notifications) {
            n.read = true;
        }
        return ok_reply();
    });
}

constexpr Route notification_routes_table[] = {
    {"GET", "/api/notifications", &notification_list},
    {"POST", "/api/notifications", &mark_notifications_read},
};

} // namespace

RouteTable notification_routes() {
    return notification_routes_table;
}

} // namespace zuv::testing::fake_site
