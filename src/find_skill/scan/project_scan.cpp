/*
 * Runs the manifest readers over one folder, gathering the names of five manifests into one set
 * that is mapped to needs at the end. Compose files skip that set: their images become needs one
 * at a time. The joined list, repeats included, is passed to normalize_needs, whose result is
 * returned.
 */
#include "find_skill/scan/project_scan.hpp"

#include <optional>
#include <string>

#include "find_skill/limited_text.hpp"
#include "find_skill/needs/normalize_need.hpp"
#include "find_skill/scan/dependency_needs.hpp"
#include "find_skill/scan/manifest_readers.hpp"

namespace zuv::find_skill {

std::vector<Need> scan_project_dependencies(const std::filesystem::path& folder) {
    const auto read = [&](const char* name) {
        return read_text_limited(folder / name, manifest_limit);
    };
    DependencyNames names;
    if (const auto text = read("package.json")) {
        add_package_json_names(*text, names);
    }
    if (const auto text = read("requirements.txt")) {
        add_requirements_names(*text, names);
    }
    if (const auto document = read_toml_limited(folder, "pyproject.toml")) {
        add_pyproject_names(*document, names);
    }
    if (const auto document = read_toml_limited(folder, "Cargo.toml")) {
        add_cargo_names(*document, names);
    }
    if (const auto text = read("go.mod")) {
        add_go_mod_names(*text, names);
    }

    std::vector<Need> needs;
    // All four names are tried, so a folder with two compose files contributes the images of both.
    for (const char* name :
         {"compose.yaml", "compose.yml", "docker-compose.yaml", "docker-compose.yml"}) {
        const auto text = read(name);
        if (!text) {
            continue;
        }
        for (const std::string& image : compose_image_names(*text)) {
            if (const auto need = compose_image_need(image)) {
                needs.push_back(Need{.q = std::string(*need), .why = {}, .type = "mcp"});
            }
        }
    }
    // Has to come after the compose loop, which keeps compose needs at the front of the list.
    append_dependency_needs(names, needs);
    return normalize_needs(needs);
}

} // namespace zuv::find_skill
