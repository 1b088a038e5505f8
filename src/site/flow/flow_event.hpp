#pragma once
// The payload of "site-flow", which tells window "main" how a flow went: its id, its kind, the
// status, and the reason (`code`) and the refused host (`host`) where there is one; an absent
// member is left out, never written as null.

#include <cstdint>
#include <optional>
#include <string>

#include "json/raw_value.hpp"
#include "json/schema.hpp"
#include "shell/app_handle.hpp"
#include "site/flow/flow_kind.hpp"

namespace zuv::site::flow {

enum class FlowStatus : std::uint8_t { completed, failed, blocked, cancelled, closed };

constexpr auto json_schema(json::tag<FlowStatus>) {
    using namespace json;
    return enumeration<FlowStatus>(
        "FlowStatus", choice("completed", FlowStatus::completed),
        choice("failed", FlowStatus::failed), choice("blocked", FlowStatus::blocked),
        choice("cancelled", FlowStatus::cancelled), choice("closed", FlowStatus::closed));
}

struct FlowEvent {
    std::string id;
    FlowKind flow = FlowKind::page;
    FlowStatus status = FlowStatus::blocked;
    std::optional<std::string> code = std::nullopt;
    std::optional<std::string> host = std::nullopt;

    bool operator==(const FlowEvent&) const = default;
};

constexpr auto json_schema(json::tag<FlowEvent>) {
    using namespace json;
    return record<FlowEvent>(
        "FlowEvent", required("id", &FlowEvent::id), required("flow", &FlowEvent::flow),
        required("status", &FlowEvent::status), optional("code", &FlowEvent::code).omit_if_absent(),
        optional("host", &FlowEvent::host).omit_if_absent());
}

inline constexpr char flow_event_name[] = "site-flow";
inline constexpr char session_event_name[] = "site-session";

json::RawValue serialize_flow_event(const FlowEvent& event);

// "site-flow" to window "main"; a window that is not there drops it.
void emit_flow_event(shell::AppHandle& app, const FlowEvent& event);

} // namespace zuv::site::flow
