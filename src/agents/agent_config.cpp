/*
 * Parses an agent's configuration text and pulls the MCP server maps, or one server, out of the
 * result. parse_agent_config picks the reader by the agent's format; collect_mcp_server_maps then
 * tells TOML from JSON by the variant but OpenCode from the others by the format, so both calls
 * need the same agent. TOML servers are reduced to JSON on the way, which lets find_mcp_entry
 * search every kind of map alike, in the order collected.
 */
#include "agents/agent_config.hpp"

#include <sstream>

#include "json/document.hpp"
#include "text/white_space.hpp"

namespace zuv::agents {
namespace {

using Json = nlohmann::json;

constexpr char not_an_object_text[] = "The configuration is not an object.";

std::string toml_error_text(const toml::parse_error& error) {
    std::ostringstream text;
    text << "TOML: " << error.description();
    const auto& begin = error.source().begin;
    if (begin.line != 0) {
        text << " at line " << begin.line << " column " << begin.column;
    }
    return text.str();
}

std::expected<AgentConfig, std::string> parse_toml(std::string_view text) {
    try {
        return AgentConfig{toml::parse(text)};
    } catch (const toml::parse_error& error) {
        return std::unexpected(toml_error_text(error));
    }
}

std::expected<AgentConfig, std::string> parse_json(std::string_view text, AgentFormat format) {
    // Blank text is caught before the reader runs, because JSON text without a value would
    // otherwise be a parse error.
    if (text::is_blank_text(text)) {
        return AgentConfig{Json::object()};
    }
    const bool relaxed = format == AgentFormat::opencode;
    auto value = json::parse_value(text, relaxed ? json::relaxed() : json::strict());
    if (!value) {
        return std::unexpected((relaxed ? "JSONC: " : "JSON: ") + value.error().to_string());
    }
    if (!value->is_object()) { // a comment-only JSONC text holds no value: not an object either
        return std::unexpected(not_an_object_text);
    }
    return AgentConfig{std::move(*value)};
}

Json reduced_server(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) {
        return Json::object();
    }
    // value gives nothing for a missing key or for one of another type, so a table with url = 5
    // falls through to its command.
    if (const auto url = (*table)["url"].value<std::string>()) {
        return Json{{"url", *url}};
    }
    if (const auto command = (*table)["command"].value<std::string>()) {
        Json args = Json::array();
        if (const toml::array* items = (*table)["args"].as_array()) {
            for (const toml::node& item : *items) {
                // Items that are not text are dropped without an error: args = ["-y", 3, "x"]
                // becomes ["-y", "x"].
                if (const auto text = item.value<std::string>()) {
                    args.push_back(*text);
                }
            }
        }
        return Json{{"command", *command}, {"args", std::move(args)}};
    }
    return Json::object();
}

} // namespace

std::expected<AgentConfig, std::string> parse_agent_config(const Agent& agent,
                                                           std::string_view text) {
    if (agent.format == AgentFormat::toml) {
        return parse_toml(text);
    }
    return parse_json(text, agent.format);
}

Json toml_servers_to_json(const toml::table& servers) {
    Json map = Json::object();
    for (const auto& [key, node] : servers) {
        // The key is kept even when its node is no table or has neither url nor command; such a
        // server is then found by name with {} as its entry.
        map[std::string(key.str())] = reduced_server(node);
    }
    return map;
}

Json mcp_members_except_servers(const Json& mcp) {
    Json rest = Json::object();
    for (const auto& [key, value] : mcp.items()) {
        if (key != "servers") {
            rest[key] = value;
        }
    }
    return rest;
}

std::vector<Json> collect_mcp_server_maps(const AgentConfig& config, const Agent& agent) {
    std::vector<Json> maps;
    if (const auto* document = std::get_if<toml::table>(&config)) {
        // A standard or inline table; an array of tables or a value holds no servers.
        if (const toml::table* servers = (*document)["mcp_servers"].as_table()) {
            maps.push_back(toml_servers_to_json(*servers));
        }
        return maps;
    }
    const Json& object = std::get<Json>(config);
    if (agent.format == AgentFormat::opencode) {
        // contains must come first: operator[] on a const JSON object requires the key to exist.
        if (!object.contains("mcp") || !object["mcp"].is_object()) {
            return maps;
        }
        const Json& mcp = object["mcp"];
        if (mcp.contains("servers") && mcp["servers"].is_object()) {
            maps.push_back(mcp["servers"]);
        }
        // This map is added even when it is empty. With "mcp": {"servers": {"a": {}}, "b": {}} the
        // result is {"a": {}} and then {"b": {}}; a "servers" member that is not an object appears
        // in neither map.
        maps.push_back(mcp_members_except_servers(mcp));
        return maps;
    }
    if (object.contains("mcpServers") && object["mcpServers"].is_object()) {
        maps.push_back(object["mcpServers"]);
    }
    return maps;
}

std::optional<Json> find_mcp_entry(std::vector<Json> maps, std::string_view name) {
    const std::string key(name);
    for (Json& map : maps) {
        // Testing first matters because operator[] on a non-const object would insert a null for a
        // missing key. The maps are the function's own copy, so the entry can be moved out.
        if (map.contains(key)) {
            return std::move(map[key]);
        }
    }
    return std::nullopt;
}

} // namespace zuv::agents
