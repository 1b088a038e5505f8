#pragma once
// Naming a project's needs: the chosen agent's own command line asked, headless and kept to
// reading, in the project folder, or the project's manifests scanned when no agent is asked
// or its answer is of no use. The answer always carries a notice word saying where the needs
// came from or why there are none.

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find_skill/needs/need.hpp"
#include "json/schema.hpp"

namespace zuv::find_skill {

struct InspectResult {
    std::vector<Need> needs; // at most five
    std::string notice;      // "agent", "scan", "missing", "unsupported", "invalid", "empty",
                             // "timeout", "auth", "resume", "project" or "failed"
};

constexpr auto json_schema(json::tag<InspectResult>) {
    using json::required;
    return json::record<InspectResult>("InspectResult", required("needs", &InspectResult::needs),
                                       required("notice", &InspectResult::notice));
}

// The longest an agent may take.
inline constexpr std::chrono::seconds find_agent_limit{90};

struct InspectRequest {
    std::string folder; // as the user gave it
    std::optional<std::string> agent;
    bool resume = false;
    bool use_skill = false;
};

struct InspectContext {
    std::filesystem::path home;
    std::string site; // the site's base URL
    bool diagnostics = false;
    std::chrono::seconds agent_limit = find_agent_limit;
    // Called with the canonical project folder before anything runs; empty: nothing.
    std::function<void(const std::filesystem::path&)> remember_project;
};

// The agent's needs, or the notice word that explains why there are none.
using InspectBodyResult = std::variant<std::vector<Need>, std::string>;

InspectBodyResult find_inspect_body(const InspectContext& context, const InspectRequest& request);

// The whole inspection; fails with "project" when the folder is no absolute path of an
// existing folder.
[[nodiscard]] std::expected<InspectResult, std::string>
inspect_project(const InspectContext& context, const InspectRequest& request);

// The notice of an unsuccessful end: "auth" when the joined standard error and output name a
// sign-in, an API key, a subscription or an unauthorized state, "failed" otherwise.
std::string_view unsuccessful_end_notice(std::string_view stderr_text,
                                         std::string_view stdout_text);

} // namespace zuv::find_skill
