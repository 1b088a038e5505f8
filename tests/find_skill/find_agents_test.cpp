// Which agents Find Skill offers, judged from fake agent command lines on a PATH of their own:
// through the program's dispatcher, and the probe of one agent on its own.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "find_skill/agent_cli/agent_probe.hpp"
#include "find_skill/agent_cli/cli_agents.hpp"
#include "find_skill/agent_cli/find_agents.hpp"
#include "find_skill/agent_cli/help_probe.hpp"
#include "find_skill/fake_agent_cli.hpp"
#include "platform/failpoints.hpp"
#include "support/process_ends.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

// Members in the order the answer writes them.
using nlohmann::ordered_json;

// Help texts that list every flag each agent needs, in the layouts agents print them.
constexpr const char* claude_ready = "0:Usage: claude [options]\n"
                                     "  -p, --print\n"
                                     "  --output-format=<text|json>\n"
                                     "  [--permission-mode <mode>]\n"
                                     "  --allowedTools, --tools <list>\n"
                                     "  --disallowedTools <list>\n"
                                     "  -c, --continue";
// The fake takes the part before the first colon as its exit code and prints the rest. No resume
// flags stand here, because codex is asked for those in a second run, "exec resume --help".
constexpr const char* codex_exec_ready = "0:Usage: codex exec [--sandbox <mode>] "
                                         "[--skip-git-repo-check]";
// Has no exit code in front, so that a test can put "0:" or "1:" before the same flags and change
// nothing but the outcome of the run.
constexpr const char* gemini_flags = "-p|--prompt --output-format (text|json) --approval-mode "
                                     "--resume [--sandbox]";
constexpr const char* cursor_ready = "0:-p --mode <ask|plan> --output-format --continue";
// Lists --continue, as cline's text below does, yet both agents are expected with resume false:
// the flag alone does not make an agent resumable.
constexpr const char* droid_ready = "0:Usage: droid exec -o <format> <--cwd> --continue";
constexpr const char* cline_ready = "0:--plan --json --auto-approve <bool> --cwd --continue";

// The keys must be written in this order, since the tests compare the dumped text and ordered_json
// keeps the order of insertion.
ordered_json entry(const char* id, const char* name, bool ready, bool resume, bool installed) {
    return ordered_json{
        {"id", id}, {"name", name}, {"ready", ready}, {"resume", resume}, {"installed", installed}};
}

// Every entry false: the fifteen agents as an empty PATH leaves them.
ordered_json nothing_found() {
    // The tests overwrite entries by index (0 is claude, 3 cursor, 13 kiro), so an agent added or
    // moved here shifts the indexes they use.
    return ordered_json::array({
        entry("claude", "Claude Code", false, false, false),
        entry("codex", "Codex", false, false, false),
        entry("gemini", "Gemini CLI", false, false, false),
        entry("cursor", "Cursor Agent", false, false, false),
        entry("qwen", "Qwen Code", false, false, false),
        entry("droid", "Droid", false, false, false),
        entry("cline", "Cline", false, false, false),
        entry("opencode", "OpenCode", false, false, false),
        entry("antigravity", "Antigravity", false, false, false),
        entry("goose", "Goose", false, false, false),
        entry("amp", "Amp", false, false, false),
        entry("kimi", "Kimi Code", false, false, false),
        entry("copilot", "GitHub Copilot", false, false, false),
        entry("kiro", "Kiro", false, false, false),
        entry("augment", "Augment", false, false, false),
    });
}

// Keeps the order of the list, so one comparison checks both which agents are there and how they
// are sorted.
std::vector<std::string> ids(const std::vector<FindAgent>& agents) {
    std::vector<std::string> found;
    for (const FindAgent& agent : agents) {
        found.push_back(agent.id);
    }
    return found;
}

// Throws for an id without a row, so a mistyped id fails the test at once instead of probing some
// other agent.
const CliAgentSpec& cli_row(std::string_view id) {
    for (const CliAgentSpec& row : cli_agents()) {
        if (row.id == id) {
            return row;
        }
    }
    throw std::logic_error("no such agent");
}

