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

// The registry recipe of a skill whose `source` is its registry page on `registry_host`, or
// nothing: the item must be of type "skill", its source free of "..", an https URL on that host
// (any port) with no user name, query or fragment and a path of exactly owner, "skills" and
// slug, with the owner passing check_owner_name and the slug skill_name_valid as spelled.
std::optional<nlohmann::json> clawhub_recipe_from_url(const Item& item,
                                                      std::string_view registry_host);

// Gives every item without a recipe the registry recipe its source yields, if any; items that
// carry a recipe are left alone.
void fill_embedded_recipes(std::vector<Item>& items, std::string_view registry_host);

} // namespace zuv::catalog
