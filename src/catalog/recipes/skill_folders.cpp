/*
 * Works on names and paths as plain text, with no request of its own. skill_dirs_from_tree passes
 * blob paths through skill_dir_from_path to list the candidate folders, and pick_skill_dir then
 * chooses among such a list by last segment and rank.
 */
#include "catalog/recipes/skill_folders.hpp"

#include <algorithm>
#include <tuple>

#include "catalog/recipes/git_names.hpp"
#include "catalog/recipes/json_members.hpp"
#include "catalog/skill_names.hpp"
#include "storage/relative_path.hpp"

namespace zuv::catalog {
namespace {} // namespace

std::string_view last_path_segment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> skill_name_from_slug(std::string_view slug) {
    std::string name = ascii_lower(slug);
    std::ranges::replace(name, '_', '-');
    // Validity is judged after the conversion, so "My_Skill" is tested as "my-skill".
    if (!skill_name_valid(name)) {
        return std::nullopt;
    }
    return name;
}

nlohmann::json add_recipe_folder(nlohmann::json recipe, const std::optional<std::string>& folder) {
    if (folder) {
        recipe["folder"] = *folder;
    }
    return recipe;
}

std::optional<std::string> skill_dir_from_path(std::string_view path) {
    if (path == skill_file) {
        return std::string(".");
    }
    if (!path.ends_with(skill_file_suffix)) {
        return std::nullopt;
    }
    // The suffix carries its own "/", so "a/b/SKILL.md" gives "a/b", while "a/MYSKILL.md" has
    // already been turned away above.
    const std::string_view folder = path.substr(0, path.size() - skill_file_suffix.size());
    if (!storage::validate_relative_path(folder)) {
        return std::nullopt;
    }
    return std::string(folder);
}

std::vector<std::string> skill_dirs_from_tree(const nlohmann::json& tree) {
    std::vector<std::string> folders;
    if (!tree.is_array()) {
        return folders;
    }
    for (const nlohmann::json& entry : tree) {
        // A tree also lists directories; only a file entry can be a SKILL.md.
        if (!member_is(entry, "type", "blob")) {
            continue;
        }
        if (const auto path = text_member(entry, "path")) {
            if (auto folder = skill_dir_from_path(*path)) {
                folders.push_back(std::move(*folder));
            }
        }
    }
    return folders;
}

std::optional<std::string> pick_skill_dir(const std::vector<std::string>& folders,
                                          const std::vector<std::string>& names) {
    const std::string* best = nullptr;
    // Tuples compare from the left, so depth outweighs length: for the name "pdf", "skills/pdf"
    // with (1, 10) beats "a/b/pdf" with (2, 7).
    const auto rank = [](const std::string& folder) {
        return std::make_tuple(std::ranges::count(folder, '/'), folder.size());
    };
    for (const std::string& folder : folders) {
        const std::string segment = ascii_lower(last_path_segment(folder));
        const bool named = std::ranges::any_of(
            names, [&](const std::string& name) { return ascii_lower(name) == segment; });
        // The strict comparison keeps the earlier folder on a tie. best points into folders, which
        // stays unchanged until the copy is returned.
        if (named && (best == nullptr || rank(folder) < rank(*best))) {
            best = &folder;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return *best;
}

} // namespace zuv::catalog
