// One agent's health: the skills folder and its write test (made with an injected probe where a
// folder must read as read-only: tests run as root), the configuration's states, the listed
// records and the overall verdict.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "find_skill/health/check_agent_health.hpp"
#include "find_skill/health/config_state.hpp"
#include "find_skill/health/probe_writable.hpp"
#include "find_skill/health/record_health.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// Only describes an agent; nothing is created on disk, so each test decides which of the paths
// exist. The configuration is settings.json for every format, TOML included, since the format
// field and not the file's ending selects the parser.
agents::Agent agent_in(const fs::path& root, bool detected,
                       agents::AgentFormat format = agents::AgentFormat::json) {
    return agents::Agent{.id = "claude",
                         .name = "Claude Code",
                         .command = "claude",
                         .root = root,
                         .skills = root / "skills",
                         .config = root / "settings.json",
                         .format = format,
                         .detected = detected,
                         .evidence = detected ? "Yapılandırma bulundu" : "Bulunamadı",
                         .binary = std::nullopt};
}

// A probe that answers `writable` and remembers where it was asked.
struct RecordedProbe {
    bool writable = true;
    // Stays empty if the write test was never made, which is how a test tells "not asked" from
    // "asked and answered".
    std::vector<fs::path> asked{};
    // The returned probe keeps a pointer to this object, so the object must outlive the checks and
    // stay where it is.
    HealthChecks checks() {
        return {.probe =
                    [this](const fs::path& folder) {
                        asked.push_back(folder);
                        return writable;
                    },
                .reportSkill = report_skill_not_checked};
    }
};

// Searches every level below the folder and stops at the first name with the probe's prefix, so a
// probe left in a subfolder is found too.
bool probe_left_in(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(probe_prefix)) {
            return true;
        }
    }
    return false;
}

// An agent that isn't installed is no fault: nothing exists, nothing is tested, and the verdict is
// still good.
TEST(AgentHealth, NotDetectedWithNothingIsOkAndUntested) {
    testing::TempDir home;
    RecordedProbe probe;
    const AgentHealth health =
        check_agent_health(agent_in(home / ".claude", false), {}, home.path(), probe.checks());
    EXPECT_FALSE(health.skillsDirExists);
    // Empty rather than false: "not tested" must stay distinct from "tested and read-only".
    EXPECT_EQ(health.skillsDirWritable, std::nullopt);
    EXPECT_EQ(health.configStatus, config_missing);
    EXPECT_EQ(health.configError, std::nullopt);
    EXPECT_EQ(health.mcpServers, 0U);
    EXPECT_TRUE(health.records.empty());
    EXPECT_TRUE(health.ok);
    EXPECT_TRUE(probe.asked.empty());
    // A missing report skill does not lower the verdict, which was true above.
    EXPECT_EQ(health.reportSkill, ReportSkillState::missing);
}

