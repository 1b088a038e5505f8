#pragma once
// The records of the site's community replies and of the answers made from them. Every record
// reads by key (unknown keys skipped, a key given twice unreadable) or as a JSON array of its
// fields in order (missing ones at their defaults, one too many unreadable). A text field takes
// only a JSON string, an optional text a string or null; counts, flags, lists and cursors go
// through the lenient readers and never fail on a value's type.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::communities {

// The signed-in user's relation to one community: `state` "uye", "davet" or "istek"; `role`
// "sahip" or "yonetici" for a member; words pass through unchecked.
struct Membership {
    std::optional<std::string> state;
    std::optional<std::string> role;
    bool muted = false;
};

constexpr auto json_schema(json::tag<Membership>) {
    using namespace zuv::json;
    return record<Membership>("Membership", defaulted("state", &Membership::state),
                              defaulted("role", &Membership::role),
                              with_reader("muted", &Membership::muted, read_lenient_bool))
        .allow_array();
}

// One community of a list.
struct CommunityCard {
    std::string id;
    std::string slug;
    std::string name;
    std::optional<std::string> about;
    std::optional<std::string> avatar;
    std::optional<std::string> cover;
    std::int64_t members = 0;
    std::string visibility; // "acik", "onayli" or "gizli"
    std::optional<std::string> category;
    std::optional<std::string> mark; // "resmi" for an official community
    std::optional<Membership> me;
    bool unread = false;
};

constexpr auto json_schema(json::tag<CommunityCard>) {
    using namespace zuv::json;
    using C = CommunityCard;
    return record<C>("CommunityCard", defaulted("id", &C::id), defaulted("slug", &C::slug),
                     defaulted("name", &C::name), defaulted("about", &C::about),
                     defaulted("avatar", &C::avatar), defaulted("cover", &C::cover),
                     with_reader("members", &C::members, read_lenient_count),
                     defaulted("visibility", &C::visibility), defaulted("category", &C::category),
                     defaulted("mark", &C::mark), defaulted("me", &C::me),
                     with_reader("unread", &C::unread, read_lenient_bool))
        .allow_array();
}

// One page of communities and the cursor of the next one.
struct CommunityList {
    std::vector<CommunityCard> items;
    std::optional<std::string> next;
};

constexpr auto json_schema(json::tag<CommunityList>) {
    using namespace zuv::json;
    return record<CommunityList>("CommunityList", defaulted("items", &CommunityList::items),
                                 with_reader("next", &CommunityList::next, read_lenient_cursor))
        .allow_array();
}

// The short description of a person that community records carry (a founder, a writer).
struct Person {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    std::optional<std::string> avatar;
    bool staff = false;
};

constexpr auto json_schema(json::tag<Person>) {
    using namespace zuv::json;
    return record<Person>("Person", defaulted("id", &Person::id), defaulted("name", &Person::name),
                          defaulted("handle", &Person::handle), defaulted("mate", &Person::mate),
                          defaulted("avatar", &Person::avatar),
                          with_reader("staff", &Person::staff, read_lenient_bool))
        .allow_array();
}

// The moderator's permission bits of `CommunityCan::perms`.
namespace permission {
inline constexpr std::int64_t approve_requests = 1;
inline constexpr std::int64_t remove_members = 2;
inline constexpr std::int64_t manage_topics = 4;
inline constexpr std::int64_t delete_chat = 8;
inline constexpr std::int64_t edit_community = 16;
inline constexpr std::int64_t see_insights = 32;
inline constexpr std::int64_t announce = 64;
inline constexpr std::int64_t all = 127;
} // namespace permission

// What the viewer may do in a community.
struct CommunityCan {
    bool post = false;
    bool chat = false;
    bool manage = false;
    bool join = false;
    bool request = false;
    bool owner = false;
    std::int64_t perms = 0;
};

constexpr auto json_schema(json::tag<CommunityCan>) {
    using namespace zuv::json;
    using C = CommunityCan;
    return record<C>("CommunityCan", with_reader("post", &C::post, read_lenient_bool),
                     with_reader("chat", &C::chat, read_lenient_bool),
                     with_reader("manage", &C::manage, read_lenient_bool),
                     with_reader("join", &C::join, read_lenient_bool),
                     with_reader("request", &C::request, read_lenient_bool),
                     with_reader("owner", &C::owner, read_lenient_bool),
                     with_reader("perms", &C::perms, read_lenient_count))
        .allow_array();
}

