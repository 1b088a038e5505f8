#pragma once
// A home and a data folder for the staging tests, with Claude Code as the agent (its skills
// folder not made yet) and the workspace loaded from them.

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "agents/agent.hpp"
#include "installer/archive/archive_file.hpp"
#include "storage/created/created_files.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer::test {

namespace fs = std::filesystem;

inline constexpr char revision[] = "0123456789abcdef0123456789abcdef01234567";

class StagingWorld {
public:
    StagingWorld();

    fs::path home() const { return root_ / "home"; }
    fs::path data() const { return root_ / "data"; }
    fs::path skills() const { return agent.skills; }
    fs::path target() const { return skills() / "demo"; }

    // stage_skill_files of the files into target(), with a fresh record; the record as
    // staging left it in `staged`.
    std::expected<void, std::string> stage(std::span<const ArchiveFile> files);

    // The folders named ".zuv-stage-…" in the skills folder.
    std::vector<std::string> staging_folders() const;
    // The `dirs` of created.json, none listed when there is no list.
    std::vector<std::string> created_dirs() const;
    // state.json read afresh.
    storage::Store stored() const;

    static std::string read_file(const fs::path& path);
    static void write_file(const fs::path& path, const std::string& text);

private:
    testing::DefaultAgentEnvironment environment_;
    testing::TempDir root_;

public:
    agents::Agent agent;
    storage::Workspace workspace;
    storage::CreatedFiles created{data()};
    storage::Installed staged;
};

} // namespace zuv::installer::test
