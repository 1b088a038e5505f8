// Reading a configuration text for its MCP server map.

#include "installer/mcp/mcp_map.hpp"

#include "installer/config_edit/toml_document.hpp"
#include "json/document.hpp"
#include "text/white_space.hpp"

namespace zuv::installer {

// The top-level key under which a format keeps its servers; config_has_mcp_map looks for exactly
// this spelling.
std::string_view mcp_map_key(agents::AgentFormat format) {
    switch (format) {
    case agents::AgentFormat::toml:
        return "mcp_servers";
    case agents::AgentFormat::opencode:
        return "mcp";
    case agents::AgentFormat::json:
    case agents::AgentFormat::cursor:
    case agents::AgentFormat::antigravity:
        break;
    }
    return "mcpServers";
}

// A text that cannot be parsed counts as having a map, so false means that it is blank or was read
// and lacks the key at its top level.
bool config_has_mcp_map(const agents::Agent& agent, std::string_view text) {
    if (text::is_blank_text(text)) {
        return false;
    }
    const std::string_view key = mcp_map_key(agent.format);
    if (agent.format == agents::AgentFormat::toml) {
        auto document = TomlDocument::open(text);
        return !document || document->table().contains(key);
    }
    // The options decide the answer for a text that strict JSON refuses: it fails to parse and
    // gives true, where the relaxed reading may get as far as the key.
    const json::ParseOptions options =
        agent.format == agents::AgentFormat::opencode ? json::relaxed() : json::strict();
    auto value = json::parse_value(text, options);
    if (!value) {
        return true;
    }
    // A parsed array or number has no members, so it gives false.
    return value->is_object() && value->contains(key);
}

} // namespace zuv::installer
