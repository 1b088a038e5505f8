#pragma once
// Skill recipes derived from a live item page: a blob link that pins a commit, the registry
// install command of the data block, or GitHub's REST API asked which commit and folder to pin.
// `item` is the working copy whose `name` is the chosen folder name.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "catalog/forward.hpp"
#include "http/client.hpp"

namespace zuv::catalog {

// A GitHub skill recipe from the page's pinned blob links of the item's repository: a link to
// the root SKILL.md or to a folder named like the skill wins at once; otherwise exactly one
// distinct (revision, folder) among the links.
std::optional<nlohmann::json> recipe_from_pinned_links(std::string_view page, const Item& item,
                                                       std::string_view web_host);

// A registry recipe from "clawhub install @{owner}/{slug}" in the block's "openclaw" command.
// On success the item's `source` becomes that skill's registry page, which the installer
// derives the recipe from again.
std::optional<nlohmann::json> recipe_from_clawhub_command(const nlohmann::json& block, Item& item,
                                                          std::string_view registry_host);

struct GithubApiPeers {
    std::string api_base;   // PeerConfig::githubApi
    std::string web_host;   // the host of PeerConfig::githubWeb
    http::Clock clock = {}; // the client's clock; empty: the steady clock
};

// A GitHub skill recipe pinned through the REST API: the reference of the page's only SKILL.md
// link, else the default branch, resolved to its commit; the folder from that link, else from
// the commit's tree by the search names. At most three requests.
std::optional<nlohmann::json> recipe_from_github_api(std::string_view page, const Item& item,
                                                     std::string_view own_name,
                                                     const std::optional<std::string>& slug_folder,
                                                     const GithubApiPeers& peers);

} // namespace zuv::catalog
