// The communities: "api/communities" (the directory with `q`, `category`, `sira=yeni` and a
// numeric `before`; the signed-in user's lists with `mine=uye|istek|davet`; POST a new
// community), "api/communities/{id}" (the page as the viewer's role shows it; a "gizli" one is
// not there for anyone but its members and the invited) and "api/communities/{id}/members"
// (POST a membership action, or a management action that community_manage_routes.cpp takes;
// GET the members with `state=uye`, and for the owner and the moderators `istek`, `davet` or
// `yasakli` too, `rol=ekip` for the owner and the moderators alone; each row with the keys of the
// badges it holds, store/community_badges.hpp). Pages hold 20 rows; the cursor is the offset of
// the next row. A card is `unread` for a member whose chat holds messages of others after the
// member's read marker.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/optional_json.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/community_badges.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

// A client does not choose the size. It follows `next` from page to page, and community_page_of
// uses this one value for the directory, the viewer's own lists and the members.
constexpr std::size_t community_page_size = 20;
constexpr std::size_t owned_community_limit = 5; // communities one account may found
// The names are the membership states themselves and are compared with them directly. "yasakli" is
// left out, so asking for the communities one is banned from gets 400.
constexpr std::array<std::string_view, 3> my_community_lists = {"uye", "istek", "davet"};
// Names kept for the site's own team, in any ASCII case.
constexpr std::array<std::string_view, 2> reserved_community_words = {"zuv", "resmi"};

template <std::size_t N>
bool community_is_one_of(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::ranges::find(words, text) != words.end();
}

