/*
 * Builds a throwaway home and data folder, loads a workspace from them, runs skill staging there
 * and reads the outcome back from disk. Each stage() call fills a new record but passes on the
 * workspace and created-files list made at construction, so repeated calls share those two. The
 * readers look at the skills folder, created.json and a freshly loaded store, not at the workspace
 * in memory.
 */
#include "installer/staging/staging_world.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "agents/agent_registry.hpp"
#include "installer/staging/stage_skill_files.hpp"

namespace zuv::installer::test {
namespace {

agents::Agent claude_code(const fs::path& home) {
    for (agents::Agent& agent : agents::agent_registry(home)) {
        if (agent.id == "claude") {
            return agent;
        }
    }
    throw std::logic_error("no Claude Code in the registry");
}

storage::Workspace loaded(const fs::path& home, const fs::path& data) {
    fs::create_directories(home);
    auto workspace = storage::load_store(home, data, nullptr);
    if (!workspace) {
        throw std::runtime_error(workspace.error());
    }
    return std::move(*workspace);
}

} // namespace

// Members initialise in declaration order: root_ stands before agent and workspace, so home() and
// data() already work here.
StagingWorld::StagingWorld() : agent(claude_code(home())), workspace(loaded(home(), data())) {}

std::expected<void, std::string> StagingWorld::stage(std::span<const ArchiveFile> files) {
    staged = storage::Installed{.id = "11111111-1111-4111-8111-111111111111",
                                .itemId = "skill:demo",
                                .agentId = agent.id,
                                .name = "Demo skill",
                                .type = "skill",
                                .at = "2026-01-02T03:04:05Z",
                                .path = {}};
    return stage_skill_files(workspace, created, agent, staged, target(), files, revision);
}

std::vector<std::string> StagingWorld::staging_folders() const {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a skills folder that does not exist yet gives an empty range instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(skills(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".zuv-stage-")) {
            found.push_back(name);
        }
    }
    return found;
}

std::vector<std::string> StagingWorld::created_dirs() const {
    const fs::path list = data() / "created.json";
    if (!fs::exists(list)) {
        return {};
    }
    return nlohmann::json::parse(read_file(list)).at("dirs").get<std::vector<std::string>>();
}

storage::Store StagingWorld::stored() const {
    auto afresh = storage::load_store(home(), data(), nullptr);
    // The message is evaluated only when the check fails, so error() is not called on a loaded
    // workspace.
    EXPECT_TRUE(afresh.has_value()) << afresh.error();
    return afresh ? afresh->store : storage::Store{};
}

std::string StagingWorld::read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives empty text, the same as an empty file.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void StagingWorld::write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace zuv::installer::test
