#pragma once
// The record arguments of the community commands: the membership action, tagged by "action",
// and the fields of a new community, an object or an array of all five in order.

#include <optional>
#include <string>
#include <variant>

#include "json/schema.hpp"

namespace zuv::site::communities {

struct JoinAction {};
struct RequestAction {};
struct CancelRequestAction {};
struct LeaveAction {};
// `on` true switches the community's notifications off, false on again.
struct MuteAction {
    bool on = false;
};

struct MembershipAction
    : std::variant<JoinAction, RequestAction, CancelRequestAction, LeaveAction, MuteAction> {
    using variant::variant;
};

constexpr auto json_schema(json::tag<JoinAction>) {
    return json::record<JoinAction>("MembershipAction::Join");
}
constexpr auto json_schema(json::tag<RequestAction>) {
    return json::record<RequestAction>("MembershipAction::Request");
}
constexpr auto json_schema(json::tag<CancelRequestAction>) {
    return json::record<CancelRequestAction>("MembershipAction::CancelRequest");
}
constexpr auto json_schema(json::tag<LeaveAction>) {
    return json::record<LeaveAction>("MembershipAction::Leave");
}
constexpr auto json_schema(json::tag<MuteAction>) {
    return json::record<MuteAction>("MembershipAction::Mute",
                                    json::required("on", &MuteAction::on));
}

constexpr auto json_schema(json::tag<MembershipAction>) {
    using namespace zuv::json;
    return tagged<MembershipAction>(
        "MembershipAction", "action", alternative<JoinAction>("join"),
        alternative<RequestAction>("request"), alternative<CancelRequestAction>("cancelRequest"),
        alternative<LeaveAction>("leave"), alternative<MuteAction>("mute"));
}

// The create dialog's fields, before they are checked.
struct NewCommunity {
    std::string name;
    std::string slug;
    std::optional<std::string> about;
    std::optional<std::string> category;
    std::string visibility; // "acik", "onayli" or "gizli"
};

constexpr auto json_schema(json::tag<NewCommunity>) {
    using namespace zuv::json;
    using N = NewCommunity;
    return record<N>("NewCommunity", required("name", &N::name), required("slug", &N::slug),
                     optional("about", &N::about), optional("category", &N::category),
                     required("visibility", &N::visibility))
        .allow_full_array();
}

} // namespace zuv::site::communities
