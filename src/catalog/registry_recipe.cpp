/*
 * Derives a registry recipe from an item's source address, whose path must read
 * "/{owner}/skills/{slug}". registry_recipe_of slices plainly spelled addresses directly and
 * leaves other spellings to the URL parser; both ways end in recipe_from_path, so the same owner
 * and slug rules apply. The JSON form serves both to fill in recipes and to check existing ones.
 */
#include "catalog/registry_recipe.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/skill_names.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

constexpr std::string_view https_prefix = "https://";

// ".", "%", "?", "#" and "\" are left out because a URL parser may give them a meaning of their
// own; a path holding one goes to the parser.
bool plain_path_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '/';
}

// The path after "/" of a source spelled exactly "https://" + host + "/" + letters, digits,
// "-", "_" and "/": such a text parses to that very host and path (nothing in it is decoded,
// resolved or split off), so slicing it gives what the parser would. Nothing for any other
// spelling, which only the parser can judge.
std::optional<std::string_view> plain_registry_path(std::string_view source,
                                                    std::string_view registry_host) {
    if (!source.starts_with(https_prefix)) {
        return std::nullopt;
    }
    source.remove_prefix(https_prefix.size());
    // The size test must precede the index, which would otherwise read past the end. Requiring "/"
    // right after the host keeps a longer host with the same beginning from matching.
    if (!source.starts_with(registry_host) || source.size() == registry_host.size() ||
        source[registry_host.size()] != '/') {
        return std::nullopt;
    }
    source.remove_prefix(registry_host.size() + 1);
    if (!std::all_of(source.begin(), source.end(), plain_path_character)) {
        return std::nullopt;
    }
    return source;
}

// "owner/skills/slug" (the path without its leading "/"): exactly three segments.
std::optional<RegistryRecipe> recipe_from_path(std::string_view rest) {
    const std::size_t first = rest.find('/');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = rest.find('/', first + 1);
    if (second == std::string_view::npos || rest.find('/', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // For "ann/skills/pdf" the slashes are at 3 and 10, so the middle is the 6 bytes from 4 and
    // the slug starts at 11. A trailing "/" is a third slash and has been refused above.
    const std::string_view owner = rest.substr(0, first);
    const std::string_view middle = rest.substr(first + 1, second - first - 1);
    const std::string_view slug = rest.substr(second + 1);
    if (middle != "skills" || !check_owner_name(owner) || !skill_name_valid(slug)) {
        return std::nullopt;
    }
    return RegistryRecipe{.owner = std::string(owner), .slug = std::string(slug)};
}

std::optional<RegistryRecipe> recipe_from_parsed_source(std::string_view source,
                                                        std::string_view registry_host) {
    const auto url = url::parse_url(source);
    if (!url || url->scheme != "https" || url->host != registry_host || url->query ||
        url->fragment || !url->username.empty() || url->password) {
        return std::nullopt;
    }
    const std::string_view path = url->path;
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    return recipe_from_path(path.substr(1));
}

} // namespace

// read_registry_skill compares this whole object with an item's recipe, so a member added or
// renamed here would make existing recipes fail that check.
nlohmann::json RegistryRecipe::to_json() const {
    nlohmann::json recipe = nlohmann::json::object();
    recipe["kind"] = "skill";
    recipe["provider"] = "clawhub";
    recipe["owner"] = owner;
    recipe["slug"] = slug;
    return recipe;
}

std::string url_host(std::string_view url) {
    const auto parts = url::parse_url(url);
    // An address that does not parse gives an empty host, for which registry_recipe_of derives
    // nothing.
    return parts ? parts->host : std::string();
}

std::optional<RegistryRecipe> registry_recipe_of(const Item& item, std::string_view registry_host) {
    if (item.type != "skill" || registry_host.empty() ||
        item.source.find("..") != std::string::npos) {
        return std::nullopt;
    }
    if (const auto path = plain_registry_path(item.source, registry_host)) {
        // A plain path refused here is final; parsing would yield the same path and the same
        // refusal.
        return recipe_from_path(*path);
    }
    return recipe_from_parsed_source(item.source, registry_host);
}

std::optional<nlohmann::json> clawhub_recipe_from_url(const Item& item,
                                                      std::string_view registry_host) {
    const auto recipe = registry_recipe_of(item, registry_host);
    if (!recipe) {
        return std::nullopt;
    }
    return recipe->to_json();
}

void fill_embedded_recipes(std::vector<Item>& items, std::string_view registry_host) {
    for (Item& item : items) {
        // A recipe already present is kept. An item whose source yields none stays without one.
        if (!item.install) {
            item.install = clawhub_recipe_from_url(item, registry_host);
        }
    }
}

} // namespace zuv::catalog
