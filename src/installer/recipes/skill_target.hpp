#pragma once
// Where a new skill folder goes, and the refusal of a name that is taken.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "agents/agent.hpp"
#include "storage/linked_target.hpp"

namespace zuv::installer {

// The agent's skills folder joined with `name`, unless a link lies on the way there
// (refuse_linked_target's text) or anything (a folder, a file, a link) already stands there;
// for Codex also in the `skills` folder inside its root. A name that is taken gives
// skill_exists_text; metadata that cannot be read counts as nothing there.
[[nodiscard]] std::expected<std::filesystem::path, std::string>
skill_target_folder(const agents::Agent& agent, std::string_view name,
                    const storage::TrustedBases& bases);

} // namespace zuv::installer
