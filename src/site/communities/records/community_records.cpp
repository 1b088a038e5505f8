/*
 * Turns the community and member records read from the site's JSON into the ones the commands
 * answer with. Each pair is two instantiations of one template, so the types share every field but
 * do not convert into each other, and the values have to be carried across field by field. Both
 * functions take their argument by value and move out of it; neither can fail.
 */
#include "site/communities/records/community_records.hpp"

#include <utility>

namespace zuv::site::communities {

CommunityDetail community_detail(RawCommunity raw) {
    std::optional<Membership> me = std::move(raw.me);
    // Every field of a membership is defaulted, so one can arrive with no `state`: {"role":
    // "yonetici"} alone ends as no membership. An empty string is still a state and is kept.
    if (me && !me->state) {
        me.reset();
    }
    // Designated initializers must stay in the order of the struct's declaration. A field added to
    // the template but not listed here would take its default and be lost from the answer.
    return CommunityDetail{.id = std::move(raw.id),
                           .slug = std::move(raw.slug),
                           .name = std::move(raw.name),
                           .about = std::move(raw.about),
                           .rules = std::move(raw.rules),
                           .avatar = std::move(raw.avatar),
                           .cover = std::move(raw.cover),
                           .visibility = std::move(raw.visibility),
                           .category = std::move(raw.category),
                           .agents = std::move(raw.agents),
                           .members = raw.members,
                           .created_at = raw.created_at,
                           .mark = std::move(raw.mark),
                           .slow = raw.slow,
                           .publisher = raw.publisher,
                           .tabs = std::move(raw.tabs),
                           .owner = std::move(raw.owner),
                           .me = std::move(me),
                           .can = raw.can};
}

CommunityMemberPage community_member_page(RawMemberPage raw) {
    CommunityMemberPage page{.items = {}, .next = std::move(raw.next)};
    page.items.reserve(raw.items.size());
    // The reference is not const so that the strings of a row can be moved out; the order of the
    // rows is kept.
    for (RawMember& row : raw.items) {
        page.items.push_back(CommunityMember{.id = std::move(row.id),
                                             .name = std::move(row.name),
                                             .handle = std::move(row.handle),
                                             .mate = std::move(row.mate),
                                             .avatar = std::move(row.avatar),
                                             .role = std::move(row.role),
                                             .state = std::move(row.state),
                                             .joined_at = row.joined_at,
                                             .staff = row.staff,
                                             .badges = std::move(row.badges)});
    }
    return page;
}

} // namespace zuv::site::communities
