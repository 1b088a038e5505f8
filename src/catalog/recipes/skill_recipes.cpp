/*
 * Builds skill recipes from a live page by three separate routes, each giving nothing as soon as a
 * needed part is missing, malformed or ambiguous. The two GitHub routes share blob_links for
 * reading the page and github_recipe for the result. The registry route rebuilds a source address
 * and lets clawhub_recipe_from_url judge it, changing the caller's item only on success.
 */
#include "catalog/recipes/skill_recipes.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/query/live_rows.hpp"
#include "catalog/recipes/git_names.hpp"
#include "catalog/recipes/json_members.hpp"
#include "catalog/recipes/page_data_block.hpp"
#include "catalog/recipes/page_links.hpp"
#include "catalog/recipes/skill_folders.hpp"
#include "catalog/registry_recipe.hpp"
#include "catalog/skill_names.hpp"
#include "github/github_client.hpp"
#include "storage/relative_path.hpp"
#include "text/white_space.hpp"

namespace zuv::catalog {
namespace {

constexpr std::string_view clawhub_prefix = "clawhub install @";

bool names_skill_file(std::string_view path) {
    return path == skill_file || path.ends_with(skill_file_suffix);
}

// No "provider" is set, which is what makes read_install_recipe treat the result as a GitHub
// recipe. Without a "folder" member the installed folder is named after the item.
nlohmann::json github_recipe(const Item& item, std::string revision, std::string directory) {
    return nlohmann::json{{"kind", "skill"},
                          {"repo", item.repo},
                          {"revision", std::move(revision)},
                          {"directory", std::move(directory)}};
}

// The item's name trimmed, lower-cased and its words joined by "-".
std::string joined_name(std::string_view name) {
    std::string joined;
    for (const std::string_view word : text::split_white_space(name)) {
        if (!joined.empty()) {
            joined += '-';
        }
        joined += ascii_lower(word);
    }
    return joined;
}

} // namespace

std::optional<nlohmann::json> recipe_from_pinned_links(std::string_view page, const Item& item,
                                                       std::string_view web_host) {
    if (!skill_name_valid(item.name) || !repo_name_valid(item.repo)) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> pins; // distinct (revision, folder)
    for (BlobLink& link : blob_links(page, web_host, item.repo)) {
        // An unsuitable link is skipped, not treated as a failure, so a page may mix pinned links
        // with others.
        if (!full_revision_valid(link.ref) || !storage::validate_relative_path(link.path)) {
            continue;
        }
        std::string folder;
        // The root file needs its own case before the suffix is cut: taking the 9 bytes of
        // "/SKILL.md" from the 8 of "SKILL.md" would wrap the count and keep the whole text as
        // folder.
        if (link.path == skill_file) {
            folder = ".";
        } else if (names_skill_file(link.path)) {
            folder = link.path.substr(0, link.path.size() - skill_file_suffix.size());
        } else {
            continue;
        }
        // The first such link in page order wins, even when other pins were collected before it.
        // For the name "pdf" the folder "skills/pdf" matches; unlike in pick_skill_dir, letter
        // case counts.
        if (folder == "." || last_path_segment(folder) == item.name) {
            return github_recipe(item, std::move(link.ref), std::move(folder));
        }
        std::pair<std::string, std::string> pin{std::move(link.ref), std::move(folder)};
        // A link repeated on the page counts once, but the same folder at two revisions makes two
        // pins, and then nothing is chosen.
        if (std::ranges::find(pins, pin) == pins.end()) {
            pins.push_back(std::move(pin));
        }
    }
    if (pins.size() != 1) {
        return std::nullopt;
    }
    return github_recipe(item, std::move(pins[0].first), std::move(pins[0].second));
}

std::optional<nlohmann::json> recipe_from_clawhub_command(const nlohmann::json& block, Item& item,
                                                          std::string_view registry_host) {
    const auto command = first_command(block, "openclaw");
    if (!command || !command->starts_with(clawhub_prefix)) {
        return std::nullopt;
    }
    const auto words = text::split_white_space(command->substr(clawhub_prefix.size()));
    if (words.empty()) {
        return std::nullopt;
    }
    // Only the first word after "@" is used: "clawhub install @ann/pdf --x" gives owner "ann" and
    // slug "pdf". A second "/" in the word ends up in the rebuilt path as a fourth segment, which
    // recipe_from_path refuses.
    const std::string_view word = words.front();
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // The new source is tried on a copy, so a refused command leaves the caller's item as it was.
    Item candidate = item;
    candidate.source = fmt::format("https://{}/{}/skills/{}", registry_host, word.substr(0, slash),
                                   word.substr(slash + 1));
    auto recipe = clawhub_recipe_from_url(candidate, registry_host);
    if (!recipe) {
        return std::nullopt;
    }
    item.source = std::move(candidate.source);
    return recipe;
}

std::optional<nlohmann::json> recipe_from_github_api(std::string_view page, const Item& item,
                                                     std::string_view own_name,
                                                     const std::optional<std::string>& slug_folder,
                                                     const GithubApiPeers& peers) {
    const std::string& repo = item.repo;
    if (!skill_name_valid(item.name) || !repo_name_valid(repo)) {
        return std::nullopt;
    }
    std::vector<BlobLink> pairs;
    for (BlobLink& link : blob_links(page, peers.web_host, repo)) {
        if (names_skill_file(link.path) && std::ranges::find(pairs, link) == pairs.end()) {
            pairs.push_back(std::move(link));
        }
    }
    // The order of these names does not matter, since pick_skill_dir ranks the folders and not the
    // names.
    const std::vector<std::string> search_names = {item.name, joined_name(own_name),
                                                   std::string(last_path_segment(repo))};
    const auto client = github::build_github_client(peers.api_base, peers.clock);
    if (!client) {
        return std::nullopt;
    }

    std::string ref;
    // With exactly one distinct link its reference is used and one request, for the commit, is
    // enough. With none or several, the default branch is asked for instead, and the folder later
    // comes from the tree, which makes three requests.
    if (pairs.size() == 1) {
        ref = pairs.front().ref;
    } else {
        const auto repository =
            github::github_api_get_json(*client, fmt::format("/repos/{}", repo));
        auto branch = repository ? text_member(*repository, "default_branch") : std::nullopt;
        if (!branch) {
            return std::nullopt;
        }
        ref = std::move(*branch);
    }
    // The reference comes from the page or a reply and is checked before it is put into the
    // request path below.
    if (!git_ref_valid(ref)) {
        return std::nullopt;
    }
    // A branch can move, so the recipe stores the commit it resolves to now, not the branch name.
    const auto commit =
        github::github_api_get_json(*client, fmt::format("/repos/{}/commits/{}", repo, ref));
    auto revision = commit ? text_member(*commit, "sha") : std::nullopt;
    if (!revision || !full_revision_valid(*revision)) {
        return std::nullopt;
    }

    std::optional<std::string> folder;
    if (pairs.size() == 1) {
        folder = skill_dir_from_path(pairs.front().path);
    } else {
        // The tree is read at the resolved commit rather than at the reference, so the folder
        // exists in the very revision being pinned even if the branch moves between requests.
        const auto tree = github::github_api_get_json(
            *client, fmt::format("/repos/{}/git/trees/{}?recursive=1", repo, *revision));
        const nlohmann::json* entries = tree ? member(*tree, "tree") : nullptr;
        if (entries == nullptr || !entries->is_array()) {
            return std::nullopt;
        }
        const std::vector<std::string> folders = skill_dirs_from_tree(*entries);
        folder = pick_skill_dir(folders, search_names);
        // A folder matching by name comes first, then the root, then a folder that is the only
        // one. With "a" and "b" and no matching name, nothing is chosen.
        if (!folder && std::ranges::find(folders, ".") != folders.end()) {
            folder = ".";
        }
        if (!folder && folders.size() == 1) {
            folder = folders.front();
        }
    }
    if (!folder) {
        return std::nullopt;
    }
    // slug_folder sets only the name to install under; "directory" keeps the place inside the
    // repository.
    return add_recipe_folder(github_recipe(item, std::move(*revision), std::move(*folder)),
                             slug_folder);
}

} // namespace zuv::catalog
