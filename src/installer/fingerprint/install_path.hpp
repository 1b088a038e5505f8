#pragma once
// Where an install record may point before the installer touches it: a skill record at a
// folder directly in its agent's skills folder, an MCP record at its agent's configuration.

#include <expected>
#include <string>

#include "agents/agent.hpp"
#include "storage/install_records.hpp"
#include "storage/linked_target.hpp"

namespace zuv::installer {

// "skill": the last component must be UTF-8 text that validate_relative_path accepts (its
// text otherwise), and the parent must be the agent's skills folder (Codex: also "skills" in
// its root); else "Geçersiz kurulum yolu.". Any other type: the path must be the agent's
// configuration file (OpenCode: also opencode.json or opencode.jsonc in its root); else
// "Geçersiz yapılandırma yolu.". Paths compare component by component, case included. Then
// refuse_linked_target on the path.
[[nodiscard]] std::expected<void, std::string>
check_install_path(const storage::Installed& record, const agents::Agent& agent,
                   const storage::TrustedBases& bases);

} // namespace zuv::installer
