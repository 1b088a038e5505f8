// The agent command runner against small shell scripts standing in for agents' command lines:
// what it keeps of their output, how their end is reported, and that nothing they started is
// left running afterwards.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/agent_process.hpp"
#include "support/child_process.hpp"
#include "support/process_ends.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

using namespace std::chrono_literals;
using std::filesystem::path;

// A file that cannot be opened gives an empty string just as an empty one does, which lets pid_in
// poll for a file the script has not written yet.
std::string read_file(const path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With no script set, the program itself is what gets started; AScriptLaunchPassesTheScriptFirst
// covers the other form.
AgentLaunch program_only(const path& program) {
    return {.program = program, .script = std::nullopt};
}

// Allows up to five seconds, so a test does not depend on the process having vanished at the very
// moment the run returns.
bool gone_soon(int pid) {
    return zuv::testing::eventually([pid] { return zuv::testing::process_gone(pid); }, 5s);
}

// Each test has a folder of its own, which holds the scripts and is also the working folder that
// run gives them. A script can therefore write a plain name such as agent.pid and pid_in finds it
// under root.
class AgentProcess : public ::testing::Test {
protected:
    // A program made of a shell script; it finds the common tools whatever PATH says.
    path script(const std::string& name, const std::string& body) {
        const path file = root / name;
        // The stream is a temporary, closed at the end of this statement, because a file still
        // open for writing cannot be executed. Using a name again replaces the earlier script,
        // which the tests that loop over cases rely on.
        std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
        return file;
    }

    std::expected<AgentRun, RunFailure> run(const path& program, std::chrono::seconds limit = 10s,
                                            const std::vector<std::string>& args = {}) {
        return run_agent_cli(program_only(program), root.path(), args, limit);
    }

    // Waits for the file to have content, since the script may still be on its way to writing it.
    // The EXPECT does not stop the function: if the file stays empty for five seconds, stoi throws
    // and the test fails there.
    int pid_in(const std::string& name) {
        const path file = root / name;
        EXPECT_TRUE(zuv::testing::eventually([&] { return !read_file(file).empty(); }, 5s)) << name;
        return std::stoi(read_file(file));
    }

    zuv::testing::TempDir root;
};

TEST_F(AgentProcess, KeepsExactlyTheLastBytesOfALongOutput) {
    std::string written;
    for (int line = 0; written.size() < 1'000'000; ++line) {
        // Numbered lines differ from one another, so a window that is off by a few bytes does not
        // match by chance.
        written += "line " + std::to_string(line) + " of the output\n";
    }
    // The loop stops only after passing a million bytes, somewhere inside or after a line; the cut
    // makes the size exact.
    written.resize(1'000'000);
    std::ofstream(root / "output.txt", std::ios::binary) << written;
    // The output is far larger than a pipe's usual capacity, so cat can finish and "done" can
    // appear only if the runner goes on reading beyond the amount it keeps.
    const auto result = run(script("agent", "cat output.txt; echo done >&2"));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->stdout_text.size(), agent_output_kept);
    // The expected text is the tail of what was written: the first size minus agent_output_kept
    // bytes are dropped.
    EXPECT_EQ(result->stdout_text, written.substr(written.size() - agent_output_kept));
    EXPECT_EQ(result->stderr_text, "done\n");
}

