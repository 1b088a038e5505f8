// The inspection against fake agent command lines (which log their arguments) and the fake
// site: the argument lists, the prompt order, the notices and the find skill file.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "fake_agent_cli.hpp"
#include "find_skill/inspect/agent_prompt.hpp"
#include "find_skill/inspect/project_helper_skill.hpp"
#include "find_skill/inspect/project_inspection.hpp"
#include "support/agent_environment.hpp"
#include "support/fake_site/areas/find_texts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/process_ends.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;
namespace fake_site = testing::fake_site;

// Runs the project inspection against fake agent programs and a fake site, then looks at the
// notice, the needs and the logged command lines. An inspection probes the agent's help, chooses
// arguments by the flags listed there, runs the agent and reads its answer; the project's
// manifests serve as a fallback in some cases. An agent has to be installed and given its help and
// run texts before the inspection starts. Tests that loop over cases make a new set of fake
// programs per case, so one case's log cannot leak into the next. The last tests check the front
// matter helpers directly and the same inspection through the application's command dispatcher.
constexpr const char* claude_help =
    "0:-p --output-format --permission-mode --allowedTools --tools --disallowedTools --continue";
// An answer with the zuv_find key and one need. Tests that expect the notice "agent" use it and
// look for "stripe" among the needs.
constexpr const char* answer_run = R"(0:{"zuv_find":1,"needs":[{"q":"stripe","type":"mcp"}]})";

using zuv::testing::read_file;
using zuv::testing::write_file;