// The fakes' folder is the whole PATH while a test runs, so agents installed on the test machine
// cannot change a result. A test installs its fakes first and then probes, because the fakes read
// their behaviour from the environment when they run.
class FindAgents : public ::testing::Test {
protected:
    // The find_agents command through the program's dispatcher.
    shell::Answer call_find_agents() {
        app::HeadlessApp app;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this method
        // has to return an answer.
        EXPECT_TRUE(app.setup({.home = home.path(), .data_dir = data.path()}));
        return app.call("find_agents");
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    zuv::testing::FakeAgentClis clis;
};

// Gives the installed agents different outcomes in a single call and compares the whole answer, so
// a bad probe of one agent must not disturb the entries of the others.
TEST_F(FindAgents, TheCommandJudgesEveryAgentFromItsHelpAndPath) {
    clis.install("claude", claude_ready);
    // codex is ready, but its resume help fails.
    clis.install("codex", codex_exec_ready);
    clis.set_resume_help("codex", "2:error: unexpected argument 'resume'");
    // gemini prints every flag but exits with 1.
    clis.install("gemini", std::string("1:") + gemini_flags);
    // cursor's first name lacks --mode; the second is ready.
    clis.install("cursor-agent", "0:-p --output-format --continue");
    // The search goes on to this name because the first one, though installed and exiting with 0,
    // was not ready.
    clis.install("agent", cursor_ready);
    // qwen's help never ends.
    clis.install("qwen", "sleep");
    clis.install("droid", droid_ready);
    clis.install("cline", cline_ready);
    // Installed without a behaviour, as kiro-cli is below: a run would exit with 127, but being
    // found on the PATH is enough for installed to be true.
    clis.install("opencode");
    clis.install("kiro-cli");

    const shell::Answer answer = call_find_agents();
    ASSERT_TRUE(answer.ok) << answer.text;

    // Starts from the all-false list, so agents that were not installed, such as goose and amp,
    // must still be in the answer.
    ordered_json expected = nothing_found();
    expected[0] = entry("claude", "Claude Code", true, true, true);
    expected[1] = entry("codex", "Codex", true, false, true);
    expected[2] = entry("gemini", "Gemini CLI", false, false, true);
    expected[3] = entry("cursor", "Cursor Agent", true, true, true);
    // The probe has to give up on a help that sleeps, and the agent then counts as installed but
    // not ready.
    expected[4] = entry("qwen", "Qwen Code", false, false, true);
    expected[5] = entry("droid", "Droid", true, false, true);
    expected[6] = entry("cline", "Cline", true, false, true);
    expected[7] = entry("opencode", "OpenCode", false, false, true);
    expected[13] = entry("kiro", "Kiro", false, false, true);
    // Compares text and not parsed JSON, so the order of the members counts too.
    EXPECT_EQ(answer.text, expected.dump());

    // The help probes run in the home folder with the subcommand before "--help"; the PATH
    // agents are only looked up.
    const std::string at = home.path().string();
    EXPECT_EQ(clis.calls("claude"), std::vector<std::string>{at + " --help"});
    // The resume help is asked for after the main help, and each is run once.
    EXPECT_EQ(clis.calls("codex"),
              (std::vector<std::string>{at + " exec --help", at + " exec resume --help"}));
    EXPECT_EQ(clis.calls("droid"), std::vector<std::string>{at + " exec --help"});
    EXPECT_EQ(clis.calls("cursor-agent"), std::vector<std::string>{at + " --help"});
    EXPECT_EQ(clis.calls("agent"), std::vector<std::string>{at + " --help"});
    // A fake that never ran has no calls file, and calls() then gives an empty list.
    EXPECT_TRUE(clis.calls("opencode").empty());
}

// The sleeper keeps the output pipes open for 1000 seconds after the help itself has exited, so a
// probe that waited for the end of the output would hang or give up. The agent must still come out
// ready.
TEST_F(FindAgents, AHelpThatLeavesADaemonBehindIsJudgedByItsOwnText) {
    clis.install("claude", claude_ready);
    clis.leave_sleepers();
    const shell::Answer answer = call_find_agents();
    ASSERT_TRUE(answer.ok) << answer.text;
    ordered_json expected = nothing_found();
    expected[0] = entry("claude", "Claude Code", true, true, true);
    EXPECT_EQ(answer.text, expected.dump());
    // The fake waits until the sleeper's pid file has content before it prints its help, so the
    // pid is there to be read once the answer has come.
    const std::vector<int> left = clis.sleeper_pids();
    // One sleeper means one run: claude's resume is judged from the same help text, without a
    // second probe.
    EXPECT_EQ(left.size(), 1U);
    zuv::testing::expect_processes_end(left);
}

// An agent that is not found keeps its place in the list with every flag false; it is not left
// out.
TEST_F(FindAgents, NoAgentOnPathGivesFifteenEntriesAllFalse) {
    EXPECT_EQ(call_find_agents().text, nothing_found().dump());
}

// Both fakes would count as installed in a normal run, and claude as ready too, so flags that are
// all false show that the PATH was not searched.
TEST_F(FindAgents, DiagnosticsModeLooksNothingUpAndStartsNothing) {
    clis.install("claude", claude_ready);
    clis.install("opencode");
    const std::vector<FindAgent> agents = list_find_agents(home.path(), true);
    EXPECT_EQ(agents.size(), 15U);
    for (const FindAgent& agent : agents) {
        EXPECT_FALSE(agent.ready || agent.resume || agent.installed) << agent.id;
    }
    // Checked for claude because its help would be run in normal mode, whereas opencode is only
    // looked up and would have no calls either way.
    EXPECT_TRUE(clis.calls("claude").empty());
}

#ifdef ZUV_TEST_HOOKS
// gemini is not installed here, which alone would leave an all-false entry. The armed failure is
// what removes the entry, so fourteen ids remain in their usual order.
TEST_F(FindAgents, AProbeThatFailsUnexpectedlyLeavesOnlyItsAgentOut) {
    platform::reset_failpoints();
    platform::arm_failpoint("find_agents.probe.gemini", platform::FailpointEffect::fail);
    clis.install("claude", claude_ready);
    const std::vector<FindAgent> agents = list_find_agents(home.path(), false);
    // Disarmed before the checks, so the failpoint does not stay armed for later tests in the same
    // process.
    platform::reset_failpoints();
    EXPECT_EQ(ids(agents), (std::vector<std::string>{"claude", "codex", "cursor", "qwen", "droid",
                                                     "cline", "opencode", "antigravity", "goose",
                                                     "amp", "kimi", "copilot", "kiro", "augment"}));
    EXPECT_TRUE(agents.front().ready);
}
#endif

// Resuming needs both --last and --sandbox in the resume help and an exit code of 0: the third
// case lists both flags but exits with 1 and is refused.
TEST_F(FindAgents, CodexResumesOnlyWhenItsResumeHelpListsBothFlags) {
    struct Case {
        const char* resume_help;
        bool resume;
    };
    const std::vector<Case> cases = {
        {"0:Usage: codex exec resume [--last] [--sandbox <mode>]", true},
        {"0:Usage: codex exec resume [--last]", false},
        {"1:Usage: codex exec resume [--last] [--sandbox <mode>]", false},
    };
    clis.install("codex", codex_exec_ready);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resume_help);
        clis.set_resume_help("codex", c.resume_help);
        const CliProbe probe = probe_agent_cli(home.path(), cli_row("codex"));
        // The agent stays launchable in all three cases, since a failed resume help takes away
        // resume and nothing else.
        ASSERT_TRUE(probe.launch);
        EXPECT_EQ(probe.resume, c.resume);
    }
}

