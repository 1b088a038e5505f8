#pragma once
// A home and a data folder for the journal's tests, with the agents' environment variables
// cleared so that the registry's folders follow from the home alone, and the few files and
// records the tests set up: Claude Code's skills folder and configuration file, skill folders
// with their fingerprints, install records, state.json.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/install_records.hpp"
#include "storage/store.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer::test {

namespace fs = std::filesystem;

inline constexpr char record_id[] = "11111111-1111-4111-8111-111111111111";

// What recovery says when the agent's files changed while the operation was interrupted.
inline constexpr char conflict_text[] = "Agent files changed during the interrupted operation. The "
                                        "files and recovery record were preserved.";

// Claude Code's configuration file before and after an MCP entry is added to it.
inline constexpr char config_old[] = R"({"theme": "dark"})";
inline constexpr char config_new[] =
    R"({"theme": "dark", "mcpServers": {"zuv-0123456789abcdef": {}}})";

class JournalWorld {
public:
    JournalWorld();

    fs::path root() const { return root_.path(); }
    fs::path home() const { return root_ / "home"; }
    fs::path data() const { return root_ / "data"; }
    fs::path skills() const { return home() / ".claude" / "skills"; }
    fs::path skill() const { return skills() / "skill"; }
    fs::path config() const { return home() / ".claude.json"; }
    fs::path journal() const { return data() / "pending-agent-change.json"; }
    fs::path disabled() const { return data() / "disabled" / record_id; }

    // SKILL.md with `body` and ref/a.txt.
    static void write_skill(const fs::path& folder, const std::string& body = "abc");
    static void write_file(const fs::path& path, const std::string& text);
    static std::string read_file(const fs::path& path);

    // A record of Claude Code's skill at skill(), whose hash is `folder`'s fingerprint.
    storage::Installed skill_record(const fs::path& folder) const;
    // A record of Claude Code's MCP entry in config().
    storage::Installed mcp_record() const;

    void save_store(const storage::Store& store) const;
    // state.json read afresh.
    storage::Store stored() const;
    // The workspace loaded afresh from the folders.
    storage::Workspace load() const;

private:
    testing::DefaultAgentEnvironment environment_;
    testing::TempDir root_;
};

} // namespace zuv::installer::test
