#pragma once
// The records of the community management replies and of the answers made from them. Every
// record reads by key (unknown keys skipped, a key given twice unreadable) or as a JSON array
// of its fields in order (missing ones at their defaults, one too many unreadable). A text
// field takes only a JSON string, an optional text a string or null; times, masks, flags and
// cursors go through the lenient readers and never fail on a value's type. Nothing is checked
// on the way through: roles, states, masks and times reach the interface as the site sent them.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::manage {

// An open offer of the community's ownership: the user id offered it and when the offer lapses
// (milliseconds since 1970; 0 when the site gave none).
struct Transfer {
    std::string to;
    std::int64_t until = 0;

    bool operator==(const Transfer&) const = default;
};

constexpr auto json_schema(json::tag<Transfer>) {
    using namespace zuv::json;
    return record<Transfer>("Transfer", defaulted("to", &Transfer::to),
                            with_reader("until", &Transfer::until, lenient_count))
        .allow_array();
}

// What the management page keeps of the community: its open ownership offer, if any.
struct ManagePage {
    std::optional<Transfer> transfer;
};

constexpr auto json_schema(json::tag<ManagePage>) {
    using namespace zuv::json;
    return record<ManagePage>("ManagePage", defaulted("transfer", &ManagePage::transfer))
        .allow_array();
}

// One person of a management list: as the site sends it (`Answered` false: "joined_at") and as
// it is answered (`Answered` true: "joinedAt").
template <bool Answered>
struct ManagedMember {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    std::optional<std::string> avatar;
    std::optional<std::string> role;       // "sahip", "yonetici", else a plain member
    std::optional<std::string> state;      // "uye", "istek", "davet" or "yasakli"
    std::optional<std::int64_t> joined_at; // milliseconds since 1970
    std::optional<std::int64_t> perms;     // a moderator's permission bits
    bool staff = false;
};

using RawMember = ManagedMember<false>;
using AnsweredMember = ManagedMember<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<ManagedMember<Answered>>) {
    using namespace zuv::json;
    using M = ManagedMember<Answered>;
    return record<M>(Answered ? "AnsweredMember" : "RawMember", defaulted("id", &M::id),
                     defaulted("name", &M::name), defaulted("handle", &M::handle),
                     defaulted("mate", &M::mate), defaulted("avatar", &M::avatar),
                     defaulted("role", &M::role), defaulted("state", &M::state),
                     with_reader(Answered ? "joinedAt" : "joined_at", &M::joined_at,
                                 lenient_optional_count),
                     with_reader("perms", &M::perms, lenient_optional_count),
                     with_reader("staff", &M::staff, read_lenient_flag))
        .allow_array();
}

// One page of a management list and the cursor of the next one (none on the last page).
template <bool Answered>
struct ManagedMemberPage {
    std::vector<ManagedMember<Answered>> items;
    std::optional<std::string> next;
};

using RawMemberPage = ManagedMemberPage<false>;
// About the least text one member of a page takes (its ten keys and short values), from which a
// page's list is reserved for in place of counting its members ahead.
inline constexpr std::size_t member_text_bytes = 160;
using AnsweredMemberPage = ManagedMemberPage<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<ManagedMemberPage<Answered>>) {
    using namespace zuv::json;
    using P = ManagedMemberPage<Answered>;
    return record<P>(Answered ? "AnsweredMemberPage" : "RawMemberPage",
                     defaulted("items", &P::items).reserve_from_text(member_text_bytes),
                     with_reader("next", &P::next, read_lenient_text))
        .allow_array();
}

// A person's membership after a member action, and the community's open ownership offer.
struct MemberResult {
    std::optional<std::string> state;
    std::optional<std::string> role;
    std::optional<std::int64_t> perms;
    std::optional<Transfer> transfer;
};

constexpr auto json_schema(json::tag<MemberResult>) {
    using namespace zuv::json;
    using R = MemberResult;
    return record<R>("MemberResult", defaulted("state", &R::state), defaulted("role", &R::role),
                     with_reader("perms", &R::perms, lenient_optional_count),
                     defaulted("transfer", &R::transfer))
        .allow_array();
}

// The management replies nest at most 127 arrays and objects; one reply body is one record
// and nothing but white space after it.
inline constexpr std::size_t management_reply_depth = 127;
[[nodiscard]] std::expected<ManagePage, json::Error> deserialize_manage_page(std::string_view body);
[[nodiscard]] std::expected<RawMemberPage, json::Error>
deserialize_manage_member_page(std::string_view body);
[[nodiscard]] std::expected<MemberResult, json::Error>
deserialize_member_result(std::string_view body);

// The member page as answered: every member and value moved unchanged.
[[nodiscard]] AnsweredMemberPage answered_member_page(RawMemberPage raw);

// The answers as the interface receives them: compact, every key written, none as null.
[[nodiscard]] std::string serialize_manage_page(const ManagePage& page);
[[nodiscard]] std::string serialize_manage_member_page(const AnsweredMemberPage& page);
[[nodiscard]] std::string serialize_member_result(const MemberResult& result);

} // namespace zuv::site::manage
