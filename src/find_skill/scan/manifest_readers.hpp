#pragma once
// Reading the dependency names out of a project's manifests (package.json, requirements.txt,
// pyproject.toml, Cargo.toml, go.mod) and the service images out of its compose files. Each
// reader takes the file's text (or parsed TOML) and adds what it finds; a member of an
// unexpected kind adds nothing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <toml++/toml.h>

namespace zuv::find_skill {

using DependencyNames = std::unordered_set<std::string>; // lower-cased

// The largest manifest read; a longer one is skipped whole.
inline constexpr std::size_t manifest_limit = 524'288;

// The leading run of ASCII letters, digits, '-', '_' and '.' after leading white space, as
// written; none when that run is empty ("Django>=4.2" gives Django, "# x" nothing).
std::optional<std::string_view> requirement_name(std::string_view line);

// When `item` is a table or an inline table, adds each of its keys, lower-cased.
void add_table_keys(const toml::node* item, DependencyNames& names);

// The folder's file read with manifest_limit and parsed as TOML, or none.
std::optional<toml::table> read_toml_limited(const std::filesystem::path& folder,
                                             std::string_view file_name);

// `dependencies` and `devDependencies` of the root object: their member names.
void add_package_json_names(std::string_view text, DependencyNames& names);
// One requirement name per line.
void add_requirements_names(std::string_view text, DependencyNames& names);
// `project.dependencies`, the arrays of `project.optional-dependencies`, and the keys of
// `tool.poetry.dependencies` and `tool.poetry.dev-dependencies`.
void add_pyproject_names(const toml::table& document, DependencyNames& names);
// The keys of the three dependency tables, at the top and inside `workspace`.
void add_cargo_names(const toml::table& document, DependencyNames& names);
// The module path of each `require` line, single or in a block.
void add_go_mod_names(std::string_view text, DependencyNames& names);

// The image name of each "image:" line of a compose file (its last path part without a tag or
// digest, quotes stripped), in order, repeats kept.
std::vector<std::string> compose_image_names(std::string_view text);

} // namespace zuv::find_skill
