/*
 * Builds MCP recipes from the command lines in a page's data block. The HTTP form cross-checks two
 * agents' commands: one gives the URL and the other has to be exactly the prefix, a name, the flag
 * and that same URL. The stdio form cuts the server's command line out of a third agent's command.
 * Whatever does not fit gives none, so the caller can go on to the next form or leave the item
 * without a recipe.
 */
#include "catalog/recipes/mcp_recipes.hpp"

#include <array>
#include <string>
#include <vector>

#include "catalog/recipes/mcp_command.hpp"
#include "catalog/recipes/page_data_block.hpp"
#include "text/white_space.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

constexpr std::string_view codex_prefix = "codex mcp add ";
constexpr std::string_view codex_url_flag = " --url ";
constexpr std::string_view claude_separator = " -- ";
constexpr std::size_t max_url_bytes = 2048;
// The lone "." refuses a host written with a final dot, which would otherwise slip by the other
// suffixes: "db.local." does not end with ".local".
constexpr std::array<std::string_view, 4> local_suffixes = {".", ".local", ".internal",
                                                            ".localhost"};

// Requiring a dot inside the host also refuses bare names such as "localhost", which the suffix
// list does not match.
bool public_host(const url::Url& address) {
    if (address.host_kind != url::HostKind::domain || address.host.find('.') == std::string::npos) {
        return false;
    }
    for (const std::string_view suffix : local_suffixes) {
        if (address.host.ends_with(suffix)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<nlohmann::json> mcp_http_recipe_from_page(const nlohmann::json& block,
                                                        std::string_view slug) {
    const auto text = first_command(block, "antigravity");
    const auto command = first_command(block, "codex");
    if (!text || !command || !command->starts_with(codex_prefix)) {
        return std::nullopt;
    }
    const std::string ending = std::string(codex_url_flag) + std::string(*text);
    // The size test keeps the prefix and the ending from overlapping. "codex mcp add --url X" has
    // 21 bytes and passes both the prefix and the ending test by sharing one space, but 14 + 8 is
    // 22, and the unsigned length below would wrap.
    if (command->size() < codex_prefix.size() + ending.size() || !command->ends_with(ending)) {
        return std::nullopt;
    }
    // What lies between prefix and ending is the name: in a 47-byte command with a 21-byte URL the
    // ending has 28 bytes, so 47 - 14 - 28 leaves 5 bytes, such as "notes".
    const std::string_view name =
        command->substr(codex_prefix.size(), command->size() - codex_prefix.size() - ending.size());
    if (name.empty() || text::contains_white_space(name) || !slug.starts_with(name)) {
        return std::nullopt;
    }
    if (text->size() > max_url_bytes || text->find_first_of("{}\\") != std::string_view::npos ||
        text::contains_white_space(*text)) {
        return std::nullopt;
    }
    const auto address = url::parse_url(*text);
    if (!address || !address->has_host() || address->scheme != "https" ||
        !address->username.empty() || address->password || address->fragment || address->port ||
        !public_host(*address)) {
        return std::nullopt;
    }
    return nlohmann::json{{"kind", "mcp"},
                          {"config", {{"type", "http"}, {"url", address->serialize()}}}};
}

std::optional<nlohmann::json> mcp_stdio_recipe_from_page(const nlohmann::json& block) {
    const auto command = first_command(block, "claude");
    if (!command) {
        return std::nullopt;
    }
    const std::size_t separator = command->find(claude_separator);
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto words =
        text::split_white_space(command->substr(separator + claude_separator.size()));
    if (words.empty() || !mcp_command_allowed(words.front())) {
        return std::nullopt;
    }
    // The command word itself is not counted, so 17 words are the most that pass and a bare "npx"
    // is refused.
    const std::size_t count = words.size() - 1;
    if (count == 0 || count > mcp_max_arguments) {
        return std::nullopt;
    }
    std::vector<std::string> args;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // One bad argument drops the whole recipe, since leaving it out would change the command
        // that is run.
        if (!mcp_argument_valid(words[i])) {
            return std::nullopt;
        }
        args.emplace_back(words[i]);
    }
    return nlohmann::json{
        {"kind", "mcp"},
        {"config", {{"type", "stdio"}, {"command", std::string(words.front())}, {"args", args}}}};
}

} // namespace zuv::catalog