// One community's page: as the site sends it (`Answered` false: "created_at") and as it is
// answered (`Answered` true: "createdAt"). `can` must be a record when given; null fails.
template <bool Answered>
struct CommunityPage {
    std::string id;
    std::string slug;
    std::string name;
    std::optional<std::string> about;
    std::optional<std::string> rules;
    std::optional<std::string> avatar;
    std::optional<std::string> cover;
    std::string visibility;
    std::optional<std::string> category;
    std::vector<std::string> agents;
    std::int64_t members = 0;
    std::optional<std::int64_t> created_at; // milliseconds since 1970
    std::optional<std::string> mark;
    std::optional<std::int64_t> slow; // seconds between two chat messages
    bool publisher = false;
    std::vector<std::string> tabs;
    std::optional<Person> owner;
    std::optional<Membership> me;
    CommunityCan can;
};

using RawCommunity = CommunityPage<false>;
using CommunityDetail = CommunityPage<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<CommunityPage<Answered>>) {
    using namespace zuv::json;
    using C = CommunityPage<Answered>;
    return record<C>(
               Answered ? "CommunityDetail" : "RawCommunity", defaulted("id", &C::id),
               defaulted("slug", &C::slug), defaulted("name", &C::name),
               defaulted("about", &C::about), defaulted("rules", &C::rules),
               defaulted("avatar", &C::avatar), defaulted("cover", &C::cover),
               defaulted("visibility", &C::visibility), defaulted("category", &C::category),
               with_reader("agents", &C::agents, lenient_text_list),
               with_reader("members", &C::members, read_lenient_count),
               with_reader(Answered ? "createdAt" : "created_at", &C::created_at,
                           lenient_optional_integer),
               defaulted("mark", &C::mark), with_reader("slow", &C::slow, lenient_optional_integer),
               with_reader("publisher", &C::publisher, read_lenient_bool),
               with_reader("tabs", &C::tabs, lenient_text_list), defaulted("owner", &C::owner),
               defaulted("me", &C::me), defaulted("can", &C::can))
        .allow_array();
}

// The page as answered: a membership without a state is no membership.
[[nodiscard]] CommunityDetail community_detail(RawCommunity raw);

// One member of a community: as the site sends it ("joined_at") and as it is answered
// ("joinedAt").
template <bool Answered>
struct MemberRow {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    std::optional<std::string> avatar;
    std::optional<std::string> role;       // "sahip", "yonetici", else a plain member
    std::optional<std::string> state;      // "uye" in the member list
    std::optional<std::int64_t> joined_at; // milliseconds since 1970
    bool staff = false;
    std::vector<std::string> badges; // the keys of the member's badges in the community
};

using RawMember = MemberRow<false>;
using CommunityMember = MemberRow<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<MemberRow<Answered>>) {
    using namespace zuv::json;
    using M = MemberRow<Answered>;
    return record<M>(Answered ? "CommunityMember" : "RawMember", defaulted("id", &M::id),
                     defaulted("name", &M::name), defaulted("handle", &M::handle),
                     defaulted("mate", &M::mate), defaulted("avatar", &M::avatar),
                     defaulted("role", &M::role), defaulted("state", &M::state),
                     with_reader(Answered ? "joinedAt" : "joined_at", &M::joined_at,
                                 lenient_optional_integer),
                     with_reader("staff", &M::staff, read_lenient_bool),
                     with_reader("badges", &M::badges, lenient_text_list))
        .allow_array();
}

template <bool Answered>
struct MemberPage {
    std::vector<MemberRow<Answered>> items;
    std::optional<std::string> next;
};

using RawMemberPage = MemberPage<false>;
using CommunityMemberPage = MemberPage<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<MemberPage<Answered>>) {
    using namespace zuv::json;
    using P = MemberPage<Answered>;
    return record<P>(Answered ? "CommunityMemberPage" : "RawMemberPage",
                     defaulted("items", &P::items),
                     with_reader("next", &P::next, read_lenient_cursor))
        .allow_array();
}

// The member page as answered: every row and value moved unchanged.
[[nodiscard]] CommunityMemberPage community_member_page(RawMemberPage raw);

// The site's answer to a creation: the new community's id and slug.
struct CreatedCommunity {
    std::string id;
    std::string slug;
};

constexpr auto json_schema(json::tag<CreatedCommunity>) {
    using namespace zuv::json;
    return record<CreatedCommunity>("CreatedCommunity", defaulted("id", &CreatedCommunity::id),
                                    defaulted("slug", &CreatedCommunity::slug))
        .allow_array();
}

} // namespace zuv::site::communities
