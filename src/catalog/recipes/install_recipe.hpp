#pragma once
// Reading an item's install recipe as the installer takes it: the recipe decides the shape
// of the install, and a recipe that breaks a rule is refused with the text the interface shows,
// before anything is downloaded or written.
//
//   auto recipe = read_install_recipe(item, registry_host);
//   if (!recipe) return std::unexpected(recipe.error()); // e.g. "Geçersiz kaynak deposu."
//   std::visit(..., *recipe);

#include <expected>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalog/forward.hpp"

namespace zuv::catalog {

// The refusal of an item without a recipe; the interface recognises its leading code.
inline constexpr std::string_view no_recipe_text =
    "[no-recipe] Bu kaydın sayfasında uygulamanın çalıştırabileceği bir kurulum komutu yok.";

// A skill downloaded from the skills registry; it is installed into a folder named `slug`.
struct RegistrySkillRecipe {
    std::string owner;
    std::string slug;
    bool operator==(const RegistrySkillRecipe&) const = default;
};

// A skill taken from a GitHub repository at a pinned commit. `directory` is "." for the
// repository's root; any other value is checked when the archive is extracted.
struct GithubSkillRecipe {
    std::string folder; // the folder made in the agent's skills folder
    std::string repo;   // owner/name
    std::string revision;
    std::string directory;
    bool operator==(const GithubSkillRecipe&) const = default;
};

// An MCP server reached over HTTP at `url` (the text as the recipe holds it).
struct McpHttpRecipe {
    std::string url;
    bool operator==(const McpHttpRecipe&) const = default;
};

// An MCP server started by "npx" or "uvx" with these arguments.
struct McpStdioRecipe {
    std::string command;
    std::vector<std::string> args;
    bool operator==(const McpStdioRecipe&) const = default;
};

using CheckedRecipe =
    std::variant<RegistrySkillRecipe, GithubSkillRecipe, McpHttpRecipe, McpStdioRecipe>;

// Decides on the item's `install` member by the installer's rules, in order; the first rule
// that fails gives its text. A registry recipe is accepted only when the item's `source` is
// that very skill's page on the registry host (clawhub_recipe_from_url gives the same object).
[[nodiscard]] std::expected<CheckedRecipe, std::string>
read_install_recipe(const Item& item, std::string_view registry_host);

} // namespace zuv::catalog