TEST_F(AgentProcess, AnyEndButExitZeroIsARunWithoutSuccess) {
    struct Case {
        const char* body;
        bool success;
    };
    // The third script kills its own shell ($$), so it ends by a signal and has no exit status at
    // all. All three are still runs with a result and both texts; only the first counts as a
    // success.
    const std::vector<Case> cases = {
        {"echo out; echo err >&2; exit 0", true},
        {"echo out; echo err >&2; exit 3", false},
        {"echo out; echo err >&2; kill -TERM $$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto result = run(script("agent", c.body));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->success, c.success);
        EXPECT_EQ(result->stdout_text, "out\n");
        EXPECT_EQ(result->stderr_text, "err\n");
    }
}

// The two streams are kept apart: text on one never shows up in the other, even when the other has
// nothing.
TEST_F(AgentProcess, OutputOnStandardErrorOnlyLeavesStandardOutputEmpty) {
    const auto result = run(script("agent", "echo 'Usage: agent [--flag]' >&2"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stdout_text, "");
    EXPECT_EQ(result->stderr_text, "Usage: agent [--flag]\n");
}

TEST_F(AgentProcess, ANeverEndingProcessTimesOutAndLeavesNothingBehind) {
    // The sleep is a child of the script, so ending the script alone would leave it running. Both
    // pids are written before the endless loop begins, well within the one second limit.
    const path agent = script("agent", "sleep 1000 & echo $! > grandchild.pid\n"
                                       "echo $$ > agent.pid\n"
                                       "while :; do sleep 1; done");
    const auto result = run(agent, 1s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, RunFailureKind::timed_out);
    EXPECT_TRUE(gone_soon(pid_in("agent.pid")));
    EXPECT_TRUE(gone_soon(pid_in("grandchild.pid")));
}

TEST_F(AgentProcess, ALimitOfZeroTimesOutAProcessThatStillRuns) {
    // The exec turns the shell itself into the sleep, leaving a single process. Its pid file is
    // not read here: with no time allowed, the script may be ended before it writes one.
    const auto result = run(script("agent", "echo $$ > agent.pid; exec sleep 1000"), 0s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, RunFailureKind::timed_out);
}

TEST_F(AgentProcess, ABackgroundChildHoldingThePipesIsEndedAndTheTextsCollected) {
    // The sleep inherits both output pipes, so they do not reach their end when the script exits.
    // A runner that waited for that end would use up its whole limit instead of reporting the
    // script's exit 0.
    const path agent = script("agent", "sleep 1000 & echo $! > child.pid\n"
                                       "echo started; echo note >&2; exit 0");
    const auto result = run(agent);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->stdout_text, "started\n");
    EXPECT_EQ(result->stderr_text, "note\n");
    EXPECT_TRUE(gone_soon(pid_in("child.pid")));
}

// An agent's first lines: it notes its own pid, then starts descendants that hold both output
// pipes and try to leave its reach (a session of its own; a daemon, in a session of its own
// and an orphan at once; a plain background child), each noting its pid once it runs.
constexpr const char* agent_with_leftovers =
    "echo $$ > agent.pid\n"
    "setsid sh -c 'echo $$ > own-session.pid; exec sleep 1000' &\n"
    "(setsid sh -c 'echo $$ > daemon.pid; exec sleep 1000' &)\n"
    "sleep 1000 & echo $! > in-group.pid\n"
    "while [ ! -s own-session.pid ] || [ ! -s daemon.pid ]; do sleep 0.01; done\n";
// One file for each process the script above notes, so that a test can collect the whole tree by
// reading them in turn.
const std::vector<std::string> agent_tree_files = {"agent.pid", "own-session.pid", "daemon.pid",
                                                   "in-group.pid"};

TEST_F(AgentProcess, NothingTheAgentStartedOutlivesTheRunWhateverItsSessionOrGroup) {
    struct Case {
        const char* name;
        const char* ending;
        std::chrono::seconds limit;
        bool ends_on_its_own;
    };
    // Both cases run the same leftovers and differ in how the agent itself ends. The one second
    // limit must still leave time for the script's wait loop to see its pid files, or there would
    // be no tree to check.
    const std::vector<Case> cases = {
        {"the agent's own end", "echo answer; echo note >&2; exit 0", 10s, true},
        {"the time limit", "while :; do sleep 1; done", 1s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the folder. Pid files left from the first would satisfy the script's
        // wait loop too early and give pids that have already ended, so the second case would pass
        // without checking anything.
        for (const std::string& file : agent_tree_files) {
            std::filesystem::remove(root / file);
        }
        const auto result =
            run(script("agent", std::string(agent_with_leftovers) + c.ending), c.limit);
        // The files outlast the processes that wrote them, so the pids can still be read after the
        // run is over.
        std::vector<int> tree;
        for (const std::string& file : agent_tree_files) {
            tree.push_back(pid_in(file));
        }
        if (c.ends_on_its_own) {
            // The agent's own texts, not what its leftovers hold open.
            ASSERT_TRUE(result);
            EXPECT_TRUE(result->success);
            EXPECT_EQ(result->stdout_text, "answer\n");
            EXPECT_EQ(result->stderr_text, "note\n");
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind, RunFailureKind::timed_out);
        }
        zuv::testing::expect_processes_end(tree);
    }
}

TEST_F(AgentProcess, TheAgentsTreeEndsWhenTheProcessRunningItIsKilled) {
    const path agent =
        script("agent", std::string(agent_with_leftovers) + "while :; do sleep 1; done");
    // The run happens in a forked child so that it can be killed from outside. SIGKILL cannot be
    // caught, so no cleanup code in that process gets a chance to end the agent's tree.
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    // The child leaves through _exit, so it neither returns into the test runner nor runs the
    // fixture's destructors on the folder the parent still uses.
    if (owner == 0) {
        (void)run(agent, 60s);
        ::_exit(0);
    }
    // Waiting for all four pids before the kill makes sure the whole tree is running when its
    // owner dies.
    std::vector<int> tree;
    for (const std::string& file : agent_tree_files) {
        tree.push_back(pid_in(file));
    }
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
    zuv::testing::expect_processes_end(tree);
}

TEST_F(AgentProcess, InvalidUtf8BecomesReplacementCharacters) {
    // The bytes after "ok " are FF, then E2 82 (a three-byte character without its last byte),
    // then ED A0 80 (an encoded surrogate), then C3 A9, which is a valid é. That gives one, one
    // and three replacements, and the é stays.
    const auto result = run(script("agent", R"(printf 'ok \377 \342\202 \355\240\200 \303\251')"));
    ASSERT_TRUE(result);
    // One U+FFFD per maximal ill-formed part: a bad byte, a cut sequence, a surrogate's bytes.
    EXPECT_EQ(result->stdout_text, "ok \uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \u00E9");
}

TEST_F(AgentProcess, AKeptWindowBeginningInsideACharacterBeginsWithAReplacement) {
    // "é" is two bytes; the window of the last kept bytes starts at its second one.
    const std::string tail(agent_output_kept - 1, 'a');
    // The file is one byte longer than the window: two bytes of "é" and agent_output_kept - 1 of
    // tail. Dropping the first byte leaves a lone continuation byte, which becomes U+FFFD. As that
    // takes three bytes in UTF-8, the resulting text is two bytes longer than the window.
    std::ofstream(root / "output.txt", std::ios::binary) << "\u00E9" << tail;
    const auto result = run(script("agent", "cat output.txt"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stdout_text, "\uFFFD" + tail);
}

TEST_F(AgentProcess, AProgramThatCannotStartIsNotFoundOnlyWhenItIsMissing) {
    struct Case {
        const char* name;
        path program;
        RunFailureKind kind;
        std::errc error;
    };
    // script() is called for the executable mode it sets; the next line replaces the content and
    // leaves the mode alone. The file written directly after that never gets an execute bit.
    script("no-interpreter", "");
    std::ofstream(root / "no-interpreter") << "#!/no/such/interpreter\n";
    std::ofstream(root / "not-executable") << "#!/bin/sh\necho ran\n";
    // The system reports a missing interpreter with the same error as a missing program, so both
    // count as not_found. A file without execute permission and a folder do exist, and are refused
    // with permission_denied.
    const std::vector<Case> cases = {
        {"missing", root / "no-such-agent", RunFailureKind::not_found,
         std::errc::no_such_file_or_directory},
        {"a missing interpreter", root / "no-interpreter", RunFailureKind::not_found,
         std::errc::no_such_file_or_directory},
        {"not executable", root / "not-executable", RunFailureKind::system,
         std::errc::permission_denied},
        {"a folder", root.path(), RunFailureKind::system, std::errc::permission_denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run(c.program);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, c.kind);
        EXPECT_EQ(result.error().error, c.error);
    }
}

// A missing working folder would naturally give the same "no such file" error as a missing
// program, so the kind has to tell which of the two was absent.
TEST_F(AgentProcess, AMissingFolderIsASystemErrorNotAMissingProgram) {
    const path agent = script("agent", "echo hi");
    const auto result = run_agent_cli(program_only(agent), root / "gone", {}, 5s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, RunFailureKind::system);
}

TEST_F(AgentProcess, OnlyAbsolutePathsAreStarted) {
    // The script exists in the working folder, so a relative path would find it there. The file it
    // writes would give away a launch that happened in spite of the reported error.
    script("agent", "echo ran > ran.txt");
    // In the last case the program is absolute and the script is not: both paths are checked.
    const std::vector<AgentLaunch> launches = {
        program_only("agent"),
        program_only("./agent"),
        {.program = "/bin/sh", .script = "agent"},
    };
    for (const AgentLaunch& launch : launches) {
        SCOPED_TRACE(launch.program.string());
        const auto result = run_agent_cli(launch, root.path(), {}, 5s);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, RunFailureKind::system);
        EXPECT_EQ(result.error().error, std::errc::invalid_argument);
    }
    EXPECT_FALSE(std::filesystem::exists(root / "ran.txt"));
}

TEST_F(AgentProcess, TheProcessGetsItsArgumentsFolderEnvironmentAndNoInput) {
    std::filesystem::create_directories(root / "project dir");
    // Standard output is taken up by the arguments, so the working folder goes to a file named by
    // an environment variable. The script uses printf because echo could treat an argument such as
    // "-p" specially.
    const path agent =
        script("agent", "pwd > \"$ZUV_CWD_FILE\"\n"
                        "for arg; do printf '%s\\n' \"$arg\"; done\n"
                        "readlink /proc/self/fd/0 >&2; echo \"$ZUV_RUNNER_MARK\" >&2");
    zuv::testing::ScopedEnv mark{"ZUV_RUNNER_MARK", "inherited"};
    zuv::testing::ScopedEnv where{"ZUV_CWD_FILE", (root / "cwd.txt").string()};
    // A space, shell syntax, an empty argument and quotes: each would change or disappear if the
    // arguments went through a shell command line.
    const std::vector<std::string> args = {"-p", "two words", "$HOME;`id`", "", "a\"b'c"};
    const auto result = run_agent_cli(program_only(agent), root / "project dir", args, 10s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stdout_text, "-p\ntwo words\n$HOME;`id`\n\na\"b'c\n");
    EXPECT_EQ(result->stderr_text, "/dev/null\ninherited\n");
    EXPECT_EQ(read_file(root / "cwd.txt"), (root / "project dir").string() + "\n");
}

TEST_F(AgentProcess, AScriptLaunchPassesTheScriptFirst) {
    // The shell sets $0 to the script it was given, so the output shows the script's path ahead of
    // the arguments. Were "--help" first, the shell would take it as its own option.
    const path tool = script("tool.sh", "echo \"$0\" \"$@\"");
    const auto result = run_agent_cli({.program = "/bin/sh", .script = tool}, root.path(),
                                      std::vector<std::string>{"--help"}, 10s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stdout_text, tool.string() + " --help\n");
}

} // namespace
} // namespace zuv::platform
