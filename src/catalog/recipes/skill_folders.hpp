#pragma once
// Choosing the folder of a skill: its name in the agent's skills folder, and the folder inside a
// repository that holds its SKILL.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::catalog {

// A skill's file, alone or at the end of a path.
inline constexpr std::string_view skill_file = "SKILL.md";
inline constexpr std::string_view skill_file_suffix = "/SKILL.md";

// The slug with ASCII letters lower-cased and "_" turned into "-", when that is a valid skill
// name.
std::optional<std::string> skill_name_from_slug(std::string_view slug);

// The recipe with `folder` set to the slug-made name, when one was chosen.
nlohmann::json add_recipe_folder(nlohmann::json recipe, const std::optional<std::string>& folder);

// "." for "SKILL.md"; for a path ending in "/SKILL.md" the part before it when it is a safe
// relative path; otherwise none.
std::optional<std::string> skill_dir_from_path(std::string_view path);

// The folders holding a SKILL.md among the tree's "blob" entries, in tree order.
std::vector<std::string> skill_dirs_from_tree(const nlohmann::json& tree);

// The part after the last "/" (the whole text without one).
std::string_view last_path_segment(std::string_view path);

// The folder whose last segment is one of the names (ASCII case ignored): the one with the
// fewest "/", then the shortest, then the first.
std::optional<std::string> pick_skill_dir(const std::vector<std::string>& folders,
                                          const std::vector<std::string>& names);

} // namespace zuv::catalog
