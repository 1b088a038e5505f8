/*
 * Checks the JSON recipe of an item and turns it into a typed CheckedRecipe, or into the message
 * saying why it was refused. read_install_recipe chooses a reader by "kind" and "provider", and
 * the reader takes the members one after another, leaving at the first failure. The order of the
 * checks therefore decides which message a recipe with several faults gets. A registry recipe is
 * also held against the item's own source address, while the other kinds are judged by their
 * members.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/recipes/git_names.hpp"
#include "catalog/recipes/install_recipe.hpp"
#include "catalog/recipes/json_members.hpp"
#include "catalog/recipes/mcp_command.hpp"
#include "catalog/recipes/repo_name.hpp"
#include "catalog/registry_recipe.hpp"
#include "catalog/skill_names.hpp"
#include "storage/relative_path.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

using Reading = std::expected<CheckedRecipe, std::string>;

constexpr char owner_missing[] = "Kaynak sahibi eksik.";
constexpr char slug_missing[] = "Skill adı eksik.";
constexpr char registry_unverified[] = "clawhub kaynağı doğrulanamadı.";
constexpr char folder_nonstandard[] = "Skill adı standart dosya düzenine uygun değil.";
constexpr char repo_missing[] = "Kaynak deposu eksik.";
constexpr char repo_invalid[] = "Geçersiz kaynak deposu.";
constexpr char revision_missing[] = "Sabit sürüm eksik.";
constexpr char revision_unverified[] = "Kaynak sürümü doğrulanamadı.";
constexpr char directory_missing[] = "Skill klasörü eksik.";
constexpr char mcp_command_invalid[] = "Geçersiz MCP komutu.";
constexpr char mcp_command_missing[] = "MCP komutu eksik.";
constexpr char mcp_url_missing[] = "MCP adresi eksik.";
constexpr char mcp_link_invalid[] = "Geçersiz MCP bağlantısı.";
constexpr char unsupported_method[] = "Desteklenmeyen kurulum yöntemi.";

// The caller must have made sure that item.install holds a value, since it is dereferenced here
// without a test; read_install_recipe does so before choosing a reader.
Reading read_registry_skill(const Item& item, std::string_view registry_host) {
    const nlohmann::json& recipe = *item.install;
    auto owner = text_member(recipe, "owner");
    if (!owner) {
        return std::unexpected(owner_missing);
    }
    auto slug = text_member(recipe, "slug");
    if (!slug) {
        return std::unexpected(slug_missing);
    }
    // The recipe is derived again from item.source and compared as a whole JSON object. An owner
    // "ann" beside a source whose path is "/bob/skills/pdf" fails, and so does a recipe with one
    // member more than the derived four. An empty registry_host derives nothing, so it refuses
    // every registry recipe.
    const auto derived = clawhub_recipe_from_url(item, registry_host);
    if (!derived || *derived != recipe) {
        return std::unexpected(registry_unverified);
    }
    return RegistrySkillRecipe{.owner = std::move(*owner), .slug = std::move(*slug)};
}

Reading read_github_skill(const Item& item) {
    const nlohmann::json& recipe = *item.install;
    // "folder" is optional and gives way to the item's name; whichever is used must pass both the
    // name rule and the path rule below.
    std::string folder = text_member(recipe, "folder").value_or(item.name);
    if (!skill_name_valid(folder)) {
        return std::unexpected(folder_nonstandard);
    }
    if (auto safe = storage::validate_relative_path(folder); !safe) {
        return std::unexpected(safe.error());
    }
    auto repo = text_member(recipe, "repo");
    if (!repo) {
        return std::unexpected(repo_missing);
    }
    if (!repo_parts_valid(*repo)) {
        return std::unexpected(repo_invalid);
    }
    auto revision = text_member(recipe, "revision");
    if (!revision) {
        return std::unexpected(revision_missing);
    }
    if (!full_revision_valid(*revision)) {
        return std::unexpected(revision_unverified);
    }
    auto directory = text_member(recipe, "directory");
    if (!directory) {
        return std::unexpected(directory_missing);
    }
    return GithubSkillRecipe{.folder = std::move(folder),
                             .repo = std::move(*repo),
                             .revision = std::move(*revision),
                             .directory = std::move(*directory)};
}

Reading read_stdio_server(const nlohmann::json& config) {
    auto command = text_member(config, "command");
    if (!command || !mcp_command_allowed(*command)) {
        return std::unexpected(mcp_command_invalid);
    }
    // Absent or non-array arguments report a missing command, while an empty or overlong list
    // reports an invalid one. A server without arguments is thus refused, and exactly
    // mcp_max_arguments are still accepted.
    const nlohmann::json* args = member(config, "args");
    if (args == nullptr || !args->is_array()) {
        return std::unexpected(mcp_command_missing);
    }
    if (args->empty() || args->size() > mcp_max_arguments) {
        return std::unexpected(mcp_command_invalid);
    }
    McpStdioRecipe recipe{.command = std::move(*command), .args = {}};
    for (const nlohmann::json& arg : *args) {
        // is_string has to come first: get_ref throws on a value of another type. One bad argument
        // refuses the whole recipe rather than being dropped.
        if (!arg.is_string() || !mcp_argument_valid(arg.get_ref<const std::string&>())) {
            return std::unexpected(mcp_command_invalid);
        }
        recipe.args.push_back(arg.get<std::string>());
    }
    return recipe;
}

Reading read_http_server(const nlohmann::json& config) {
    auto text = text_member(config, "url");
    if (!text) {
        return std::unexpected(mcp_url_missing);
    }
    const auto url = url::parse_url(*text);
    if (!url) {
        return std::unexpected(url.error());
    }
    // The type must be spelled out as "http"; a config without one fails here. Braces are searched
    // in the text as given, which is also what the recipe carries, so an address with a
    // placeholder such as "{key}" still in it is refused.
    if (!member_is(config, "type", "http") || url->scheme != "https" || !url->username.empty() ||
        url->password || text->find_first_of("{}") != std::string::npos) {
        return std::unexpected(mcp_link_invalid);
    }
    return McpHttpRecipe{.url = std::move(*text)};
}

Reading read_mcp_server(const nlohmann::json& recipe) {
    const nlohmann::json* config = member(recipe, "config");
    if (config == nullptr || !config->is_object()) {
        return std::unexpected(mcp_url_missing);
    }
    // Anything but "stdio" goes to the HTTP reader, which tests the type itself. A config of type
    // "sse" therefore ends as an invalid link if its address parses, and as a missing address if
    // it has none.
    if (member_is(*config, "type", "stdio")) {
        return read_stdio_server(*config);
    }
    return read_http_server(*config);
}

} // namespace

std::expected<CheckedRecipe, std::string> read_install_recipe(const Item& item,
                                                              std::string_view registry_host) {
    if (!item.install) {
        return std::unexpected(std::string(no_recipe_text));
    }
    const nlohmann::json& recipe = *item.install;
    // Only "clawhub" selects the registry reader; a skill with another provider, or with none, is
    // read as a GitHub recipe.
    if (member_is(recipe, "kind", "skill")) {
        if (member_is(recipe, "provider", "clawhub")) {
            return read_registry_skill(item, registry_host);
        }
        return read_github_skill(item);
    }
    if (member_is(recipe, "kind", "mcp")) {
        return read_mcp_server(recipe);
    }
    return std::unexpected(unsupported_method);
}

} // namespace zuv::catalog