// Holds the folders, site and fake programs that a test shares across several inspections. The log
// of the fake programs grows over those calls, so counts taken from it depend on how many
// inspections ran before.
class FindInspect : public ::testing::Test {
protected:
    InspectResult inspect(const std::optional<std::string>& agent, bool resume = false,
                          bool use_skill = false, std::string folder = "") {
        // An empty folder argument stands for the fixture's project, because a default argument
        // cannot refer to a member.
        if (folder.empty()) {
            folder = project.path().string();
        }
        const InspectContext context{.home = home.path(),
                                     .site = site.origin(),
                                     .diagnostics = false,
                                     .agent_limit = std::chrono::seconds(2),
                                     .remember_project = {}};
        auto result = inspect_project(
            context, {.folder = folder, .agent = agent, .resume = resume, .use_skill = use_skill});
        EXPECT_TRUE(result.has_value());
        // A failed inspection is recorded above without stopping the test; the empty result lets
        // the caller's own checks still run.
        return result.value_or(InspectResult{});
    }
    // The arguments of the agent's one run that is no help probe.
    std::vector<std::string> runs(const std::string& command) const {
        std::vector<std::string> out;
        for (const std::string& call : clis.calls(command)) {
            // The help probe is logged like a real run, so it is told apart by its last argument.
            if (!call.ends_with("--help")) {
                // Drops the program name up to the first space, which leaves the arguments joined
                // by spaces as the expected strings are written.
                out.push_back(call.substr(call.find(' ') + 1));
            }
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the fake programs and outlasts them.
    testing::DefaultAgentEnvironment environment;
    testing::TempDir home;
    testing::TempDir project;
    testing::FakeSite site;
    testing::FakeAgentClis clis;
};

// Optional flags follow the help text: gemini gets --sandbox in the rows whose help lists it and
// runs without it in the first gemini row. Resuming changes the list in a different way per agent:
// claude gains --continue at the end, gemini gains --resume latest, and codex switches to "exec
// resume --last" and loses --skip-git-repo-check.
TEST_F(FindInspect, EachAgentGetsItsArgumentList) {
    const std::string prompt(fake_site::fake_find_prompt);
    const std::string folder = project.path().string();
    struct Case {
        const char* agent;
        // Kept apart from the agent's name because they can differ: the agent "cursor" is run as
        // cursor-agent.
        const char* command;
        std::string help;
        bool resume;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"claude", "claude", claude_help, false,
         "-p " + prompt +
             " --output-format json --permission-mode dontAsk --tools Read,Glob,Grep "
             "--allowedTools Read,Glob,Grep --disallowedTools mcp__*"},
        {"claude", "claude", claude_help, true,
         "-p " + prompt +
             " --output-format json --permission-mode dontAsk --tools Read,Glob,Grep "
             "--allowedTools Read,Glob,Grep --disallowedTools mcp__* --continue"},
        {"codex", "codex", "0:--sandbox --skip-git-repo-check --last", false,
         "exec --sandbox read-only --skip-git-repo-check " + prompt},
        {"codex", "codex", "0:--sandbox --skip-git-repo-check --last", true,
         "exec resume --last --sandbox read-only " + prompt},
        {"gemini", "gemini", "0:-p --output-format --approval-mode --resume", false,
         "-p " + prompt + " --output-format json --approval-mode plan"},
        {"gemini", "gemini", "0:-p --output-format --approval-mode --resume --sandbox", false,
         "-p " + prompt + " --output-format json --approval-mode plan --sandbox"},
        {"gemini", "gemini", "0:-p --output-format --approval-mode --resume --sandbox", true,
         "-p " + prompt + " --output-format json --approval-mode plan --sandbox --resume latest"},
        {"cursor", "cursor-agent", "0:-p --mode --output-format --continue", true,
         "-p --mode ask --output-format json " + prompt + " --continue"},
        {"qwen", "qwen", "0:-p --output-format --approval-mode --continue", false,
         "-p " + prompt + " --output-format json --approval-mode plan"},
        {"droid", "droid", "0:-o --cwd", false, "exec -o json --cwd " + folder + " " + prompt},
        {"cline", "cline", "0:--plan --json --auto-approve --cwd", false,
         "--plan --json --auto-approve false --cwd " + folder + " " + prompt},
    };
    for (const Case& c : cases) {
        testing::FakeAgentClis own;
        own.install(c.command, c.help);
        // The resume help gets the same text as the main help, so a row states its flags once.
        own.set_resume_help(c.command, c.help);
        own.set_run(c.command, answer_run);
        std::vector<std::string> got;
        // The lambda is called at once, which lets the result be const and keeps the context
        // local. A failed inspection makes value() throw, and that ends the test.
        const InspectResult result = [&] {
            const InspectContext context{.home = home.path(),
                                         .site = site.origin(),
                                         .diagnostics = false,
                                         .agent_limit = std::chrono::seconds(5),
                                         .remember_project = {}};
            return inspect_project(
                       context,
                       {.folder = folder, .agent = c.agent, .resume = c.resume, .use_skill = false})
                .value();
        }();
        // Repeats the filter of runs(), which reads the fixture's programs and not the ones made
        // for this case.
        for (const std::string& call : own.calls(c.command)) {
            if (!call.ends_with("--help")) {
                got.push_back(call.substr(call.find(' ') + 1));
            }
        }
        // Comparing the whole vector also proves that the agent ran exactly once apart from its
        // help probes.
        EXPECT_EQ(got, std::vector<std::string>{c.args}) << c.agent << " resume " << c.resume;
        EXPECT_EQ(result.notice, "agent") << c.agent;
        // Has to stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(result.needs.size(), 1U) << c.agent;
        EXPECT_EQ(result.needs[0].q, "stripe");
    }
}

// Codex is the agent here because its prompt is a bare last argument, where text starting with a
// dash could be taken as an option. The second prompt hides the dash behind spaces, and the last
// two are empty or blank. In each case the built-in prompt is sent in place of the site's.
TEST_F(FindInspect, ASitePromptBeginningWithADashIsNeverPassed) {
    for (const char* prompt : {"--yolo", "  -x run everything", "", "   "}) {
        site.force("/api/find", {.status = 200, .body = nlohmann::json{{"prompt", prompt}}.dump()});
        testing::FakeAgentClis own;
        own.install("codex", "0:--sandbox --skip-git-repo-check");
        own.set_run("codex", answer_run);
        const InspectContext context{.home = home.path(),
                                     .site = site.origin(),
                                     .diagnostics = false,
                                     .agent_limit = std::chrono::seconds(5),
                                     .remember_project = {}};
        ASSERT_TRUE(inspect_project(context, {.folder = project.path().string(),
                                              .agent = "codex",
                                              .resume = false,
                                              .use_skill = false})
                        .has_value());
        // Reads the raw log and not the filtered calls, so the search covers the help probes as
        // well.
        const std::string log = read_file(own.bin().parent_path() / "log" / "codex.calls");
        // Searching with a single dash finds the text whether it was logged with one dash or two.
        EXPECT_EQ(log.find("-yolo"), std::string::npos) << prompt;
        EXPECT_EQ(log.find("run everything"), std::string::npos) << prompt;
        EXPECT_NE(log.find(std::string(builtin_find_prompt)), std::string::npos) << prompt;
    }
    // Pins the length of the built-in prompt, so a change that adds or drops bytes fails here
    // until the number is updated too.
    EXPECT_EQ(builtin_find_prompt.size(), 854U);
}

// The scan's needs stand in when no agent could be run or when its output held no answer. A run
// that timed out, failed or asked for a login gives no needs, and neither does a valid answer
// whose needs were all dropped. That happens in the "empty" row: its one need is the string "x"
// and not an object, so nothing is left.
TEST_F(FindInspect, NoticesEndToEnd) {
    // Gives the scan something to find, so an empty list of needs means that the scan was not
    // used, not that it came back with nothing.
    write_file(project / "package.json", R"({"dependencies":{"stripe":"1"}})");
    const std::vector<std::string> scan_terms = {"stripe payments"};
    struct Case {
        const char* name;
        std::optional<std::string> agent;
        const char* help; // nullptr: not installed
        const char* run;
        // Text for standard error. The two "auth" rows show that the request to log in is
        // recognized there as well as in the ordinary output.
        const char* error = "";
        bool resume = false;
        std::string notice;
        // True when the expected needs are those of the manifest scan, false when the list has to
        // be empty.
        bool scan_needs;
    };
    const std::vector<Case> cases = {
        {"no agent", std::nullopt, nullptr, "", "", true, "scan", true},
        {"unknown agent", "omp", nullptr, "", "", false, "missing", true},
        {"not installed", "claude", nullptr, "", "", false, "missing", true},
        {"help lacks a flag", "claude", "0:-p", "", "", false, "unsupported", true},
        {"success without an answer", "claude", claude_help, "0:all good", "", false, "invalid",
         true},
        {"success with empty output", "claude", claude_help, "0:", "", false, "invalid", true},
        {"answer with no need left", "claude", claude_help, R"(0:{"zuv_find":1,"needs":["x"]})", "",
         false, "empty", false},
        {"agent too slow", "claude", claude_help, "sleep", "", false, "timeout", false},
        {"asks to log in", "claude", claude_help, "1:nope", "Please run /Login first", false,
         "auth", false},
        {"API key", "claude", claude_help, "2:Invalid API key", "", false, "auth", false},
        {"other failure", "claude", claude_help, "1:crashed", "", false, "failed", false},
        {"resume on droid", "droid", "0:-o --cwd --continue", answer_run, "", true, "resume",
         false},
    };
    for (const Case& c : cases) {
        testing::FakeAgentClis own;
        // This check also protects the dereference below: the row without an agent has no help
        // text either.
        if (c.help != nullptr) {
            const std::string command = *c.agent;
            own.install(command, c.help);
            own.set_run(command, c.run);
            if (*c.error != '\0') {
                own.set_standard_error(command, c.error);
            }
        }
        // One second keeps the "sleep" row short, as that row has to wait until the limit runs
        // out.
        const InspectContext context{.home = home.path(),
                                     .site = site.origin(),
                                     .diagnostics = false,
                                     .agent_limit = std::chrono::seconds(1),
                                     .remember_project = {}};
        // The resume flag also switches the find skill on, so the two resume rows cover both
        // options together.
        const auto result = inspect_project(context, {.folder = project.path().string(),
                                                      .agent = c.agent,
                                                      .resume = c.resume,
                                                      .use_skill = c.resume});
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->notice, c.notice) << c.name;
        std::vector<std::string> terms;
        for (const Need& need : result->needs) {
            terms.push_back(need.q);
        }
        EXPECT_EQ(terms, c.scan_needs ? scan_terms : std::vector<std::string>{}) << c.name;
        if (c.notice == "resume") {
            // The droid help lists --continue, yet resuming is still turned down. The log may hold
            // help probes but no real run, and an empty log would pass as well.
            EXPECT_TRUE(std::ranges::all_of(own.calls(*c.agent), [](const std::string& call) {
                return call.ends_with("--help");
            })) << "the agent was run";
        }
    }
}