// If the skills folder doesn't exist, the test is made in the nearest folder above it that does:
// first the agent's root, then the home folder.
TEST(AgentHealth, WriteTestRunsWhereTheSkillsFolderWouldBeCreated) {
    struct Case {
        const char* name;
        const char* existing; // below the home folder
        // An empty string stands for the home folder itself.
        const char* probed;
    };
    const std::vector<Case> cases = {
        {"skills folder present", "agent/skills", "agent/skills"},
        {"only the root folder", "agent", "agent"},
        {"nothing of the agent", "", ""},
        {"a file named like the skills folder", "agent", "agent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir home;
        fs::create_directories(home / c.existing);
        // The case is recognised by the start of its name, so renaming it would silently drop the
        // file it needs.
        if (std::string(c.name).starts_with("a file")) {
            write_file(home / "agent" / "skills", "not a folder");
        }
        RecordedProbe probe;
        const AgentHealth health =
            check_agent_health(agent_in(home / "agent", true), {}, home.path(), probe.checks());
        ASSERT_EQ(probe.asked.size(), 1U);
        // Appending an empty path would add a trailing slash, and the result would not compare
        // equal to the home folder.
        const fs::path expected = *c.probed == '\0' ? home.path() : home / c.probed;
        EXPECT_EQ(probe.asked[0], expected);
        // True only for a real directory; in the last case the name exists but is a plain file,
        // and the probe moves up to the root.
        EXPECT_EQ(health.skillsDirExists, std::string(c.probed) == "agent/skills");
        EXPECT_EQ(health.skillsDirWritable, true);
    }
}

// Passes no checks, so the default probe writes to the disk for real.
TEST(AgentHealth, TheRealProbeLeavesNothingBehind) {
    testing::TempDir home;
    fs::create_directories(home / "agent");
    const AgentHealth health = check_agent_health(agent_in(home / "agent", true), {}, home.path());
    EXPECT_EQ(health.skillsDirWritable, true);
    EXPECT_FALSE(health.skillsDirExists);
    // Testing the place where the folder would go must not create it.
    EXPECT_FALSE(fs::exists(home / "agent" / "skills"));
    EXPECT_FALSE(probe_left_in(home.path()));
}

// The same read-only answer counts against a detected agent and not against one that isn't
// detected.
TEST(AgentHealth, ReadOnlySkillsFolderIsNotOk) {
    testing::TempDir home;
    fs::create_directories(home / "agent" / "skills");
    RecordedProbe probe{.writable = false};
    const AgentHealth health =
        check_agent_health(agent_in(home / "agent", true), {}, home.path(), probe.checks());
    EXPECT_EQ(health.skillsDirWritable, false);
    EXPECT_FALSE(health.ok);
    // Not detected: the same folder does not count.
    RecordedProbe other{.writable = false};
    EXPECT_TRUE(
        check_agent_health(agent_in(home / "agent", false), {}, home.path(), other.checks()).ok);
}

// Runs each form of the configuration file through the check and compares the status, the error,
// the number of servers and the verdict.
TEST(AgentHealth, ConfigurationStates) {
    using agents::AgentFormat;
    struct Case {
        const char* name;
        AgentFormat format;
        // Gets the path before even its parent folder exists, and creates whatever the case needs.
        std::function<void(const fs::path& config)> make;
        const char* status;
        // Only the start is compared, because the rest may be a parser's own wording. Empty means
        // that no error may be reported.
        std::optional<std::string> error; // checked from its start
        std::uint64_t servers;
    };
    // An empty file counts as a good configuration without servers, unlike a missing one, which
    // has a status of its own. A byte-order mark is an error in plain JSON. The parser's name
    // opens the message, as in "JSON: " or "TOML: ".
    const std::vector<Case> cases = {
        {"missing", AgentFormat::json, [](const fs::path&) {}, config_missing, {}, 0},
        {"a folder", AgentFormat::json, [](const fs::path& p) { fs::create_directories(p); },
         config_invalid, "Is a directory", 0},
        {"a FIFO", AgentFormat::json,
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // Opening a FIFO for reading normally blocks until a writer appears. Nothing writes
             // here, so the check has to refuse it without waiting or the test would hang.
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         config_invalid, "Invalid argument", 0},
        {"empty",
         AgentFormat::json,
         [](const fs::path& p) { write_file(p, ""); },
         config_ok,
         {},
         0},
        {"an array", AgentFormat::json, [](const fs::path& p) { write_file(p, "[]"); },
         config_invalid, "The configuration is not an object.", 0},
        {"a byte-order mark before plain JSON", AgentFormat::json,
         [](const fs::path& p) { write_file(p, "\xEF\xBB\xBF{}"); }, config_invalid, "JSON: ", 0},
        {"not UTF-8", AgentFormat::json,
         [](const fs::path& p) { write_file(p, "{\"a\": \"\xFF\"}"); }, config_invalid,
         config_not_utf8_text, 0},
        {"past 64 MiB, read whole as the installer reads it",
         AgentFormat::json,
         [](const fs::path& p) {
             std::string text = R"({"mcpServers": {"a": {}}})";
             // One byte past 64 MiB, that is 67108865 bytes. The filling is spaces after the
             // closing brace, so the text stays valid and the server is still counted.
             text.resize(std::size_t{64} * 1024 * 1024 + 1, ' ');
             write_file(p, text);
         },
         config_ok,
         {},
         1},
        {"a link to a configuration",
         AgentFormat::cursor,
         [](const fs::path& p) {
             write_file(p.parent_path() / "real.json", R"({"mcpServers": {"a": {}, "b": {}}})");
             // The link is followed, so both servers of the real file are counted.
             fs::create_symlink(p.parent_path() / "real.json", p);
         },
         config_ok,
         {},
         2},
        {"OpenCode counts servers and the rest of mcp",
         AgentFormat::opencode,
         [](const fs::path& p) {
             // The comment and the trailing comma are accepted in this format. The count is 3: a
             // and b inside "servers", plus c beside it; "servers" itself is not counted.
             write_file(p,
                        "// comment\n{\"mcp\": {\"servers\": {\"a\": {}, \"b\": {}}, \"c\": {},}}");
         },
         config_ok,
         {},
         3},
        {"Codex",
         AgentFormat::toml,
         [](const fs::path& p) { write_file(p, "[mcp_servers.a]\ncommand = \"x\"\n"); },
         config_ok,
         {},
         1},
        {"Codex, broken", AgentFormat::toml, [](const fs::path& p) { write_file(p, "[[["); },
         config_invalid, "TOML: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir home;
        agents::Agent agent = agent_in(home / "agent", true, c.format);
        c.make(agent.config);
        RecordedProbe probe;
        const AgentHealth health = check_agent_health(agent, {}, home.path(), probe.checks());
        EXPECT_EQ(health.configStatus, c.status);
        // Must hold before the message is read below, since configError may be empty.
        ASSERT_EQ(health.configError.has_value(), c.error.has_value());
        if (c.error) {
            EXPECT_TRUE(health.configError->starts_with(*c.error)) << *health.configError;
        }
        EXPECT_EQ(health.mcpServers, c.servers);
        // The probe answers "writable" and there are no records, so the configuration alone
        // decides. Only an invalid one spoils the verdict; a missing one does not.
        EXPECT_EQ(health.ok, std::string(c.status) != config_invalid);
    }
}

// Follows the records through the check: those of other agents and the disabled ones are dropped,
// the rest keep their order, and a missing one spoils the verdict.
TEST(AgentHealth, ListsEnabledRecordsOfTheAgentInOrder) {
    testing::TempDir home;
    const agents::Agent agent = agent_in(home / "agent", true);
    fs::create_directories(agent.skills);
    write_file(agent.skills / "kept" / "SKILL.md", "# Kept\n");
    // Only "kept" exists on disk. The records of the other agent and the disabled one point to
    // missing paths too, so counting either by mistake would show up as one more missing record.
    const std::vector<storage::Installed> installed = {
        {.id = "a",
         .itemId = "i-a",
         .agentId = "claude",
         .name = "Gone",
         .type = "skill",
         .at = "t",
         .path = (agent.skills / "gone").string()},
        {.id = "b",
         .itemId = "i-b",
         .agentId = "codex",
         .name = "Other agent",
         .type = "skill",
         .at = "t",
         .path = "/nowhere"},
        {.id = "c",
         .itemId = "i-c",
         .agentId = "claude",
         .name = "Off",
         .type = "skill",
         .at = "t",
         .path = (agent.skills / "off").string(),
         .disabled = true},
        {.id = "d",
         .itemId = "i-d",
         .agentId = "claude",
         .name = "Kept",
         .type = "skill",
         .at = "t",
         .path = (agent.skills / "kept").string()},
    };
    RecordedProbe probe;
    const AgentHealth health = check_agent_health(agent, installed, home.path(), probe.checks());
    ASSERT_EQ(health.records.size(), 2U);
    EXPECT_EQ(health.records[0].id, "a");
    EXPECT_EQ(health.records[0].status, record_missing);
    EXPECT_EQ(health.records[1].id, "d");
    EXPECT_EQ(health.records[1].status, record_ok);
    EXPECT_FALSE(health.ok);

    // Without the missing one the agent is fine: the disabled record does not count.
    const AgentHealth without = check_agent_health(
        agent, std::vector<storage::Installed>(installed.begin() + 1, installed.end()), home.path(),
        probe.checks());
    // Leaving out the first record removes the only fault that counted, although the disabled
    // record's folder is still missing.
    EXPECT_TRUE(without.ok);
    EXPECT_EQ(without.configStatus, config_missing);

    // Not detected: records are still listed, the verdict stays true.
    agents::Agent absent = agent;
    // Changes a copy, so the disk and the records are the same as before and only detection
    // differs.
    absent.detected = false;
    const AgentHealth undetected =
        check_agent_health(absent, installed, home.path(), probe.checks());
    EXPECT_EQ(undetected.records.size(), 2U);
    EXPECT_TRUE(undetected.ok);
}

// A name already in use says nothing about write access, so the probe asks for another one, up to
// a fixed number of attempts.
TEST(ProbeWritable, RetriesTakenNamesAtMostSixteenTimes) {
    testing::TempDir folder;
    write_file(folder / ".zuv-probe-taken", "keep");
    int calls = 0;
    const auto taken_then_free = [&] {
        // The first three calls give the taken name and the fourth a free one, so success needs
        // exactly four calls.
        return ++calls < 4 ? std::string(".zuv-probe-taken") : std::string(".zuv-probe-free01");
    };
    EXPECT_TRUE(probe_writable(folder.path(), taken_then_free));
    EXPECT_EQ(calls, 4);
    // The probe file is removed again after a successful test.
    EXPECT_FALSE(fs::exists(folder / ".zuv-probe-free01"));

    calls = 0;
    // Here each name is taken. The probe gives up and answers false although the folder can be
    // written to.
    EXPECT_FALSE(probe_writable(folder.path(), [&] {
        ++calls;
        return std::string(".zuv-probe-taken");
    }));
    EXPECT_EQ(calls, probe_name_attempts);
    // A taken name is never opened: the file keeps its content.
    EXPECT_EQ(read_file(folder / ".zuv-probe-taken"), "keep");
}

// Guards against creating a file elsewhere through a link planted under the probe's name.
TEST(ProbeWritable, ALinkNamedLikeTheProbeIsNotFollowed) {
    testing::TempDir folder;
    // The link's target doesn't exist, so a plain create through the link would make it. An
    // exclusive create fails on the link itself.
    fs::create_symlink(folder / "target", folder / ".zuv-probe-linked");
    int calls = 0;
    EXPECT_TRUE(probe_writable(folder.path(), [&] {
        return ++calls == 1 ? std::string(".zuv-probe-linked") : std::string(".zuv-probe-other1");
    }));
    EXPECT_FALSE(fs::exists(folder / "target"));
    // Two calls: the link counted as a taken name and the second name was used.
    EXPECT_EQ(calls, 2);
}

// Covers the default name source: a missing folder is simply not writable, and a good one is left
// empty.
TEST(ProbeWritable, MissingFolderAndRandomNames) {
    testing::TempDir folder;
    EXPECT_FALSE(probe_writable(folder / "missing"));
    EXPECT_TRUE(probe_writable(folder.path()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    const std::string name = random_probe_name();
    // The prefix plus six characters. It ends the test if wrong, since the loop below cuts the
    // name after the prefix.
    ASSERT_EQ(name.size(), std::string(probe_prefix).size() + 6);
    EXPECT_TRUE(name.starts_with(probe_prefix));
    for (const char c : name.substr(std::string(probe_prefix).size())) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
    }
}

} // namespace
} // namespace zuv::find_skill
