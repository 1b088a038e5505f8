// Deciding whether an app-created configuration file returns to its earlier state.

#include "installer/config_edit/created_config.hpp"

#include "storage/created/mcp_only_config.hpp"

namespace zuv::installer {

// The formats without a name of their own leave the switch and share the "json" answer.
std::string_view created_check_format(agents::AgentFormat format) {
    switch (format) {
    case agents::AgentFormat::toml:
        return "toml";
    case agents::AgentFormat::opencode:
        return "opencode";
    case agents::AgentFormat::json:
    case agents::AgentFormat::cursor:
    case agents::AgentFormat::antigravity:
        break;
    }
    return "json";
}

std::optional<storage::CreatedFile>
created_file_to_restore(const std::optional<storage::CreatedFile>& created,
                        const agents::Agent& agent, std::string_view new_text) {
    // `created` is tested first, so the text is not examined for a file without a creation record.
    // With a record, any other content left in `new_text` also gives none, and the file is not
    // restored.
    if (!created ||
        !storage::config_holds_only_mcp(created_check_format(agent.format), new_text, false)) {
        return std::nullopt;
    }
    return created;
}

} // namespace zuv::installer
