// What the site keeps beside a community's pages: its badges, "api/communities/{id}/rozetler"
// (the community's own, with its progress and chat stars, to anyone who may see it; with `ben=1`
// the signed-in member's own and progress, "uye-degil" for anyone else), a person's badges in
// every community the viewer may see, "api/rozetler?user=" (404 "yok" for no such account), and
// the visits of a community page, POST "api/communities/{id}/iz" ({"clicks","s","tabs"},
// recorded as sent; 204, no session needed).

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/community_badges.hpp"

namespace zuv::testing::fake_site {
namespace {

// The time and the years are optional in a badge and are written as null when missing, so the
// three keys are there for each badge.
nlohmann::json community_badge_json(const EarnedBadge& badge) {
    return {{"key", badge.key},
            {"at", badge.at ? nlohmann::json(*badge.at) : nlohmann::json()},
            {"years", badge.years ? nlohmann::json(*badge.years) : nlohmann::json()}};
}

nlohmann::json community_badges_json(const std::vector<EarnedBadge>& badges) {
    // Started as an explicit array, so that a list without badges is written as [] and not as
    // null.
    nlohmann::json out = nlohmann::json::array();
    for (const EarnedBadge& badge : badges) {
        out.push_back(community_badge_json(badge));
    }
    return out;
}

nlohmann::json badge_progress_json(const BadgeProgress& progress) {
    // Started as an explicit object, so that no progress is written as {}. Each pair becomes an
    // array of two: 3 and 10 under a key are written as [3,10].
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, pair] : progress) {
        out[key] = {pair.first, pair.second};
    }
    return out;
}

SiteReply community_badges_reply(SiteStore& site, const SiteRequest& request) {
    // Exactly "1" asks for the member's own badges; another value, or none, gives the community's.
    const bool mine = request.query_value("ben") == "1";
    const std::int64_t now = site.clock.now_ms();
    return with_communities(site, request, [&](const CommunityView& view) {
        // Sign-in comes before the lookup, so a signed-out request for its own badges gets the
        // same answer for an unknown community. It also guarantees a viewer for the membership
        // check and the calls further down.
        if (mine && view.viewer == nullptr) {
            return signed_out_reply();
        }
        const SiteCommunity* community = view.communities.find(request.param("id"));
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        if (!mine) {
            // Whether a community is the official one is answered by the state that holds the
            // communities, so the result is handed to community_badges as an argument.
            const bool official = view.communities.is_official(*community);
            return json_reply(
                {{"community", community_badges_json(community_badges(*community, official, now))},
                 {"progress", badge_progress_json(community_progress(*community, now))},
                 {"stars", chat_stars(*community, now)}});
        }
        // Being able to see the page is not enough here: someone invited to a hidden community
        // passes may_see and is still refused, unless is_member accepts them.
        if (!community->is_member(view.viewer->id)) {
            return error_reply(403, "uye-degil");
        }
        return json_reply(
            {{"mine", community_badges_json(member_badges(*community, view.viewer->id, now))},
             {"progress", badge_progress_json(member_progress(*community, view.viewer->id, now))}});
    });
}

SiteReply person_badges_reply(SiteStore& site, const SiteRequest& request) {
    const std::string user = request.query_value("user");
    const std::int64_t now = site.clock.now_ms();
    return with_communities(site, request, [&](const CommunityView& view) {
        if (!view.accounts.accounts.contains(user)) {
            return error_reply(404, "yok");
        }
        nlohmann::json items = nlohmann::json::array();
        // Walks the communities in stored order and skips those hidden from the viewer, so a
        // person's badges do not give away a "gizli" community. The viewer may be null, which
        // may_see handles.
        for (const SiteCommunity& community : view.communities.communities) {
            if (!may_see(community, view.viewer)) {
                continue;
            }
            // Asked without a membership check of its own, so member_badges decides what someone
            // outside the community holds. The same key can come up for several communities, which
            // is why each row names its community.
            for (const EarnedBadge& badge : member_badges(community, user, now)) {
                items.push_back(
                    {{"key", badge.key},
                     {"at", badge.at ? nlohmann::json(*badge.at) : nlohmann::json()},
                     {"community", {{"slug", community.slug}, {"name", community.name}}}});
            }
        }
        return json_reply({{"items", items}});
    });
}

SiteReply record_community_visit(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return with_communities(site, request, [&](const CommunityView& view) {
        SiteCommunity* community = view.communities.find(request.param("id"));
        // Visibility is decided before the body's shape, so a malformed visit to a hidden
        // community gets 404 and not 400.
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        // Each key is tested for presence before at() reads it, since at() throws for a missing
        // one. The shape alone is checked: what the clicks and tabs contain is not looked into,
        // and the body is kept whole, further keys included.
        if (!body || !body->contains("clicks") || !body->at("clicks").is_object() ||
            !body->contains("s") || !body->at("s").is_string() || !body->contains("tabs") ||
            !body->at("tabs").is_array()) {
            return error_reply(400, "gecersiz");
        }
        // Appends one record per request, so repeated visits stay separate. The visitor is left
        // empty when nobody is signed in.
        community->visits.push_back(CommunityVisit{
            .body = *body,
            .at = now,
            .visitor = view.viewer != nullptr ? std::optional(view.viewer->id) : std::nullopt});
        SiteReply recorded;
        recorded.status = 204;
        recorded.content_type.clear();
        return recorded;
    });
}

// All three handlers use with_communities and do their own checks, because each of them can also
// answer without a signed-in viewer.
constexpr Route community_record_routes_table[] = {
    {"GET", "/api/communities/{id}/rozetler", &community_badges_reply},
    {"GET", "/api/rozetler", &person_badges_reply},
    {"POST", "/api/communities/{id}/iz", &record_community_visit},
};

} // namespace

RouteTable community_record_routes() {
    return community_record_routes_table;
}

} // namespace zuv::testing::fake_site