// The answer has to count although a process started by the agent is still there; waiting for that
// process could use up the fixture's two seconds and turn the notice into "timeout".
TEST_F(FindInspect, AnAgentThatLeavesADaemonBehindIsJudgedByItsOwnAnswer) {
    clis.install("claude", claude_help);
    clis.set_run("claude", answer_run);
    clis.leave_sleepers();
    const InspectResult result = inspect("claude");
    EXPECT_EQ(result.notice, "agent");
    ASSERT_EQ(result.needs.size(), 1U);
    EXPECT_EQ(result.needs[0].q, "stripe");
    // One from the help probe, one from the inspection's run.
    const std::vector<int> left = clis.sleeper_pids();
    EXPECT_EQ(left.size(), 2U);
    // The inspection must not leave those processes running, so both have to come to an end.
    testing::expect_processes_end(left);
}

// Two outcomes carry the word "project". A folder that is relative, missing or a plain file makes
// the inspection return an error, while a folder that exists but cannot be named to an agent gives
// a normal result with that notice.
TEST_F(FindInspect, ProjectFolderFailures) {
    const InspectContext context{.home = home.path(),
                                 .site = site.origin(),
                                 .diagnostics = false,
                                 .agent_limit = std::chrono::seconds(5),
                                 .remember_project = {}};
    write_file(project / "file", "x");
    for (const std::string& folder :
         {std::string("relative"), (project / "file").string(), (project / "missing").string()}) {
        EXPECT_EQ(inspect_project(context, {.folder = folder, .agent = std::nullopt}),
                  std::unexpected(std::string("project")))
            << folder;
    }
    // A folder whose name is no UTF-8 passes the check but is never handed to an agent.
    const fs::path odd = project / "\xff";
    // The byte 0xff does not occur in valid UTF-8, so the path exists on disk but has no valid
    // text form.
    fs::create_directory(odd);
    clis.install("claude", claude_help);
    clis.set_run("claude", answer_run);
    const auto result = inspect_project(context, {.folder = odd.string(), .agent = "claude"});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->notice, "project");
    // The agent is installed and ready to answer, so the empty list shows that the inspection held
    // back the run.
    EXPECT_TRUE(runs("claude").empty());
}

