/*
 * Answers a flow window's callbacks, turning navigation verdicts, popups and the window's
 * destruction into reports for window "main". A refused page or popup is only reported, and the
 * flow goes on. An end page and the window's destruction compete for the `ended` flag, and the
 * winner alone settles the outcome: the first through the completion thread, the second by an
 * event sent from here.
 */
#include "site/flow/flow_handlers.hpp"

#include "site/flow/flow_event.hpp"
#include "site/flow/flow_watch.hpp"
#include "url/url.hpp"

namespace zuv::site::flow {
namespace {

constexpr std::string_view title_start = "ZUV skills · ";

// An empty host counts as none, so neither an event nor a title carries an empty one.
std::optional<std::string> host_of(std::string_view url) {
    const auto parsed = url::parse_url(url);
    if (!parsed || parsed->host.empty()) {
        return std::nullopt;
    }
    return parsed->host;
}

} // namespace

bool handle_flow_navigation(const ActiveFlow& flow, const std::string& url) {
    NavigationVerdict verdict = judge_flow_navigation(flow.rules, url);
    switch (verdict.kind) {
    case NavigationVerdict::Kind::allow:
        return true;
    case NavigationVerdict::Kind::block:
        emit_flow_event(*flow.app, FlowEvent{.id = flow.id,
                                             .flow = flow.rules.kind,
                                             .status = FlowStatus::blocked,
                                             .host = std::move(verdict.host)});
        return false;
    case NavigationVerdict::Kind::end:
        // The exchange returns the old value, so a second end page, or one reached after the flow
        // was decided, starts no second completion.
        if (!flow.ended->exchange(true)) {
            start_flow_watch(*flow.app, flow.client, flow.id, flow.rules.kind, verdict.status,
                             std::move(verdict.code));
        }
        return false;
    }
    return false;
}

void block_flow_popup(shell::AppHandle& app, const std::string& id, FlowKind kind,
                      std::string_view url) {
    emit_flow_event(app, FlowEvent{.id = id,
                                   .flow = kind,
                                   .status = FlowStatus::blocked,
                                   .code = "popup",
                                   .host = host_of(url)});
}

void handle_flow_window_event(shell::AppHandle& app, const std::string& id, FlowKind kind,
                              std::atomic<bool>& ended, shell::PageWindowEvent event) {
    // The order of the two tests matters: `ended` is exchanged only for a destruction. Were it
    // exchanged first, another window event would end the flow with nothing reported.
    if (event != shell::PageWindowEvent::destroyed || ended.exchange(true)) {
        return;
    }
    emit_flow_event(app, FlowEvent{.id = id,
                                   .flow = kind,
                                   .status = kind == FlowKind::page ? FlowStatus::closed
                                                                    : FlowStatus::cancelled});
}

std::string flow_window_title(FlowKind kind, std::string_view site_host,
                              std::string_view page_url) {
    std::string title = std::string(title_start) + flow_title_part(kind, site_host);
    if (const auto host = host_of(page_url)) {
        title += " · " + *host;
    }
    return title;
}

} // namespace zuv::site::flow