// The offset cursor: 0 when absent; none when it is not a number.
std::optional<std::size_t> read_community_offset(const SiteRequest& request) {
    const std::string before = request.query_value("before");
    if (before.empty()) {
        return 0;
    }
    // The number must run to the end of the text: "20" gives 20, while "20x" stops early and is
    // refused. "-1" is refused as well, since an unsigned value is read and a minus sign does not
    // match.
    std::size_t value = 0;
    const char* end = before.data() + before.size();
    if (std::from_chars(before.data(), end, value).ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The viewer's own membership as cards, the page and the ordinary actions show it. The mask is not
// in it; community_page gives it under "can".
nlohmann::json community_membership_json(const CommunityMembership& membership) {
    return {{"state", membership.state},
            {"role", optional_json(membership.role)},
            {"muted", membership.muted}};
}

// Works for a viewer who is not signed in: the membership is then null, "me" is null and "unread"
// false. The viewer is followed for "unread" only after the membership was found, which implies
// that there is a viewer. A pending or banned person gets false too.
nlohmann::json community_card_json(const SiteCommunity& community, const CommunityView& view) {
    const CommunityMembership* membership =
        view.viewer != nullptr ? community.membership_of(view.viewer->id) : nullptr;
    const bool official = view.communities.is_official(community);
    return {
        {"id", community.id},
        {"slug", community.slug},
        {"name", community.name},
        {"about", community.about},
        {"avatar", optional_json(community.avatar)},
        {"cover", optional_json(community.cover)},
        {"members", community.member_count()},
        {"visibility", community.visibility},
        {"category", optional_json(community.category)},
        {"mark", official ? nlohmann::json("resmi") : nlohmann::json()},
        {"me", membership != nullptr ? community_membership_json(*membership) : nlohmann::json()},
        {"unread", membership != nullptr && membership->state == "uye" &&
                       community.chat.unread_for(view.viewer->id)}};
}

// A page of rows from the offset on, and the offset that follows it (null on the last page).
template <class Rows, class Write>
nlohmann::json community_page_of(const Rows& rows, std::size_t offset, Write write) {
    // The rows are pointers and `write` gets what they point to. With 45 rows, offset 0 gives 20
    // rows and next 20, offset 20 gives next 40, and offset 40 gives the last five and null. An
    // offset past the end gives an empty page and null.
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = offset; i < rows.size() && items.size() < community_page_size; ++i) {
        items.push_back(write(*rows[i]));
    }
    // The comparison is strict, so a list that ends exactly on a page, such as 40 rows at offset
    // 20, ends with null and does not send the client to an empty page.
    const std::size_t end = offset + items.size();
    return {{"items", items}, {"next", end < rows.size() ? nlohmann::json(end) : nlohmann::json()}};
}

bool community_matches_search(const SiteCommunity& community, const std::string& q) {
    // An empty `q` is found at position 0 of any text, so a directory request without a search
    // matches all communities. The slug is compared as it stands, because is_community_slug lets
    // no capitals in.
    const std::string needle = ascii_lower(q);
    return ascii_lower(community.name).find(needle) != std::string::npos ||
           community.slug.find(needle) != std::string::npos ||
           ascii_lower(community.about).find(needle) != std::string::npos;
}

SiteReply my_community_list(const CommunityView& view, const std::string& list,
                            std::size_t offset) {
    if (view.viewer == nullptr) {
        return signed_out_reply();
    }
    // An unknown list is refused rather than shown as empty. The rows below keep the stored order
    // and include hidden communities, since these are the viewer's own.
    if (!community_is_one_of(my_community_lists, list)) {
        return error_reply(400, "gecersiz");
    }
    std::vector<const SiteCommunity*> rows;
    for (const SiteCommunity& community : view.communities.communities) {
        const CommunityMembership* membership = community.membership_of(view.viewer->id);
        if (membership != nullptr && membership->state == list) {
            rows.push_back(&community);
        }
    }
    return json_reply(community_page_of(
        rows, offset, [&](const SiteCommunity& c) { return community_card_json(c, view); }));
}

SiteReply list_communities(SiteStore& site, const SiteRequest& request) {
    const auto offset = read_community_offset(request);
    if (!offset) {
        return error_reply(400, "gecersiz");
    }
    return with_communities(site, request, [&](const CommunityView& view) {
        // The presence of the key decides, not its value: an empty `mine` ends in the 400 for an
        // unknown list. The search, the category and the order have no effect on this branch.
        if (request.query.contains("mine")) {
            return my_community_list(view, request.query_value("mine"), *offset);
        }
        const std::string q = request.query_value("q");
        const std::string category = request.query_value("category");
        std::vector<const SiteCommunity*> rows;
        for (const SiteCommunity& community : view.communities.communities) {
            // A hidden community is left out for everybody, its own members included; they reach
            // it through `mine=uye`.
            if (community.visibility != "gizli" && community_matches_search(community, q) &&
                (category.empty() || community.category == category)) {
                rows.push_back(&community);
            }
        }
        // create_community appends, so reversing the stored order puts the latest first. The time
        // of creation is not compared.
        if (request.query_value("sira") == "yeni") {
            std::ranges::reverse(rows);
        } else {
            // The sort is stable, so communities of equal size keep their stored order and the
            // offset cursor meets the same sequence on the next page. Sizes 3, 5, 3 come out as 5,
            // then the first 3, then the second.
            std::ranges::stable_sort(rows, [](const SiteCommunity* a, const SiteCommunity* b) {
                return a->member_count() > b->member_count();
            });
        }
        return json_reply(community_page_of(
            rows, *offset, [&](const SiteCommunity& c) { return community_card_json(c, view); }));
    });
}

bool is_reserved_community_name(const std::string& name) {
    // A reserved word counts anywhere in the name and in any ASCII case: "ZUVcular" is refused.
    // refuse_community_edit repeats the rule for renames with the words written out, so the two
    // must be kept alike.
    const std::string lower = ascii_lower(name);
    return std::ranges::any_of(reserved_community_words, [&](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

bool is_community_slug(const std::string& slug) {
    // The length is tested first, so front() and back() are not called on an empty string, which
    // would be undefined. "a-b" passes; "a--b", "-ab" and "Abc" do not.
    return slug.size() >= 3 && slug.size() <= 32 && slug.front() != '-' && slug.back() != '-' &&
           slug.find("--") == std::string::npos && std::ranges::all_of(slug, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

SiteReply create_community(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_communities(site, request, [&](CommunityView view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        // Without a json object each of these is empty, so the one check below refuses a missing
        // body and missing fields alike. Only name, slug and visibility are required.
        const auto name = body ? text_member(*body, "name") : std::nullopt;
        const auto slug = body ? text_member(*body, "slug") : std::nullopt;
        const auto about = body ? text_member(*body, "about") : std::nullopt;
        const auto visibility = body ? text_member(*body, "visibility") : std::nullopt;
        const auto category = body ? text_member(*body, "category") : std::nullopt;
        if (!name || !slug || !visibility ||
            !community_is_one_of(community_visibilities, *visibility) ||
            character_count(*name) < 3 || character_count(*name) > 60 ||
            !is_community_slug(*slug)) {
            return error_reply(400, "gecersiz");
        }
        if (is_reserved_community_name(*name)) {
            return error_reply(400, "ayrilmis");
        }
        // Tested in the same callback that later adds the community, so no other request can take
        // the slug in between.
        if (view.communities.find(*slug) != nullptr) {
            return error_reply(409, "alinmis");
        }
        // Counted by the present owner and not by founder, so a community handed over no longer
        // counts for the one who gave it away. With five owned, the sixth is refused.
        const auto owned = std::ranges::count_if(
            view.communities.communities,
            [&](const SiteCommunity& community) { return community.owner == view.viewer->id; });
        if (static_cast<std::size_t>(owned) >= owned_community_limit) {
            return error_reply(403, "cok-topluluk");
        }
        const std::int64_t now = site.clock.now_ms();
        SiteCommunity community{.id = random_hex(8),
                                .slug = *slug,
                                .name = *name,
                                .about = about.value_or(""),
                                .rules = std::nullopt,
                                .category = category,
                                .agents = {},
                                .avatar = std::nullopt,
                                .cover = std::nullopt,
                                .visibility = *visibility,
                                .owner = view.viewer->id,
                                .created_at = now,
                                .members = {},
                                .chat = {},
                                .visits = {},
                                .transfer = std::nullopt,
                                .audit = {}};
        // The founder needs an entry as well as the owner field: the page takes the owner's rights
        // from the role "sahip", deletion from the field. The mask stays 0, because the role
        // stands for full rights.
        community.members[view.viewer->id] = CommunityMembership{
            .state = "uye", .role = "sahip", .muted = false, .at = now, .perms = 0};
        view.communities.communities.push_back(community);
        return json_reply({{"id", community.id}, {"slug", community.slug}}, 201);
    });
}

SiteReply community_page(SiteStore& site, const SiteRequest& request) {
    return with_communities(site, request, [&](const CommunityView& view) {
        const SiteCommunity* community = view.communities.find(request.param("id"));
        // Unknown and hidden communities get the same 404, so the reply does not reveal that a
        // hidden one exists.
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        const bool official = view.communities.is_official(*community);
        nlohmann::json page = {{"id", community->id},
                               {"slug", community->slug},
                               {"name", community->name},
                               {"about", community->about},
                               {"rules", optional_json(community->rules)},
                               {"avatar", optional_json(community->avatar)},
                               {"cover", optional_json(community->cover)},
                               {"visibility", community->visibility},
                               {"category", optional_json(community->category)},
                               {"agents", community->agents},
                               {"members", community->member_count()},
                               {"created_at", community->created_at},
                               {"mark", official ? nlohmann::json("resmi") : nlohmann::json()},
                               {"slow", community->chat.slow > 0
                                            ? nlohmann::json(community->chat.slow)
                                            : nlohmann::json()},
                               {"publisher", false},
                               {"owner", community_person_json(view, community->owner)}};
        // The official community leads with the team's tabs.
        nlohmann::json tabs = official ? nlohmann::json{"yenilikler", "onerilenler", "yayincilar",
                                                        "destek",     "konular",     "sohbet"}
                                       : nlohmann::json{"konular", "sohbet"};
        // For a signed-out viewer the keys "transfer", "me" and "can" are missing altogether, not
        // null. A signed-in viewer without a membership gets "me" as null.
        if (view.viewer != nullptr) {
            const CommunityMembership* membership = community->membership_of(view.viewer->id);
            const bool member = membership != nullptr && membership->state == "uye";
            // The owner is recognised by the role of the membership, not by community->owner, so
            // the two have to agree. `membership` is followed only once `member` has shown that it
            // is not null.
            const bool owner = member && membership->role == "sahip";
            const bool manages = member && (owner || membership->role == "yonetici");
            // The open offer is shown to those who manage and to the person it was made to. Other
            // viewers get null, the same as for no offer or a lapsed one.
            page["transfer"] =
                manages || (community->transfer && community->transfer->to == view.viewer->id)
                    ? transfer_json(*community, site.clock.now_ms())
                    : nlohmann::json();
            if (member) {
                tabs.push_back("uyeler");
            }
            if (manages) {
                tabs.push_back("yonetim");
            }
            page["me"] =
                membership != nullptr ? community_membership_json(*membership) : nlohmann::json();
            // For someone invited to an "onayli" community this gives join true and request false,
            // because an existing entry of whatever state rules out a request. The owner's mask is
            // written as 127, since the stored one is 0.
            page["can"] = {
                {"post", member},
                {"chat", member},
                {"manage", manages},
                {"join", !member && (community->visibility == "acik" ||
                                     (membership != nullptr && membership->state == "davet"))},
                {"request", membership == nullptr && community->visibility == "onayli"},
                {"owner", owner},
                {"perms", owner ? 127 : (manages ? membership->perms : 0)}};
        }
        // Added last, so that the tabs gained by membership stand before it. A plain member of an
        // ordinary community gets konular, sohbet, uyeler, hakkinda, and whoever manages it has
        // yonetim before the last.
        tabs.push_back("hakkinda");
        page["tabs"] = tabs;
        return json_reply(page);
    });
}

SiteReply community_membership_action(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto action = body ? text_member(*body, "action") : std::nullopt;
    // Taken before the locks: the management side takes them itself.
    if (action && is_management_action(*action)) {
        // The body can be followed here, since an action was read from it.
        return manage_member_action(site, request, *body);
    }
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        constexpr std::array<std::string_view, 5> actions = {"katil", "istek", "istek-iptal",
                                                             "ayril", "sessiz"};
        // This has to come before the body is used: an empty action also covers a missing body,
        // and body->find below would otherwise follow nothing.
        if (!action || !community_is_one_of(actions, *action)) {
            return error_reply(400, "gecersiz");
        }
        const auto on = body->find("on");
        // "on" is required for "sessiz" alone and must be a real boolean; the other four actions
        // ignore it.
        if (*action == "sessiz" && (on == body->end() || !on->is_boolean())) {
            return error_reply(400, "gecersiz");
        }
        // The && keeps `on` from being read for the other actions, where it may be the end
        // iterator. They pass false.
        const MembershipOutcome outcome =
            view.communities.act(community, view.viewer->id, *action,
                                 *action == "sessiz" && on->get<bool>(), site.clock.now_ms());
        if (outcome.refusal) {
            return error_reply(403, *outcome.refusal);
        }
        // An action that leaves no membership behind answers with the same three keys, so the
        // client can read the reply in one way.
        return json_reply(
            outcome.membership
                ? community_membership_json(*outcome.membership)
                : nlohmann::json{{"state", nullptr}, {"role", nullptr}, {"muted", false}});
    });
}

SiteReply community_members(SiteStore& site, const SiteRequest& request) {
    // Read up front but refused inside the callback, so a viewer whom with_visible_community turns
    // away gets that refusal and not the 400 for a bad cursor.
    const auto offset = read_community_offset(request);
    return with_visible_community(
        site, request, [&](const CommunityView& view, const SiteCommunity& community) {
            constexpr std::array<std::string_view, 4> lists = {"uye", "istek", "davet", "yasakli"};
            const std::string state = request.query_value("state");
            const std::string rol = request.query_value("rol");
            // `state` has no default: a request without it gets 400. An unknown `rol` is refused
            // too, not ignored.
            if (!offset || !community_is_one_of(lists, state) || (!rol.empty() && rol != "ekip")) {
                return error_reply(400, "gecersiz");
            }
            // The plain list of members is open to those let in by with_visible_community. The
            // pending and banned people, and the team filter even on "uye", are for those
            // is_moderator accepts.
            if ((state != "uye" || !rol.empty()) && !community.is_moderator(view.viewer->id)) {
                return error_reply(403, "yetki");
            }
            // Pointers to the map's own entries, so the account id comes along as the key without
            // being copied. They hold while the callback runs, which is as long as they are used.
            std::vector<const std::pair<const std::string, CommunityMembership>*> rows;
            for (const auto& entry : community.members) {
                const bool team = entry.second.role == "sahip" || entry.second.role == "yonetici";
                if (entry.second.state == state && (rol.empty() || team)) {
                    rows.push_back(&entry);
                }
            }
            // Oldest entry first, by the time of the last change of state. A new role or mask
            // leaves that time alone, so a promotion does not move a member in the list. Equal
            // times keep the map's order.
            std::ranges::stable_sort(
                rows, [](const auto* a, const auto* b) { return a->second.at < b->second.at; });
            const std::int64_t now = site.clock.now_ms();
            return json_reply(community_page_of(rows, *offset, [&](const auto& entry) {
                // An entry whose account is no longer found still gets a row, with an empty name,
                // so rows and offsets stay in step.
                const auto account = view.accounts.accounts.find(entry.first);
                nlohmann::json badges = nlohmann::json::array();
                // Worked out for the rows of the page being written, not for the whole list, since
                // community_page_of calls this writer up to 20 times. Only the keys are sent; the
                // times are in the badge routes.
                for (const EarnedBadge& badge : member_badges(community, entry.first, now)) {
                    badges.push_back(badge.key);
                }
                return nlohmann::json{
                    {"id", entry.first},
                    {"name", account != view.accounts.accounts.end() ? account->second.name : ""},
                    {"handle", nullptr},
                    {"mate", nullptr},
                    {"avatar", nullptr},
                    {"role", optional_json(entry.second.role)},
                    {"state", entry.second.state},
                    {"joined_at", entry.second.at},
                    {"perms", entry.second.role == "yonetici" ? nlohmann::json(entry.second.perms)
                                                              : nlohmann::json()},
                    {"staff", false},
                    {"badges", badges}};
            }));
        });
}

// The same path appears with GET and POST, so the method decides between reading and acting.
constexpr Route community_routes_table[] = {
    {"GET", "/api/communities", &list_communities},
    {"POST", "/api/communities", &create_community},
    {"GET", "/api/communities/{id}", &community_page},
    {"POST", "/api/communities/{id}/members", &community_membership_action},
    {"GET", "/api/communities/{id}/members", &community_members},
};

} // namespace

bool may_see(const SiteCommunity& community, const Account* viewer) {
    // The one rule for visibility, which the other areas call too. "acik" and "onayli" communities
    // are seen by anyone, signed in or not.
    if (community.visibility != "gizli") {
        return true;
    }
    const CommunityMembership* membership =
        viewer != nullptr ? community.membership_of(viewer->id) : nullptr;
    // An invitation is enough to see a hidden community, so the person can look before joining. A
    // pending request or a ban is not, nor is having no membership.
    return membership != nullptr && (membership->state == "uye" || membership->state == "davet");
}

nlohmann::json community_person_json(const CommunityView& view, const std::string& account) {
    // An account that is not found gives an empty name and not an error, so the page can still be
    // shown.
    const auto found = view.accounts.accounts.find(account);
    return {{"id", account},
            {"name", found != view.accounts.accounts.end() ? found->second.name : ""},
            {"handle", nullptr},
            {"mate", nullptr},
            {"avatar", nullptr},
            {"staff", false}};
}

RouteTable community_routes() {
    return community_routes_table;
}

} // namespace zuv::testing::fake_site
