/*
 * Turns the site's profile reply into the record answered to the interface. profile_from_raw takes
 * the reply by value and moves its texts and lists out, filtering links, feats and picks on the
 * way and leaving the activity to activity_from_raw. No step reports an error: entries that don't
 * qualify are dropped, and the rest keep their order.
 */
#include "site/people/records/profile.hpp"

#include <string_view>
#include <utility>

namespace zuv::site::people {
namespace {

constexpr std::size_t profile_link_limit = 3;
constexpr std::string_view secure_scheme = "https://";
constexpr std::string_view live_prefix = "zuv-live:";

std::vector<std::string> secure_links(std::vector<std::string> links) {
    std::vector<std::string> kept;
    for (std::string& link : links) {
        // Tested before the next link is looked at: of one http link followed by four https ones,
        // the three https links after the first are kept and the loop stops at the fifth.
        if (kept.size() == profile_link_limit) {
            break;
        }
        if (link.starts_with(secure_scheme)) {
            kept.push_back(std::move(link));
        }
    }
    return kept;
}

ProfileActivity activity_from_raw(RawActivity raw) {
    ProfileActivity activity{std::move(raw.topics), std::move(raw.comments), {}};
    activity.posts.reserve(raw.posts.size());
    for (RawPost& post : raw.posts) {
        activity.posts.push_back({std::move(post.id), std::move(post.body), post.created_at});
    }
    return activity;
}

} // namespace

std::optional<ProfilePick> profile_entry_from_raw(RawPick raw) {
    ProfilePick pick;
    if (raw.slug) {
        // The slug is copied here before the next line moves it out; the other order would read a
        // moved-from string. Slug "abc" gives localId "zuv-live:abc" and skill "abc".
        pick.localId = std::string(live_prefix) + *raw.slug;
        pick.skill = std::move(*raw.slug);
    } else if (raw.id) {
        pick.skill = std::move(*raw.id);
    } else {
        return std::nullopt;
    }
    pick.title = std::move(raw.title);
    pick.kind = std::move(raw.type);
    pick.description = std::move(raw.description);
    pick.stars = raw.stars;
    pick.price = raw.price;
    pick.agents = std::move(raw.agents);
    return pick;
}

Profile profile_from_raw(RawProfile raw) {
    Profile profile;
    profile.id = std::move(raw.id);
    profile.name = std::move(raw.name);
    profile.handle = std::move(raw.handle);
    profile.since = raw.since;
    profile.motto = std::move(raw.motto);
    profile.bio = std::move(raw.bio);
    profile.links = secure_links(std::move(raw.links));
    profile.agents = std::move(raw.agents);
    profile.avatar = std::move(raw.avatar);
    profile.cover = std::move(raw.cover);
    profile.mate = std::move(raw.mate);
    profile.chosenMate = raw.chosen;
    profile.open = raw.open;
    profile.publisher = raw.publisher;
    profile.verified = raw.verified;
    profile.staff = raw.staff;
    profile.me = raw.me;
    for (Feat& feat : raw.feats) {
        if (!feat.key.empty()) {
            profile.feats.push_back(std::move(feat));
        }
    }
    profile.products = std::move(raw.products);
    profile.repos = std::move(raw.repos);
    for (RawPick& raw_pick : raw.picks) {
        if (auto pick = profile_entry_from_raw(std::move(raw_pick))) {
            profile.picks.push_back(std::move(*pick));
        }
    }
    // A reply without activity leaves the field unset, which stays distinct from three empty
    // lists.
    if (raw.activity) {
        profile.activity = activity_from_raw(std::move(*raw.activity));
    }
    profile.communities = std::move(raw.communities);
    profile.connections = raw.connections;
    // An empty state drops the whole relation, including a block held in mine.
    if (raw.rel && !raw.rel->state.empty()) {
        profile.rel = std::move(raw.rel);
    }
    profile.can = raw.can;
    return profile;
}

} // namespace zuv::site::people
