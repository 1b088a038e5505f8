#include "dispatch/site_frame.hpp"

#include <exception>

#include "json/record.hpp"

namespace zuv::dispatch {

void announce_session_change(shell::AppHandle& app, const site::SiteClient& client,
                             std::uint64_t noted) {
    if (client.session_generation() == noted) {
        return;
    }
    const json::RawValue view = json::to_raw_value(client.snapshot_session());
    try {
        app.emit(shell::main_window_label, "site-session", view);
    } catch (const std::exception&) {
        // An event that cannot be delivered changes nothing of the call's answer.
    }
}

} // namespace zuv::dispatch