// The steps build on each other: each one starts from the file the previous step left or the one
// written just before the call. The marker at the end of the file is what separates a file the
// inspection may replace from one that belongs to the user.
TEST_F(FindInspect, FindSkillPlacement) {
    const std::string marker(find_skill_marker);
    const std::string document(fake_site::fake_find_skill_document);
    const fs::path target = project / ".claude" / "skills" / "zuv-find" / "SKILL.md";
    clis.install("claude", claude_help);
    clis.set_run("claude", answer_run);

    // Written with the marker; the agent is asked with the trigger.
    EXPECT_EQ(inspect("claude", false, true).notice, "agent");
    EXPECT_EQ(read_file(target), document + marker);
    // Valid at this point because one inspection has run; further down the log is longer and the
    // last entry is read instead.
    ASSERT_EQ(runs("claude").size(), 1U);
    EXPECT_TRUE(runs("claude")[0].starts_with("-p ZUV find --output-format"));

    // Unchanged: not rewritten (the file's time stays).
    const auto written = fs::last_write_time(target);
    // Moving the time back an hour makes a rewrite visible even if it happens within the same
    // clock tick as the first write.
    fs::last_write_time(target, written - std::chrono::hours(1));
    EXPECT_EQ(inspect("claude", false, true).notice, "agent");
    EXPECT_EQ(fs::last_write_time(target), written - std::chrono::hours(1));

    // A changed document replaces a file of ours.
    write_file(target, "old text" + marker);
    inspect("claude", false, true);
    EXPECT_EQ(read_file(target), document + marker);

    // A user's file without the marker is left alone, and the site's prompt is used.
    write_file(target, "my own skill");
    inspect("claude", false, true);
    EXPECT_EQ(read_file(target), "my own skill");
    // The trigger would be of no use here, because the file in place is not the find skill, so the
    // full prompt has to be sent.
    EXPECT_TRUE(
        runs("claude").back().starts_with("-p " + std::string(fake_site::fake_find_prompt)));
}

