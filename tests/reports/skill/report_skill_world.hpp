#pragma once
// A home folder with the registry's seven agents, detection chosen by the test, and a data
// folder with its created.json guard: the world of the report skill's pass.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "agents/agent.hpp"
#include "agents/agent_registry.hpp"
#include "storage/created/created_files.hpp"
#include "support/agent_environment.hpp"
#include "support/file_text.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::testing_world {

namespace fs = std::filesystem;

class ReportSkillWorld {
public:
    // The registry's agents with the given ids detected.
    std::vector<agents::Agent> agents(const std::vector<std::string>& detected) const {
        std::vector<agents::Agent> all = agents::agent_registry(home.path());
        for (agents::Agent& agent : all) {
            agent.detected = std::ranges::find(detected, agent.id) != detected.end();
        }
        return all;
    }

    fs::path skill_file(const fs::path& folder) const { return folder / "zuv-report" / "SKILL.md"; }

    // Every zuv-report folder under home with its SKILL.md's text and modification time.
    std::map<std::string, std::string> copies() const {
        std::map<std::string, std::string> found;
        for (auto it = fs::recursive_directory_iterator(home.path()); it != fs::end(it); ++it) {
            if (it->path().filename() == "zuv-report" && fs::is_directory(it->path())) {
                const fs::path file = it->path() / "SKILL.md";
                const std::string stamp =
                    fs::exists(file)
                        ? std::to_string(fs::last_write_time(file).time_since_epoch().count())
                        : "none";
                found[fs::relative(it->path(), home.path()).string()] = stamp;
            }
        }
        return found;
    }

    testing::DefaultAgentEnvironment environment;
    // No agent's command on the PATH: detection goes by the folders the test makes.
    testing::TempDir path_folder;
    testing::ScopedEnv path{"PATH", path_folder.path().string()};
    testing::TempDir home;
    testing::TempDir data;
    storage::CreatedFiles created{data.path()};
};

} // namespace zuv::reports::testing_world
