#pragma once
// Asking an agent's command line for its help text, and reading a flag out of it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/agent_process.hpp"

namespace zuv::find_skill {

inline constexpr std::chrono::seconds help_probe_limit{5};

// `args` followed by "--help", run in `folder` for at most help_probe_limit: standard output,
// a line feed and standard error when the process exits with 0; none when it fails, times out
// or exits otherwise.
std::optional<std::string> probe_help_text(const platform::AgentLaunch& launch,
                                           const std::filesystem::path& folder,
                                           std::span<const std::string_view> args);

// Whether `flag` is one of the pieces of `text` cut at white space and at each of , = | [ ] ( )
// < > (so "--output-format=json", "[--sandbox]" and "<--cwd>" list their flags, while
// "--tools." lists no "--tools"). Case-sensitive.
bool help_lists_flag(std::string_view text, std::string_view flag);

} // namespace zuv::find_skill
