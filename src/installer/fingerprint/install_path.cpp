/*
 * Decides whether an install record's path is a place where the given agent keeps its skills or
 * its configuration. The record's type picks one of two checks, which compare the path with the
 * agent's own folders and files. A path that passes then goes through the check for linked
 * targets, and the first error found is what the caller gets.
 */
#include "installer/fingerprint/install_path.hpp"

#include <filesystem>

#include "storage/created/same_path.hpp"
#include "storage/relative_path.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::installer {
namespace {

constexpr char invalid_install_path_text[] = "Geçersiz kurulum yolu.";
constexpr char invalid_config_path_text[] = "Geçersiz yapılandırma yolu.";

std::expected<void, std::string> check_skill_folder(const std::filesystem::path& path,
                                                    const agents::Agent& agent) {
    const std::string name = path.filename().native();
    // A path that ends in a slash has an empty filename() and is refused here.
    if (name.empty() || !text::is_well_formed_utf8(name)) {
        return std::unexpected(std::string(invalid_install_path_text));
    }
    if (auto valid = storage::validate_relative_path(name); !valid) {
        return valid;
    }
    // A bare name such as `foo` has no folder to compare.
    if (!path.has_parent_path()) {
        return std::unexpected(std::string(invalid_install_path_text));
    }
    const std::filesystem::path parent = path.parent_path();
    // The skill must sit directly in the skills folder, not deeper; for codex, `skills` under its
    // root counts too.
    const bool in_skills =
        storage::same_path(parent, agent.skills) ||
        (agent.id == "codex" && storage::same_path(parent, agent.root / "skills"));
    if (!in_skills) {
        return std::unexpected(std::string(invalid_install_path_text));
    }
    return {};
}

std::expected<void, std::string> check_config_file(const std::filesystem::path& path,
                                                   const agents::Agent& agent) {
    // For opencode both file names under its root are accepted, whichever of them `config` names.
    const bool is_config =
        storage::same_path(path, agent.config) ||
        (agent.id == "opencode" && (storage::same_path(path, agent.root / "opencode.json") ||
                                    storage::same_path(path, agent.root / "opencode.jsonc")));
    if (!is_config) {
        return std::unexpected(std::string(invalid_config_path_text));
    }
    return {};
}

} // namespace

std::expected<void, std::string> check_install_path(const storage::Installed& record,
                                                    const agents::Agent& agent,
                                                    const storage::TrustedBases& bases) {
    const std::filesystem::path path(record.path);
    // Every type other than "skill" is checked as a configuration file.
    auto checked =
        record.type == "skill" ? check_skill_folder(path, agent) : check_config_file(path, agent);
    if (!checked) {
        return checked;
    }
    return storage::refuse_linked_target(path, bases);
}

} // namespace zuv::installer
