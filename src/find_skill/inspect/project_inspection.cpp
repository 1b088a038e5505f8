/*
 * Turns a project folder into a list of needs plus a notice word. inspect_project resolves the
 * folder, then either scans the manifests or lets find_inspect_body probe the chosen agent, pick a
 * prompt, run the command line and read its output. Every obstacle on the agent's path becomes a
 * notice word in the variant's string alternative, and inspect_project decides from that word
 * whether a manifest scan replaces the missing answer.
 */
#include "find_skill/inspect/project_inspection.hpp"

#include <algorithm>
#include <array>

#include "find_skill/agent_cli/agent_probe.hpp"
#include "find_skill/agent_cli/cli_agents.hpp"
#include "find_skill/inspect/agent_prompt.hpp"
#include "find_skill/inspect/answer_scan.hpp"
#include "find_skill/inspect/project_helper_skill.hpp"
#include "find_skill/lookup/find_http_client.hpp"
#include "find_skill/lookup/lookup_status.hpp"
#include "find_skill/scan/project_scan.hpp"
#include "platform/agent_process.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {
namespace {

// Entries must be lower case, since they are searched for in lowered text. They match as plain
// substrings, without regard to word boundaries.
constexpr std::array<std::string_view, 8> sign_in_phrases = {
    "sign in",        "signed in", "log in",       "login",
    "authentication", "api key",   "subscription", "unauthorized"};

// The result points into the table cli_agents() gives, so that table must outlive its use; an
// unknown id gives null.
const CliAgentSpec* drivable_agent(std::string_view id) {
    for (const CliAgentSpec& row : cli_agents()) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Falls back in steps: the short trigger when the skill was asked for and is in place, otherwise
// the site's prompt, which itself falls back to the built-in one. Without an HTTP client neither
// the skill nor the site's prompt is tried. Placing the skill may write into the project.
std::string choose_prompt(const InspectContext& context, const InspectRequest& request,
                          std::string_view agent_id) {
    const auto client = build_find_http_client();
    if (!client) {
        return std::string(builtin_find_prompt);
    }
    if (request.use_skill && place_find_skill({.home = context.home,
                                               .project = request.folder,
                                               .agent_id = agent_id,
                                               .site = context.site},
                                              *client)) {
        return std::string(find_skill_trigger);
    }
    return fetch_find_prompt(*client, context.site);
}

InspectBodyResult run_outcome(const std::expected<platform::AgentRun, platform::RunFailure>& run) {
    if (!run) {
        switch (run.error().kind) {
        case platform::RunFailureKind::timed_out:
            return std::string("timeout");
        case platform::RunFailureKind::not_found:
            return std::string("missing");
        case platform::RunFailureKind::system:
            return std::string("failed");
        }
        return std::string("failed");
    }
    // An unsuccessful end is judged by its messages alone; even a complete answer in its output is
    // not used.
    if (!run->success) {
        return std::string(unsuccessful_end_notice(run->stderr_text, run->stdout_text));
    }
    auto needs = find_answer_in_text(run->stdout_text, 0);
    if (!needs) {
        return std::string("invalid");
    }
    // "empty" means the agent answered with no needs, "invalid" that no answer was found.
    // inspect_project scans the manifests for the second but not for the first.
    if (needs->empty()) {
        return std::string("empty");
    }
    return std::move(*needs);
}

} // namespace

std::string_view unsuccessful_end_notice(std::string_view stderr_text,
                                         std::string_view stdout_text) {
    // The line feed keeps a phrase from forming across the seam, as with "log" ending one stream
    // and " in" starting the other.
    std::string joined = std::string(stderr_text) + "\n" + std::string(stdout_text);
    // Lowers ASCII letters only, whatever the locale, and leaves UTF-8 bytes alone: "Invalid API
    // Key" becomes "invalid api key" and gives "auth".
    std::ranges::transform(joined, joined.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const bool signed_out = std::ranges::any_of(sign_in_phrases, [&](std::string_view phrase) {
        return joined.find(phrase) != std::string::npos;
    });
    return signed_out ? "auth" : "failed";
}

InspectBodyResult find_inspect_body(const InspectContext& context, const InspectRequest& request) {
    const CliAgentSpec* row = request.agent ? drivable_agent(*request.agent) : nullptr;
    if (row == nullptr) {
        return std::string("missing");
    }
    const CliProbe probe = probe_agent_cli(request.folder, *row);
    // Without a launch there is nothing to run; the word tells an agent that is installed but
    // cannot be driven from one that is absent.
    if (!probe.launch) {
        return std::string(probe.installed ? "unsupported" : "missing");
    }
    // Checked before choose_prompt, so a resume the agent cannot do costs no request and writes no
    // skill file.
    if (request.resume && !probe.resume) {
        return std::string("resume");
    }
    std::string prompt = choose_prompt(context, request, row->id);
    // The folder's text also goes into the agent's arguments, so one that is not UTF-8 ends here,
    // before the agent starts.
    if (!text::is_well_formed_utf8(request.folder)) {
        return std::string("project");
    }
    const std::vector<std::string> args = find_agent_arguments({.agent_id = row->id,
                                                                .prompt = std::move(prompt),
                                                                .folder = request.folder,
                                                                .resume = request.resume,
                                                                .sandbox = probe.sandbox});
    return run_outcome(
        platform::run_agent_cli(*probe.launch, request.folder, args, context.agent_limit));
}

std::expected<InspectResult, std::string> inspect_project(const InspectContext& context,
                                                          const InspectRequest& request) {
    const auto folder = canonical_project_folder(request.folder);
    if (!folder) {
        return std::unexpected(std::string(folder.error()));
    }
    if (context.remember_project) {
        context.remember_project(*folder);
    }
    // Diagnostics mode keeps any agent from being started, even when one is named.
    if (!request.agent || context.diagnostics) {
        return InspectResult{.needs = scan_project_dependencies(*folder), .notice = "scan"};
    }
    InspectBodyResult body = find_inspect_body(context, request);
    if (auto* needs = std::get_if<std::vector<Need>>(&body)) {
        return InspectResult{.needs = std::move(*needs), .notice = "agent"};
    }
    std::string notice = std::get<std::string>(std::move(body));
    // In these three cases the agent gave nothing usable, so the scan supplies the needs while the
    // notice still says why. Other words, such as "timeout", "auth" or "empty", come back with no
    // needs.
    if (notice == "invalid" || notice == "missing" || notice == "unsupported") {
        return InspectResult{.needs = scan_project_dependencies(*folder), .notice = notice};
    }
    return InspectResult{.needs = {}, .notice = std::move(notice)};
}

} // namespace zuv::find_skill
