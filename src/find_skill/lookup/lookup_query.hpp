#pragma once
// The request of a find lookup: the site's "/api/find" with the needs and, when the site knows
// it, the agent, form-encoded. The project folder is never part of it.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "find_skill/needs/need.hpp"

namespace zuv::find_skill {

// The agent ids the site is told about (case matters).
inline constexpr std::array<std::string_view, 15> lookup_agent_ids = {
    "amp",   "antigravity", "augment", "claude", "cline", "codex",    "copilot", "cursor",
    "droid", "gemini",      "goose",   "kimi",   "kiro",  "opencode", "qwen"};

// `site` + "/api/find?needs=q:type;q:type" and "&agent=id" for a known agent. The needs are
// already normalized.
std::string find_lookup_query(std::string_view site, std::span<const Need> needs,
                              const std::optional<std::string>& agent);

} // namespace zuv::find_skill