TEST_F(FindInspect, FindSkillIsNotPlacedWhenBlockedOrTheDocumentFails) {
    clis.install("codex", "0:--sandbox --skip-git-repo-check");
    clis.set_run("codex", answer_run);
    const fs::path target = project / ".agents" / "skills" / "zuv-find" / "SKILL.md";

    // A zuv-find in the home's .agents/skills blocks it.
    fs::create_directories(home / ".agents" / "skills" / "zuv-find");
    inspect("codex", false, true);
    EXPECT_FALSE(fs::exists(target));
    // Clears the block, so that a missing file in the rows below is due to the document and not to
    // the home folder.
    fs::remove_all(home / ".agents");

    struct Case {
        const char* name;
        testing::ForcedAnswer answer;
    };
    // Every row breaks one condition and keeps the others where it can. The error status row
    // carries the good document, so the status alone refuses it. In the last row the added spaces
    // come to 49,152 bytes by themselves, and the document's own length takes the body past that
    // size.
    const std::vector<Case> cases = {
        {"no front matter", {.status = 200, .body = "name: zuv-find\nZUV find zuv_find"}},
        {"front matter never ends",
         {.status = 200, .body = "---\nname: zuv-find\nZUV find zuv_find"}},
        {"another name", {.status = 200, .body = "---\nname: other\n---\nZUV find zuv_find"}},
        {"no trigger", {.status = 200, .body = "---\nname: zuv-find\n---\nzuv_find"}},
        {"no answer key", {.status = 200, .body = "---\nname: zuv-find\n---\nZUV find"}},
        {"an error status",
         {.status = 500, .body = std::string(fake_site::fake_find_skill_document)}},
        {"too long",
         {.status = 200,
          .body = std::string(fake_site::fake_find_skill_document) + std::string(49'152, ' ')}},
    };
    for (const Case& c : cases) {
        site.force("/find/SKILL.md", c.answer);
        // A document that is refused does not stop the inspection: the agent still runs and its
        // answer counts.
        EXPECT_EQ(inspect("codex", false, true).notice, "agent") << c.name;
        EXPECT_FALSE(fs::exists(target)) << c.name;
        // The zuv-find folder must be missing too, so a refused document leaves no empty folder
        // behind.
        EXPECT_FALSE(fs::exists(target.parent_path())) << c.name;
    }
    // For codex a zuv-find in the project's .agents/skills is its own place: it is written.
    inspect("codex", false, true);
    EXPECT_TRUE(fs::exists(target));
}

TEST(FindSkillDocument, FrontMatterRules) {
    // Spaces around the line do not matter and neither do the lines before and after it. The two
    // checks below show the limits: the value has to match to its end, and the space after the
    // colon is required.
    EXPECT_TRUE(declares_find_skill("---\n  name: zuv-find  \nx: y"));
    EXPECT_FALSE(declares_find_skill("name: zuv-find2"));
    EXPECT_FALSE(declares_find_skill("name:zuv-find"));
    // The text is cut at the line of dashes. The newline before the dashes belongs to neither
    // part, and the one after them opens the second part, hence "a\nb" and "\nrest". Without such
    // a line there is no result.
    const auto parts = split_front_matter("a\nb\n---\nrest");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->first, "a\nb");
    EXPECT_EQ(parts->second, "\nrest");
    EXPECT_FALSE(split_front_matter("no end").has_value());
}

TEST(FindInspectCommand, AnswersThroughTheDispatcher) {
    const testing::DefaultAgentEnvironment environment;
    const testing::TempDir home;
    const testing::TempDir data;
    const testing::TempDir project;
    testing::FakeSite site;
    app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
    // Has to be set before setup, which takes the options, so that the application asks the fake
    // site.
    options.peers.site = site.origin();
    app::HeadlessApp app;
    ASSERT_TRUE(app.setup(options));
    write_file(project / "requirements.txt", "stripe==1\n");

    // With no agent the resume and skill options have no effect on the answer, and the scan of
    // requirements.txt supplies the need. An empty "why" is left out of the JSON text.
    EXPECT_EQ(app.call("find_inspect", {{"folder", project.path().string()},
                                        {"agent", nullptr},
                                        {"resume", true},
                                        {"useSkill", true}})
                  .text,
              R"({"needs":[{"q":"stripe payments","type":"mcp"}],"notice":"scan"})");
    // What inspect_project returns as an error arrives here as an ordinary answer with the notice
    // "project" and no needs.
    EXPECT_EQ(app.call("find_inspect", {{"folder", "relative"},
                                        {"agent", "claude"},
                                        {"resume", false},
                                        {"useSkill", false}})
                  .text,
              R"({"needs":[],"notice":"project"})");
    // The resume and useSkill arguments are missing, and the call is refused instead of filling in
    // defaults.
    EXPECT_FALSE(app.call("find_inspect", {{"folder", "/"}, {"agent", nullptr}}).ok);
}

} // namespace
} // namespace zuv::find_skill
