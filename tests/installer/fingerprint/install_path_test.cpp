// Where an install record may point: a skill folder directly in its agent's skills folder
// (Codex's second folder too), an MCP record at its agent's configuration file (OpenCode's two
// names too), never through a link.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "agents/agent_registry.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "json/case_name.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;

// Stands for success in the table, so that a case needs only one expected string. The parentheses
// keep it apart from the error texts.
constexpr char ok[] = "(ok)";
// Error texts are compared whole. The first two mean a path in the wrong place for a skill or a
// configuration; the third is for names refused in themselves, such as "..", even where the folder
// would be right.
constexpr char bad_skill[] = "Geçersiz kurulum yolu.";
constexpr char bad_config[] = "Geçersiz yapılandırma yolu.";
constexpr char unsafe[] = "Güvensiz dosya yolu.";

struct PathCase {
    const char* name;
    const char* agent;
    const char* type;
    std::string path; // below the home folder
    std::string expected;
};

// Holds no parameter, so that the table and the link test can share check(): a TEST_F cannot run
// on a parameterized fixture.
class InstallPaths : public ::testing::Test {
protected:
    testing::DefaultAgentEnvironment environment;
    testing::TempDir home;

    std::string check(const PathCase& c) {
        // The registry is kept in a local variable because `agent` points into it until the check
        // is done.
        const std::vector<agents::Agent> registry = agents::agent_registry(home.path());
        const agents::Agent* agent = nullptr;
        for (const agents::Agent& known : registry) {
            if (known.id == c.agent) {
                agent = &known;
            }
        }
        EXPECT_NE(agent, nullptr);
        // Only agentId, type and path vary; the other fields are filler. The path is joined as
        // text and not normalized, so "x/" and ".." reach the check as they are written in the
        // table.
        storage::Installed record{.id = "id",
                                  .itemId = "item",
                                  .agentId = c.agent,
                                  .name = "n",
                                  .type = c.type,
                                  .at = "t",
                                  .path = (home / c.path).string()};
        auto checked = check_install_path(record, *agent, {home.path(), {}});
        return checked ? ok : checked.error();
    }
};

// Adds the parameter to the plain fixture, which gives TEST_P the same home folder and check().
class InstallPath : public InstallPaths, public ::testing::WithParamInterface<PathCase> {};

TEST_P(InstallPath, IsJudgedByTheRecordsTypeAndAgent) {
    EXPECT_EQ(check(GetParam()), GetParam().expected) << GetParam().name;
}

// None of these paths is created on disk, so an accepted path need not exist. Codex may use two
// skills folders, but each belongs to Codex alone: a Claude record is refused in both. "con.md" is
// refused because Windows reserves CON even with an extension, and "x." because Windows drops a
// trailing dot, so the name would lead to another folder. The byte \xff never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, InstallPath,
    ::testing::Values(
        PathCase{"codex skill in its skills folder", "codex", "skill", ".agents/skills/x", ok},
        PathCase{"codex skill in the skills of its root", "codex", "skill", ".codex/skills/x", ok},
        PathCase{"claude skill", "claude", "skill", ".claude/skills/x", ok},
        PathCase{"claude skill in codex's root", "claude", "skill", ".codex/skills/x", bad_skill},
        PathCase{"another agent's shared folder", "claude", "skill", ".agents/skills/x", bad_skill},
        PathCase{"nested folder", "claude", "skill", ".claude/skills/x/y", bad_skill},
        PathCase{"the skills folder itself", "claude", "skill", ".claude/skills", bad_skill},
        PathCase{"letter case counts", "claude", "skill", ".Claude/skills/x", bad_skill},
        PathCase{"trailing separator", "claude", "skill", ".claude/skills/x/", bad_skill},
        PathCase{"not UTF-8", "claude", "skill", ".claude/skills/\xff", bad_skill},
        PathCase{"dot dot", "claude", "skill", ".claude/skills/..", unsafe},
        PathCase{"device name", "claude", "skill", ".claude/skills/con.md", unsafe},
        PathCase{"trailing dot", "claude", "skill", ".claude/skills/x.", unsafe},
        PathCase{"claude config", "claude", "mcp", ".claude.json", ok},
        PathCase{"claude other file", "claude", "mcp", ".claude/settings.json", bad_config},
        PathCase{"opencode json", "opencode", "mcp", ".config/opencode/opencode.json", ok},
        PathCase{"opencode jsonc", "opencode", "mcp", ".config/opencode/opencode.jsonc", ok},
        PathCase{"opencode other", "opencode", "mcp", ".config/opencode/config.json", bad_config},
        PathCase{"cursor with opencode's name", "cursor", "mcp", ".cursor/opencode.json",
                 bad_config},
        PathCase{"cursor config", "cursor", "mcp", ".cursor/mcp.json", ok},
        PathCase{"any type but skill is an MCP record", "cursor", "other", ".cursor/mcp.json", ok}),
    json::testing::CaseName());

// Both paths are accepted by the table above when no link is there, so the link alone causes the
// refusal. The expected field is left empty because check() does not read it.
TEST_F(InstallPaths, ALinkOnTheWayIsRefused) {
    fs::create_directories(home / "real-skills");
    fs::create_directories(home / ".claude");
    // Here the link is a parent of the target and x does not exist, so checking only the last part
    // of the path would miss it.
    fs::create_directory_symlink(home / "real-skills", home / ".claude" / "skills");
    EXPECT_EQ(check({"linked skills folder", "claude", "skill", ".claude/skills/x", ""}),
              "Sembolik bağlantı içeren hedefe yazılamaz.");
    std::ofstream(home / "real.json") << "{}";
    // Here the last part itself is the link, and it leads to an existing, valid file.
    fs::create_symlink(home / "real.json", home / ".claude.json");
    EXPECT_EQ(check({"linked config", "claude", "mcp", ".claude.json", ""}),
              "Sembolik bağlantı içeren hedefe yazılamaz.");
}

} // namespace
} // namespace zuv::installer
