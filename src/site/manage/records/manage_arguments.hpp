#pragma once
// The record arguments of the management commands: the member action, tagged by "action" (or
// an array of the tag and the variant's fields), and the community edit, an object by key or
// an array of its seven fields in order. A key given twice, a missing field or a value of
// another type is the argument's failure with the reader's message.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/schema.hpp"

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::site::manage {

// The actions on one person: `user` is a user id or a username, with or without "@".
struct AcceptAction {
    std::string user;
};
struct DeclineAction {
    std::string user;
};
struct InviteAction {
    std::string user;
};
struct RemoveAction {
    std::string user;
};
struct BanAction {
    std::string user;
};
struct UnbanAction {
    std::string user;
};
// `role` "member"/"uye" or "moderator"/"yonetici"; `perms` the new moderator's bits.
struct RoleAction {
    std::string user;
    std::string role;
    std::optional<std::int64_t> perms;
};
struct PermsAction {
    std::string user;
    std::int64_t perms = 0;
};
struct TransferAction {
    std::string user;
};
struct TransferCancelAction {};
struct TransferAcceptAction {};

struct MemberAction : std::variant<AcceptAction, DeclineAction, InviteAction, RemoveAction,
                                   BanAction, UnbanAction, RoleAction, PermsAction, TransferAction,
                                   TransferCancelAction, TransferAcceptAction> {
    using variant::variant;
};

constexpr auto json_schema(json::tag<AcceptAction>) {
    return json::record<AcceptAction>("MemberAction::Accept",
                                      json::required("user", &AcceptAction::user));
}
constexpr auto json_schema(json::tag<DeclineAction>) {
    return json::record<DeclineAction>("MemberAction::Decline",
                                       json::required("user", &DeclineAction::user));
}
constexpr auto json_schema(json::tag<InviteAction>) {
    return json::record<InviteAction>("MemberAction::Invite",
                                      json::required("user", &InviteAction::user));
}
constexpr auto json_schema(json::tag<RemoveAction>) {
    return json::record<RemoveAction>("MemberAction::Remove",
                                      json::required("user", &RemoveAction::user));
}
constexpr auto json_schema(json::tag<BanAction>) {
    return json::record<BanAction>("MemberAction::Ban", json::required("user", &BanAction::user));
}
constexpr auto json_schema(json::tag<UnbanAction>) {
    return json::record<UnbanAction>("MemberAction::Unban",
                                     json::required("user", &UnbanAction::user));
}
constexpr auto json_schema(json::tag<TransferAction>) {
    return json::record<TransferAction>("MemberAction::Transfer",
                                        json::required("user", &TransferAction::user));
}

constexpr auto json_schema(json::tag<RoleAction>) {
    using namespace zuv::json;
    return record<RoleAction>("MemberAction::Role", required("user", &RoleAction::user),
                              required("role", &RoleAction::role),
                              optional("perms", &RoleAction::perms));
}
constexpr auto json_schema(json::tag<PermsAction>) {
    using namespace zuv::json;
    return record<PermsAction>("MemberAction::Perms", required("user", &PermsAction::user),
                               required("perms", &PermsAction::perms));
}
constexpr auto json_schema(json::tag<TransferCancelAction>) {
    return json::record<TransferCancelAction>("MemberAction::TransferCancel");
}
constexpr auto json_schema(json::tag<TransferAcceptAction>) {
    return json::record<TransferAcceptAction>("MemberAction::TransferAccept");
}

constexpr auto json_schema(json::tag<MemberAction>) {
    using namespace zuv::json;
    return tagged<MemberAction>(
        "MemberAction", "action", alternative<AcceptAction>("accept"),
        alternative<DeclineAction>("decline"), alternative<InviteAction>("invite"),
        alternative<RemoveAction>("remove"), alternative<BanAction>("ban"),
        alternative<UnbanAction>("unban"), alternative<RoleAction>("role"),
        alternative<PermsAction>("perms"), alternative<TransferAction>("transfer"),
        alternative<TransferCancelAction>("transferCancel"),
        alternative<TransferAcceptAction>("transferAccept"));
}

// The category of an edit in its three states: not given (left as it is), null (no field any
// more), or a text. Reads null or a string, any other value fails as an invalid type.
struct CategoryEdit {
    enum class State : std::uint8_t { absent, cleared, text };
    State state = State::absent;
    std::string text;

    bool operator==(const CategoryEdit&) const = default;
};

bool json_read(json::Reader& reader, CategoryEdit& category);
void json_write(json::Writer& writer, const CategoryEdit& category);

// The changes to a community; a field not given is not changed.
struct CommunityEdit {
    std::optional<std::string> name;
    std::optional<std::string> about;
    std::optional<std::string> rules;
    CategoryEdit category;
    std::optional<std::vector<std::string>> agents;
    std::optional<std::string> visibility;
    std::optional<std::int64_t> slow; // seconds between two chat messages
};

constexpr auto json_schema(json::tag<CommunityEdit>) {
    using namespace zuv::json;
    using E = CommunityEdit;
    return record<E>("CommunityEdit", optional("name", &E::name), optional("about", &E::about),
                     optional("rules", &E::rules), defaulted("category", &E::category),
                     optional("agents", &E::agents), optional("visibility", &E::visibility),
                     optional("slow", &E::slow))
        .allow_array();
}

} // namespace zuv::site::manage
