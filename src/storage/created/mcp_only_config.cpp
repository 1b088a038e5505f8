#include "storage/created/mcp_only_config.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "json/document.hpp"
#include "text/white_space.hpp"

namespace zuv::storage {
namespace {

bool jsonc_holds_only_mcp(std::string_view text, bool servers_allowed) {
    const auto document = json::parse_document(text, json::relaxed());
    if (!document || !document->comments.empty() || !document->root ||
        !document->root->is_object()) {
        return false;
    }
    for (const json::Member& container : document->root->members) {
        if (container.key != "mcp" || !container.value.is_object()) {
            return false;
        }
        for (const json::Member& server : container.value.members) {
            const bool fits = servers_allowed
                                  ? server.value.is_object()
                                  : server.key == "servers" && server.value.is_object() &&
                                        server.value.members.empty();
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

// The places of the document's keys and string values: the only places where a "#" is no
// comment.
class TextPlaces {
public:
    explicit TextPlaces(const toml::table& document) { add_table(document); }

    bool covers(toml::source_position at) const {
        for (const toml::source_region& region : regions_) {
            if (!before(at, region.begin) && before(at, region.end)) {
                return true;
            }
        }
        return false;
    }

private:
    static bool before(toml::source_position a, toml::source_position b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    }

    void add_table(const toml::table& table) {
        for (const auto& [key, node] : table) {
            regions_.push_back(key.source());
            add_node(node);
        }
    }

    void add_node(const toml::node& node) {
        if (const toml::table* table = node.as_table()) {
            add_table(*table);
        } else if (const toml::array* array = node.as_array()) {
            for (const toml::node& element : *array) {
                add_node(element);
            }
        } else if (node.is_string()) {
            regions_.push_back(node.source());
        }
    }

    std::vector<toml::source_region> regions_;
};

bool reads_as_toml(std::string_view text) {
    try {
        (void)toml::parse(text);
        return true;
    } catch (const toml::parse_error&) {
        return false;
    }
}

// A "#" outside every string and quoted key starts a comment. toml++ keeps no comments, so each
// "#" is placed (line, and column in code points, as toml++ counts them) and looked up among the
// document's keys and strings. A quoted key written twice (in two table headers, say) is placed
// where it was met first only: a "#" that nothing covers is a comment when the text cut from it
// to its line's end still reads; inside a quoted key the cut leaves the key open.
bool has_toml_comment(std::string_view text, const toml::table& document) {
    const TextPlaces places(document);
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::size_t i = text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
    toml::source_position at{1, 1};
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            continue; // inside a code point
        }
        if (c == '#' && !places.covers(at)) {
            const std::size_t line_end = std::min(text.find('\n', i), text.size());
            std::string cut(text.substr(0, i));
            cut.append(text.substr(line_end));
            if (reads_as_toml(cut)) {
                return true;
            }
        }
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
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
    if (has_toml_comment(text, document)) {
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
    if (text::is_blank_text(text)) {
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
