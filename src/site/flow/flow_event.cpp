/*
 * Writes a flow event as JSON through its schema and sends the result to window "main".
 */
#include "site/flow/flow_event.hpp"

#include "json/record.hpp"

namespace zuv::site::flow {

json::RawValue serialize_flow_event(const FlowEvent& event) {
    return json::to_raw_value(event);
}

void emit_flow_event(shell::AppHandle& app, const FlowEvent& event) {
    app.emit(shell::main_window_label, flow_event_name, serialize_flow_event(event));
}

} // namespace zuv::site::flow