// Both names would pass, so the empty call list of "agent" shows that the search stops at the
// first ready one and starts no further process.
TEST_F(FindAgents, AReadyFirstNameEndsTheSearch) {
    clis.install("cursor-agent", cursor_ready);
    clis.install("agent", cursor_ready);
    const CliProbe probe = probe_agent_cli(home.path(), cli_row("cursor"));
    ASSERT_TRUE(probe.launch);
    EXPECT_EQ(probe.launch->program, clis.bin() / "cursor-agent");
    // The fake is a shell script, but it is started directly as the program, so no separate script
    // is given.
    EXPECT_FALSE(probe.launch->script);
    EXPECT_TRUE(clis.calls("agent").empty());
}

TEST_F(FindAgents, HelpTextIsStandardOutputALineFeedAndStandardError) {
    // "-p" ends standard output without a line feed; the rest of the flags come on standard
    // error.
    clis.install("gemini", "0:Usage: gemini -p");
    clis.set_standard_error("gemini", "--output-format --approval-mode");
    // Passes only if both streams are searched, because -p is on standard output and the other two
    // flags are on standard error.
    EXPECT_TRUE(probe_agent_cli(home.path(), cli_row("gemini")).launch);
    const auto help = probe_help_text({.program = clis.bin() / "gemini", .script = std::nullopt},
                                      home.path(), {});
    ASSERT_TRUE(help);
    // The fake ends each stream with a line feed of its own. The first "\n" is that of standard
    // output, the second is the one put between the streams, and the last closes standard error.
    EXPECT_EQ(*help, "Usage: gemini -p\n\n--output-format --approval-mode\n");
}

