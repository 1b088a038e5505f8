// The test whether an agent's configuration holds nothing but an MCP server container, from any
// text. Input: a first line naming the format ("opencode", "toml", "json" or any other word),
// with "+servers" when servers are allowed, then the configuration's text.
//
// A blank text is always yes. JSON: yes exactly when the text is an object whose only key is
// `mcpServers` holding an object (an empty one unless servers are allowed). JSON with comments:
// yes only for such an object under `mcp` (entries objects; with servers not allowed only an
// empty `servers`) and never when the text holds a comment; no only for a text that is not such
// an object or that holds "//" or "/*" somewhere. TOML: never yes when the text holds a comment.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/document.hpp"
#include "storage/created/mcp_only_config.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "text/white_space.hpp"

namespace zuv::fuzz {
namespace {

// A comment outside the strings of a text the relaxed reader accepts: strings in double or
// single quotes, with backslash escapes.
bool jsonc_has_comment(std::string_view text) {
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            return true;
        }
    }
    return false;
}

// The end of the string that opens at `at` (one past its closing quote), for a valid TOML text:
// basic and literal strings, on one line or (tripled quotes) on many.
std::size_t toml_string_end(std::string_view text, std::size_t at) {
    const char quote = text[at];
    const bool escapes = quote == '"';
    const std::string triple(3, quote);
    if (text.substr(at, 3) == triple) {
        std::size_t i = at + 3;
        while (i < text.size()) {
            if (escapes && text[i] == '\\') {
                i += 2;
                continue;
            }
            if (text.substr(i, 3) == triple) {
                i += 3;
                // Up to two more quotes belong to the content.
                for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) {
                    ++i;
                }
                return i;
            }
            ++i;
        }
        return text.size();
    }
    std::size_t i = at + 1;
    while (i < text.size() && text[i] != quote) {
        i += escapes && text[i] == '\\' ? 2 : 1;
    }
    return std::min(text.size(), i + 1);
}

// A "#" outside the strings of a valid TOML text.
bool toml_has_comment(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = toml_string_end(text, i);
        } else if (c == '#') {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

// The rule read off the document tree: every top-level member is the container (the last one
// of a repeated key deciding, as in a generic value), an object whose entries fit.
template <class Fits>
bool only_container(std::string_view text, json::ParseOptions options, std::string_view container,
                    Fits&& fits) {
    const auto document = json::parse_document(text, options);
    if (!document || !document->root || !document->root->is_object()) {
        return false;
    }
    const json::Node& root = *document->root;
    return std::ranges::all_of(root.members, [&](const json::Member& member) {
        const json::Node& servers = root.find(member.key)->value;
        return member.key == container && servers.is_object() &&
               std::ranges::all_of(servers.members, [&](const json::Member& entry) {
                   return fits(entry.key, servers.find(entry.key)->value);
               });
    });
}

bool json_holds_only_servers(std::string_view text, bool servers_allowed) {
    return only_container(text, json::strict(), "mcpServers",
                          [&](const std::string&, const json::Node&) { return servers_allowed; });
}

bool jsonc_holds_only_servers(std::string_view text, bool servers_allowed) {
    return only_container(
        text, json::relaxed(), "mcp", [&](const std::string& name, const json::Node& server) {
            return server.is_object() &&
                   (servers_allowed || (name == "servers" && server.members.empty()));
        });
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view input = fuzz::input_text(data, size);
    const std::size_t newline = input.find('\n');
    std::string_view format = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const bool servers_allowed = format.ends_with("+servers");
    if (servers_allowed) {
        format.remove_suffix(std::string_view("+servers").size());
    }
    const bool answer = storage::config_holds_only_mcp(format, text, servers_allowed);
    if (text::is_blank_text(text)) {
        fuzz::expect(answer, "a blank configuration holds only MCP servers");
        return 0;
    }
    if (format == "opencode") {
        const bool fits = fuzz::jsonc_holds_only_servers(text, servers_allowed);
        const bool marked =
            text.find("//") != std::string_view::npos || text.find("/*") != std::string_view::npos;
        fuzz::expect(!answer || (fits && !fuzz::jsonc_has_comment(text)),
                     "JSON with comments holds only MCP servers only when it has no comment");
        fuzz::expect(answer || !fits || marked,
                     "JSON with comments is refused only for its content or a comment marker");
    } else if (format == "toml") {
        fuzz::expect(!answer || !fuzz::toml_has_comment(text),
                     "TOML with a comment never holds only MCP servers");
    } else {
        fuzz::expect(answer == fuzz::json_holds_only_servers(text, servers_allowed),
                     "JSON holds only MCP servers exactly when its one key is mcpServers");
    }
    return 0;
}
