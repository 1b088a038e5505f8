/*
 * Works out the folder for a new skill and refuses it when a link is in the way or the name is
 * taken; it only looks, and creates nothing.
 */
#include "installer/recipes/skill_target.hpp"

#include <system_error>

#include "installer/recipes/recipe_rules.hpp"

namespace zuv::installer {
namespace {

// symlink_status does not follow a link, so a dangling link also counts as taken.
bool something_there(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return !error && std::filesystem::exists(status);
}

} // namespace

std::expected<std::filesystem::path, std::string>
skill_target_folder(const agents::Agent& agent, std::string_view name,
                    const storage::TrustedBases& bases) {
    const std::filesystem::path target = agent.skills / std::string(name);
    if (auto refused = storage::refuse_linked_target(target, bases); !refused) {
        return std::unexpected(refused.error());
    }
    if (something_there(target)) {
        return std::unexpected(std::string(skill_exists_text));
    }
    // This second place is only looked at; the folder returned still lies under agent.skills.
    if (agent.id == "codex" && something_there(agent.root / "skills" / std::string(name))) {
        return std::unexpected(std::string(skill_exists_text));
    }
    return target;
}

} // namespace zuv::installer
