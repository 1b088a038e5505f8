// One branch per configuration format: TOML (Codex), JSON with comments (OpenCode) and strict
// JSON (every other agent).

#include "installer/config_edit/merge_mcp_entry.hpp"

#include <algorithm>
#include <optional>

#include "installer/config_edit/json_config.hpp"
#include "installer/config_edit/toml_document.hpp"
#include "installer/config_edit/toml_values.hpp"
#include "installer/mcp/mcp_entry.hpp"
#include "json/document.hpp"
#include "json/edit/jsonc_value.hpp"
#include "json/equal.hpp"
#include "text/white_space.hpp"

namespace zuv::installer {
namespace {

using json::JsoncMember;
using json::JsoncValue;
using json::KeyPath;
using Result = std::expected<std::string, std::string>;

std::unexpected<std::string> fail(std::string_view text) {
    return std::unexpected(std::string(text));
}

// None for a value that is not an object, a missing key or a member of another type. The tests
// come before `at`, which throws on the first two.
std::optional<std::string> text_member(const nlohmann::json& value, const char* key) {
    if (!value.is_object() || !value.contains(key) || !value.at(key).is_string()) {
        return std::nullopt;
    }
    return value.at(key).get<std::string>();
}

// ---- TOML ----

std::expected<toml::table, std::string> toml_entry(const nlohmann::json& entry) {
    // A text `url` decides the form: the table then holds that key alone, and `command` and `args`
    // are not looked at.
    if (const auto address = text_member(entry, "url")) {
        return toml::table{{"url", *address}};
    }
    const auto command = text_member(entry, "command");
    // An entry without arguments still needs an empty `args` array; leaving the key out is refused
    // like a missing command.
    if (!command || !entry.contains("args") || !entry.at("args").is_array()) {
        return fail(missing_mcp_command_text);
    }
    return toml::table{{"command", *command}, {"args", json_strings_to_toml(entry.at("args"))}};
}

// Mirrors the two forms that toml_entry writes. The size tests, 1 for a `url` and 2 for `command`
// with `args`, make an added key count as an edit: a table with `command`, `args` and `env` has
// size 3 and does not match.
bool toml_entry_unchanged(const nlohmann::json& entry, const toml::table& written) {
    if (const auto address = text_member(entry, "url")) {
        const auto url = written["url"].value<std::string>();
        return written.size() == 1 && url && *url == *address;
    }
    const auto command = text_member(entry, "command");
    const auto written_command = written["command"].value<std::string>();
    const toml::array* args = written["args"].as_array();
    return written.size() == 2 && command && written_command && *written_command == *command &&
           args != nullptr && toml_args_match(entry, *args);
}

// Adds or takes out the one server `name` under `mcp_servers`. The checks read the parsed table,
// the changes go through the document, and its text is the result. A failure at any step returns
// an error in place of a text, so a half-made edit does not reach the caller.
Result merge_toml(std::string_view text, std::string_view name, const nlohmann::json& entry,
                  bool take_out, bool created_map) {
    auto document = TomlDocument::open(text);
    if (!document) {
        return std::unexpected(std::string(toml_unreadable_prefix) + document.error());
    }
    const toml::node* node = document->table().get("mcp_servers");
    if (node != nullptr && !node->is_table()) {
        return fail(invalid_toml_servers_text);
    }
    const toml::table* servers = node != nullptr ? node->as_table() : nullptr;
    const toml::node* server = servers != nullptr ? servers->get(name) : nullptr;
    if (!take_out) {
        // An add does not overwrite: a server of that name stops it, even one with the same
        // content.
        if (server != nullptr) {
            return fail(server_exists_text);
        }
        const auto written = toml_entry(entry);
        if (!written) {
            return std::unexpected(written.error());
        }
        if (auto put = document->put_server(name, *written); !put) {
            return std::unexpected(put.error());
        }
        return document->text();
    }
    if (server == nullptr) {
        return fail(server_missing_text);
    }
    const toml::table* written = server->as_table();
    if (written == nullptr) {
        return fail(server_not_table_text);
    }
    // Only a server that still matches what toml_entry would write for `entry` is taken out; one
    // changed since then stays in the file.
    if (!toml_entry_unchanged(entry, *written)) {
        return fail(server_edited_text);
    }
    if (auto removed = document->take_out_server(name); !removed) {
        return std::unexpected(removed.error());
    }
    // Read again from the document, as `servers` was looked up before the removal. Without
    // `created_map` an emptied `mcp_servers` stays in the file.
    const toml::table* left = document->table()["mcp_servers"].as_table();
    if (created_map && left != nullptr && left->empty()) {
        if (auto dropped = document->drop_empty_servers(); !dropped) {
            return std::unexpected(dropped.error());
        }
    }
    return document->text();
}

// ---- OpenCode ----

JsoncValue opencode_entry(const nlohmann::json& entry, bool flat) {
    // Errors are not reported from here, so merge_opencode checks beforehand that the entry has a
    // text `url` or a `command`. That check also keeps `entry.value` from throwing on an entry
    // that is not an object.
    std::vector<JsoncMember> members;
    if (const auto address = text_member(entry, "url")) {
        members.push_back({"type", JsoncValue::string("remote")});
        members.push_back({"url", JsoncValue::string(*address)});
    } else {
        members.push_back({"type", JsoncValue::string("local")});
        // The command is carried over with the JSON type it has in the entry, such as an array.
        members.push_back(
            {"command", json::to_jsonc_value(entry.value("command", nlohmann::json()))});
    }
    if (flat) {
        members.push_back({"enabled", JsoncValue::boolean_value(true)});
    }
    return JsoncValue::object(std::move(members));
}

// What a server written for `entry` should look like in the file. Only `enabled` is adjusted, as
// opencode_entry adds it to flat entries alone; `type` is not added, so the entry given for a
// take-out must already carry it. For example, {"type":"local","command":["x"]} is expected with
// "enabled":true when flat and unchanged when nested.
nlohmann::json expected_opencode_entry(const nlohmann::json& entry, bool flat) {
    nlohmann::json expected = entry;
    if (!expected.is_object()) {
        return expected;
    }
    if (flat) {
        expected["enabled"] = true;
    } else {
        expected.erase("enabled");
    }
    return expected;
}

// Whether `mcp` already holds a server entry written flat: an object member whose `type` is
// "local" or "remote". Only then does a new entry go flat beside it; an empty or missing `mcp`,
// or one holding other settings alone, takes the nested `servers` map.
bool holds_flat_server(const nlohmann::json& mcp) {
    return std::ranges::any_of(mcp.items(), [](const auto& member) {
        const nlohmann::json& value = member.value();
        // text_member gives none for a member that is not an object, so plain settings beside the
        // servers are passed over.
        const auto type = text_member(value, "type");
        return type && (*type == "local" || *type == "remote");
    });
}

Result merge_opencode(std::string_view text, const agents::Agent& agent, std::string_view name,
                      const nlohmann::json& entry, bool take_out, bool created_map) {
    auto document = open_json_config(agent.format, text);
    if (!document) {
        return std::unexpected(document.error().to_string());
    }
    if (document->kind_at({}) != json::Kind::object) {
        return fail(invalid_opencode_config_text);
    }
    const KeyPath mcp{"mcp"};
    // None means that `mcp` is missing, which an add can mend; an `mcp` of another kind is refused
    // for both directions.
    const auto mcp_kind = document->kind_at(mcp);
    if (mcp_kind && *mcp_kind != json::Kind::object) {
        return fail(invalid_opencode_mcp_text);
    }
    if (!mcp_kind) {
        if (take_out) {
            return fail(server_missing_text);
        }
        // The map must be in the document before `value` is taken below, as `value.at("mcp")`
        // throws when the key is missing.
        if (auto added = document->find_or_append_object({}, "mcp"); !added) {
            return std::unexpected(added.error());
        }
    }
    // A copy taken before the server is added or removed; it does not follow later edits, so the
    // emptiness tests at the end ask the document instead.
    const nlohmann::json value = document->value();
    const nlohmann::json& mcp_value = value.at("mcp");
    const std::string key(name);
    const bool has_servers = mcp_value.contains("servers");
    if (has_servers && !mcp_value.at("servers").is_object()) {
        // Only where the target is `servers`: a take-out of a server written flat still works.
        if (!take_out || !mcp_value.contains(key)) {
            return fail(invalid_opencode_servers_text);
        }
    }
    // A take-out goes where the key is: flat if `mcp` itself holds it, even beside a `servers`
    // map. An add goes flat only without `servers` and next to another flat server. With `mcp` as
    // {"a":{"type":"local"}} a new server goes flat; with {} or
    // {"a":{"type":"local"},"servers":{}} it goes into `servers`.
    const bool flat =
        take_out ? mcp_value.contains(key) : !has_servers && holds_flat_server(mcp_value);
    const KeyPath target = flat ? mcp : KeyPath{"mcp", "servers"};
    if (!take_out) {
        // Null only when the server is to be nested and `servers` does not exist yet; there can be
        // no duplicate then, and the map is added below before the server.
        const nlohmann::json* map = flat          ? &mcp_value
                                    : has_servers ? &mcp_value.at("servers")
                                                  : nullptr;
        if (map != nullptr && map->contains(key)) {
            return fail(server_exists_text);
        }
        if (!text_member(entry, "url") && !(entry.is_object() && entry.contains("command"))) {
            return fail(missing_mcp_command_text);
        }
        if (map == nullptr) {
            if (auto added = document->find_or_append_object(mcp, "servers"); !added) {
                return std::unexpected(added.error());
            }
        }
        if (auto added = document->append_member(target, name, opencode_entry(entry, flat));
            !added) {
            return std::unexpected(added.error());
        }
        return document->text();
    }
    // A flat take-out needs no test, since `flat` was set from the key being there. For a nested
    // one, `has_servers` is tested first because `at("servers")` would throw on a missing map.
    if (!flat && (!has_servers || !mcp_value.at("servers").contains(key))) {
        return fail(server_missing_text);
    }
    const nlohmann::json& written = flat ? mcp_value.at(key) : mcp_value.at("servers").at(key);
    if (!json::json_equal(written, expected_opencode_entry(entry, flat))) {
        return fail(server_edited_text);
    }
    if (auto removed = document->remove_member(target, name); !removed) {
        return std::unexpected(removed.error());
    }
    // The inner map goes first, since `mcp` can only become empty once `servers` has left it. If x
    // was the only server, {"mcp":{"servers":{"x":...}}} shrinks to {"mcp":{"servers":{}}}, then
    // {"mcp":{}}, then {}. Another setting in `mcp` stops this at the second step, and `mcp`
    // stays.
    if (created_map) {
        if (!flat && json::jsonc_object_is_empty(*document, target)) {
            if (auto removed = document->remove_member(mcp, "servers"); !removed) {
                return std::unexpected(removed.error());
            }
        }
        if (json::jsonc_object_is_empty(*document, mcp)) {
            if (auto removed = document->remove_member({}, "mcp"); !removed) {
                return std::unexpected(removed.error());
            }
        }
    }
    return document->text();
}

// ---- strict JSON ----

Result merge_json(std::string_view text, const agents::Agent& agent, std::string_view name,
                  const nlohmann::json& entry, bool take_out, bool created_map) {
    // Stays an empty object for blank text, which matches the "{}" that open_json_config puts in
    // its place; a blank file thus counts as one without servers.
    nlohmann::json value = nlohmann::json::object();
    if (!text::is_blank_text(text)) {
        // The text is read twice: this plain value serves the checks and the comparison, and the
        // document opened further down makes the edit that keeps the layout.
        auto parsed = json::parse_value(text, json::strict());
        if (!parsed) {
            return std::unexpected(std::string(json_unreadable_prefix) +
                                   parsed.error().to_string());
        }
        value = std::move(*parsed);
    }
    if (!value.is_object()) {
        return fail(json_root_not_object_text);
    }
    const std::string key(name);
    const bool has_servers = value.contains("mcpServers");
    if (has_servers && !value.at("mcpServers").is_object()) {
        return fail(invalid_json_servers_text);
    }
    const bool has_server = has_servers && value.at("mcpServers").contains(key);
    if (!take_out && has_server) {
        return fail(server_exists_text);
    }
    // `at` runs only when `has_server` is true. A missing server gets the same answer as a changed
    // one. The comparison is with `entry` itself, because an add writes the entry here with all
    // its keys and in no other shape.
    if (take_out && (!has_server || !json::json_equal(value.at("mcpServers").at(key), entry))) {
        return fail(server_edited_text);
    }
    auto document = open_json_config(agent.format, text);
    if (!document) {
        return std::unexpected(document.error().to_string());
    }
    if (document->kind_at({}) != json::Kind::object) {
        return fail(json_root_not_object_text);
    }
    const KeyPath servers{"mcpServers"};
    const auto servers_kind = document->kind_at(servers);
    if (servers_kind && *servers_kind != json::Kind::object) {
        return fail(invalid_json_servers_text);
    }
    if (!take_out) {
        if (auto added = document->find_or_append_object({}, "mcpServers"); !added) {
            return std::unexpected(added.error());
        }
        if (auto added = document->append_member(servers, name, json::to_jsonc_value(entry));
            !added) {
            return std::unexpected(added.error());
        }
        return document->text();
    }
    if (!servers_kind) {
        return fail(server_missing_text);
    }
    if (auto removed = document->remove_member(servers, name); !removed) {
        return std::unexpected(removed.error());
    }
    // Runs after the server is gone, so the map is empty only if that was its last one; without
    // `created_map` the empty map stays.
    if (created_map && json::jsonc_object_is_empty(*document, servers)) {
        if (auto removed = document->remove_member({}, "mcpServers"); !removed) {
            return std::unexpected(removed.error());
        }
    }
    return document->text();
}

} // namespace

// Returns the whole new text of the configuration and leaves writing it to the caller. `take_out`
// chooses removal over adding, and `created_map` matters only for a removal, where it lets emptied
// maps go too.
std::expected<std::string, std::string>
merge_mcp_entry(std::string_view text, const agents::Agent& agent, std::string_view name,
                const nlohmann::json& entry, bool take_out, bool created_map) {
    switch (agent.format) {
    case agents::AgentFormat::toml:
        return merge_toml(text, name, entry, take_out, created_map);
    case agents::AgentFormat::opencode:
        return merge_opencode(text, agent, name, entry, take_out, created_map);
    case agents::AgentFormat::json:
    case agents::AgentFormat::cursor:
    case agents::AgentFormat::antigravity:
        // These formats share the strict JSON branch after the switch, so the function returns a
        // result for any format value.
        break;
    }
    return merge_json(text, agent, name, entry, take_out, created_map);
}

} // namespace zuv::installer
