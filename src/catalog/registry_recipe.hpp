#pragma once
// Registry skill recipes derived from an item's page on the skills registry:
// https://{registry host}/{owner}/skills/{slug} gives
// {"kind":"skill","provider":"clawhub","owner":owner,"slug":slug}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/forward.hpp"

namespace zuv::catalog {

// The host of an absolute URL (ASCII lower-cased), e.g. of the build's registry address;
// empty when the text does not parse as one.
std::string url_host(std::string_view url);

// A registry skill recipe as derived: the owner and slug of its page.
struct RegistryRecipe {
    std::string owner;
    std::string slug;

    // {"kind":"skill","provider":"clawhub","owner":owner,"slug":slug}, the form every reader
    // of a recipe takes.
    [[nodiscard]] nlohmann::json to_json() const;
    bool operator==(const RegistryRecipe&) const = default;
};

// The registry recipe of a skill whose `source` is its registry page on `registry_host`, or
// nothing: the item must be of type "skill", its source free of "..", an https URL on that host
// (any port) with no user name, query or fragment and a path of exactly owner, "skills" and
// slug, with the owner passing check_owner_name and the slug skill_name_valid as spelled.
// A source spelled plainly, "https://{host}/owner/skills/slug", is judged by slicing it; only
// another spelling is parsed as a URL.
std::optional<RegistryRecipe> registry_recipe_of(const Item& item, std::string_view registry_host);

// The same recipe in its JSON form.
std::optional<nlohmann::json> clawhub_recipe_from_url(const Item& item,
                                                      std::string_view registry_host);

// Gives every item without a recipe the registry recipe its source yields, if any; items that
// carry a recipe are left alone.
void fill_embedded_recipes(std::vector<Item>& items, std::string_view registry_host);

} // namespace zuv::catalog