TEST_F(FindAgents, TheSandboxFindingComesFromTheMainHelp) {
    struct Case {
        std::string help;
        bool sandbox;
    };
    // "[--sandbox]" counts as the flag, while "--sandboxed" is another word and does not. The
    // agent is launchable either way, so the sandbox flag is a finding and no condition for being
    // ready.
    const std::vector<Case> cases = {
        {std::string("0:") + gemini_flags, true},
        {"0:-p --output-format --approval-mode --sandboxed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        // Installing again replaces the behaviour set in the round before.
        clis.install("gemini", c.help);
        const CliProbe probe = probe_agent_cli(home.path(), cli_row("gemini"));
        ASSERT_TRUE(probe.launch);
        EXPECT_EQ(probe.sandbox, c.sandbox);
    }
}

TEST(HelpListsFlag, FlagsArePiecesBetweenWhiteSpaceAndPunctuation) {
    struct Case {
        const char* text;
        const char* flag;
        bool listed;
    };
    // White space, including the Unicode em space and no-break space, and the characters = [ ] , <
    // > ( ) | separate pieces, and a piece must equal the flag exactly, case included. A full stop
    // does not separate, so "--tools." is no match for "--tools". As "=" splits the text, "--a=b"
    // becomes "--a" and "b", and a flag that itself contains "=" is not found. An empty flag is
    // not listed in any text.
    const std::vector<Case> cases = {
        {"--output-format=json", "--output-format", true},
        {"usage: [--sandbox]", "--sandbox", true},
        {"-p, --print", "-p", true},
        {"<--cwd>", "--cwd", true},
        {"(--json|--yaml)", "--yaml", true},
        {"\u2003--plan\u00A0now", "--plan", true},
        {"see --tools.", "--tools", false},
        {"--sandboxed", "--sandbox", false},
        {"x--plan", "--plan", false},
        {"--Sandbox", "--sandbox", false},
        {"--mode--mode", "--mode", false},
        {"--a=b", "--a=b", false},
        {"anything", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.flag);
        EXPECT_EQ(help_lists_flag(c.text, c.flag), c.listed);
    }
}

TEST(AgentSkillsSubdir, AgentsWithAFolderOfTheirOwnAndTheSharedOne) {
    // codex and cursor share .agents/skills, which is also the answer for ids without a folder of
    // their own, the empty one included. "Claude" lands there because ids are matched with their
    // case.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"qwen", ".qwen/skills"},     {"kiro", ".kiro/skills"},       {"goose", ".goose/skills"},
        {"claude", ".claude/skills"}, {"augment", ".augment/skills"}, {"codex", ".agents/skills"},
        {"cursor", ".agents/skills"}, {"Claude", ".agents/skills"},   {"", ".agents/skills"},
    };
    for (const auto& [id, folder] : cases) {
        EXPECT_EQ(agent_skills_subdir(id), folder) << id;
    }
}

} // namespace
} // namespace zuv::find_skill
