#include "storage/created/mcp_only_config.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "storage/utf8_text.hpp"
#include "json/document.hpp"

namespace zuv::storage {
namespace {

// A "//" or "/*" outside double-quoted strings (backslash escapes honoured).
bool has_comment(std::string_view text) {
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            return true;
        }
    }
    return false;
}

bool jsonc_holds_only_mcp(std::string_view text, bool servers_allowed) {
    if (has_comment(text)) {
        return false;
    }
    const auto value = json::parse_value(text, json::relaxed());
    if (!value || !value->is_object()) {
        return false;
    }
    for (const auto& [key, container] : value->items()) {
        if (key != "mcp" || !container.is_object()) {
            return false;
        }
        for (const auto& [name, server] : container.items()) {
            const bool fits = servers_allowed
                                  ? server.is_object()
                                  : name == "servers" && server.is_object() && server.empty();
            if (!fits) {
                return false;
            }
        }
    }
    return true;
}

bool json_holds_only_mcp(std::string_view text, bool servers_allowed) {
    const auto value = json::parse_value(text, json::strict());
    if (!value || !value->is_object()) {
        return false;
    }
    for (const auto& [key, servers] : value->items()) {
        if (key != "mcpServers" || !servers.is_object() || (!servers_allowed && !servers.empty())) {
            return false;
        }
    }
    return true;
}

bool has_comment_line(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t first = line.find_first_not_of(" \t\v\f");
        if (first != std::string_view::npos && line[first] == '#') {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

bool toml_holds_only_mcp(std::string_view text, bool servers_allowed) {
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error&) {
        return false;
    }
    if (has_comment_line(text)) {
        return false;
    }
    // Without comments, what remains of the document once the server table is gone is blank
    // exactly when no other top-level entry is left.
    if (const toml::table* servers = document["mcp_servers"].as_table();
        servers != nullptr && (servers_allowed || servers->empty())) {
        document.erase("mcp_servers");
    }
    return document.empty();
}

} // namespace

bool config_holds_only_mcp(std::string_view format, std::string_view text, bool servers_allowed) {
    if (is_blank_text(text)) {
        return true;
    }
    if (format == "opencode") {
        return jsonc_holds_only_mcp(text, servers_allowed);
    }
    if (format == "toml") {
        return toml_holds_only_mcp(text, servers_allowed);
    }
    return json_holds_only_mcp(text, servers_allowed);
}

} // namespace zuv::storage
