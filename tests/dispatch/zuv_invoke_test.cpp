// zuv-invoke: the command line, the answer and event lines and the exit status, in process
// with test bodies and end to end with the built tool.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "app/state/app_state.hpp"
#include "catalog/builtin_picks.hpp"
#include "catalog/embedded_documents.hpp"
#include "dispatch/bind.hpp"
#include "invoke_cli.hpp"
#include "platform/instance_lock.hpp"
#include "support/key_order.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

// POSIX leaves this declaration to the program. It has to stand at global scope, since inside the
// namespace it would name a different variable.
extern char** environ;

namespace zuv::dispatch {
namespace {

using nlohmann::json;
using zuv::testing::keys_of;

// The status of -1 stays in place when the tool could not be started, so it cannot be mistaken for
// an exit status.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line either inside the test process with chosen bindings or as the built
// program. GoogleTest makes a new fixture for each test, so the folders are not carried from one
// test to the next.
class ZuvInvoke : public ::testing::Test {
protected:
    // The folder options go in front, so the command and its argument text keep their places at
    // the end.
    std::vector<std::string> with_folders(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--home", home.path().string(), "--data", data.path().string()});
        return args;
    }

    std::string write(const char* name, const std::string& content) const {
        const auto path = scratch / name;
        // The stream is a temporary that closes at the end of this statement, so the content is
        // fully written before the path is handed out.
        std::ofstream(path) << content;
        return path.string();
    }

    ToolRun run_in_process(const std::vector<std::string>& args, CommandBindings bindings) const {
        std::ostringstream out;
        std::ostringstream err;
        ToolRun run;
        run.status = invoke::run_cli(args, std::move(bindings), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // The built tool with these arguments, its output streams captured in files.
    ToolRun run_tool(const std::vector<std::string>& args) const {
        // The environment variable takes precedence; without it the tool is looked for in the
        // build folder.
        const char* dir = std::getenv("ZUV_BINARY_DIR");
        const std::string tool =
            (dir != nullptr ? std::filesystem::path(dir) : zuv::testing::build_folder()) /
            "zuv-invoke";
        const std::string out_path = (scratch / "stdout").string();
        const std::string err_path = (scratch / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Files take the child's streams 1 and 2, so the test need not read while the tool runs; a
        // full pipe that nobody reads would block the child. O_TRUNC drops the output of an
        // earlier run in the same test.
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        // The array holds pointers into tool and args, which both outlive the spawn. posix_spawn
        // takes non-const pointers but does not change the strings, hence the casts.
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // The argument array must end with a null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        ToolRun run;
        // posix_spawn returns the error number itself, with zero for success.
        const int spawned =
            posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << tool;
            // Returning here keeps waitpid from running with pid 0, which would wait for any child
            // in the process group.
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool ended by a signal has no exit status and is reported as -1, which none of the
        // tests expects.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The files are read only after waitpid, when the tool has finished writing.
        run.out = read(out_path);
        run.err = read(err_path);
        return run;
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    zuv::testing::TempDir scratch;
};

// Three bodies for the in-process tests: one emits an event and succeeds, one always fails, and
// one asks the application to exit with a status taken from its argument.
CommandBindings cli_bindings() {
    CommandBindings b;
    bind<"install_item">(
        b,
        [](std::string id, std::string agent, app::AppState& state,
           shell::AppHandle& app) -> std::expected<json, std::string> {
            // Emitted while the body is still running, so the event line is printed ahead of the
            // answer line.
            app.emit("main", "install-progress",
                     zuv::json::to_raw_value(json{{"id", id}, {"agent", agent}}));
            return json{{"installed", id}, {"home", state.home.filename().string()}};
        });
    bind<"remove_item">(b, [](std::string id, app::AppState&) -> std::expected<void, std::string> {
        return std::unexpected("Kurulum bulunamadı: " + id);
    });
    bind<"smoke_complete">(
        b,
        [](json report, app::AppState&, shell::AppHandle& app) -> std::expected<void, std::string> {
            // A report without a code asks for exit status 0.
            app.exit(report.value("code", 0));
            return {};
        });
    return b;
}

TEST_F(ZuvInvoke, PrintsEventsThenTheAnswerAndExitsZeroWhenAllAnswerOk) {
    const ToolRun run = run_in_process(
        with_folders({"install_item", R"({"id":"skill:a","agentId":"codex"})"}), cli_bindings());
    EXPECT_EQ(run.status, 0) << run.err;
    // Built with dump because the temporary folder's name differs from run to run. The keys come
    // out sorted, with home before installed.
    const std::string answer =
        json{{"ok", {{"installed", "skill:a"}, {"home", home.path().filename().string()}}}}.dump();
    EXPECT_EQ(run.out, R"({"event":"install-progress","payload":{"agent":"codex","id":"skill:a"}})"
                       "\n" +
                           answer + "\n");
    EXPECT_EQ(run.err, "");
}

// Three different failures in one script: a body's own error, an unknown command, and arguments
// given as an array, which has no id key. All three get an answer line, so a failure does not stop
// the commands after it.
TEST_F(ZuvInvoke, AScriptRunsInOrderAndAnyFailureExitsOne) {
    const std::string script =
        write("script.json", R"([["remove_item", {"id": "skill:a"}], ["nope", {}],
                                 ["remove_item", []]])");
    const ToolRun run = run_in_process(with_folders({"--script", script}), cli_bindings());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"err\":\"Kurulum bulunamadı: skill:a\"}\n"
                       "{\"err\":\"Command nope not found\"}\n"
                       "{\"err\":\"invalid args `id` for command `remove_item`: command "
                       "remove_item missing required key id\"}\n");
}

TEST_F(ZuvInvoke, AnExitRequestEndsTheRunWithItsStatus) {
    const std::string script = write(
        "script.json", R"([["smoke_complete", {"report": {"code": 3}}], ["remove_item", {}]])");
    const ToolRun run = run_in_process(with_folders({"--script", script}), cli_bindings());
    EXPECT_EQ(run.status, 3);
    // Only the first command has a line: its void result prints as null, and the exit request
    // keeps remove_item from running. Had it run, its missing id would have printed an error.
    EXPECT_EQ(run.out, "{\"ok\":null}\n");
}

TEST_F(ZuvInvoke, UnusableCommandLinesAndFilesExitTwoWithTheReason) {
    // The inner array has a command but no arguments, so it is not a pair.
    const std::string bad_script = write("bad.json", R"([["remove_item"]])");
    const std::string not_json = write("not.json", "[");
    const std::string bad_peers = write("peers.json", R"({"site":"https://127.0.0.1:1","x":"y"})");
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{}, "zuv-invoke: give one command and at most one argument text\n"},
        {{"a", "{}", "b"}, "zuv-invoke: give one command and at most one argument text\n"},
        {{"--frobnicate", "x"}, "zuv-invoke: unknown option --frobnicate\n"},
        {{"--home"}, "zuv-invoke: --home needs a value\n"},
        {{"--script", bad_script, "x"}, "zuv-invoke: --script takes no command\n"},
        {{"--script", bad_script},
         "zuv-invoke: " + bad_script + ": element 0 must be a pair [command, args]\n"},
        {{"--script", not_json, "--home", "h"},
         "zuv-invoke: " + not_json + ": EOF while parsing a list at line 1 column 1\n"},
        {{"--peers", bad_peers, "x"}, "zuv-invoke: " + bad_peers + ": unknown peer `x`\n"},
    };
    // These cases bypass with_folders, so each argument list reaches the command line exactly as
    // written.
    for (const auto& c : cases) {
        const ToolRun run = run_in_process(c.args, cli_bindings());
        EXPECT_EQ(run.status, 2);
        // Only the start is compared, which allows more text to follow the reason. Nothing may
        // reach the output stream, since no command was run.
        EXPECT_TRUE(run.err.starts_with(c.reason)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The command is given without argument text, which is allowed. An unknown command still counts as
// answered with an error, so the status is 1 and not the 2 of a failed setup.
TEST_F(ZuvInvoke, ToolAnswersACommandWithoutABodyAsNotFound) {
    const ToolRun run = run_tool(with_folders({"x"}));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "{\"err\":\"Command x not found\"}\n");
}

TEST_F(ZuvInvoke, ToolRunsAScriptInOneProcess) {
    // The capital letter in Get_item shows that command names are matched by exact case, as
    // get_item does have a body in the tool.
    const std::string script = write("script.json", R"([["x", {}], ["Get_item", {"id": "a"}]])");
    const ToolRun run = run_tool(with_folders({"--script", script}));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "{\"err\":\"Command x not found\"}\n"
                       "{\"err\":\"Command Get_item not found\"}\n");
}

// The twelve keys that open every item checked below, in the order they must be written.
const std::vector<std::string> item_keys = {"id",      "name",     "description", "type",
                                            "author",  "repo",     "source",      "tags",
                                            "install", "featured", "license",     "category"};

TEST_F(ZuvInvoke, ToolPrintsAnItemAsWriteItemWritesIt) {
    const auto picks = catalog::load_builtin_picks(catalog::embedded_picks_document());
    ASSERT_TRUE(picks.has_value()) << picks.error();
    const auto gsap = std::ranges::find(*picks, std::string("zuv-pick:gsap"), &catalog::Item::id);
    // The iterator is dereferenced below, so a missing pick has to end the test here.
    ASSERT_NE(gsap, picks->end());
    std::string written;
    catalog::write_item(*gsap, written);

    const ToolRun run = run_tool(with_folders({"get_item", R"({"id":"zuv-pick:gsap"})"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected text comes from calling write_item in this process, so the tool's answer must
    // match it byte for byte.
    EXPECT_EQ(run.out, R"({"ok":)" + written + "}\n");
    // ordered_json keeps the keys in the order of the text, where plain json would sort them.
    const auto item = nlohmann::ordered_json::parse(run.out).at("ok");
    const std::vector<std::string> keys = keys_of(item);
    // Must stop the test when keys are missing, because the range below reads twelve elements from
    // the start.
    ASSERT_GE(keys.size(), item_keys.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 12), item_keys);
    EXPECT_EQ(keys.back(), "pick");
}

TEST_F(ZuvInvoke, ToolPrintsALocalPageWithItsKeysInDeclarationOrder) {
    const ToolRun run = run_tool(
        with_folders({"query_catalog", R"({"query":{"author":"greensock","pageSize":1}})"}));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto page = nlohmann::ordered_json::parse(run.out).at("ok");
    EXPECT_EQ(keys_of(page),
              (std::vector<std::string>{"items", "total", "page", "pageSize", "origin"}));
    EXPECT_EQ(page.at("origin"), "local");
    // The query asks for a page size of 1, so exactly one item comes back, and this check also
    // guards the index below.
    ASSERT_EQ(page.at("items").size(), 1U);
    const std::vector<std::string> keys = keys_of(page.at("items")[0]);
    ASSERT_GE(keys.size(), item_keys.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 12), item_keys);
}

TEST_F(ZuvInvoke, ToolExitsTwoWithTheSetupFailureOnStandardError) {
    // The test process holds the lock in the same data folder that the tool is given, so the tool
    // finds it taken. The lock object must stay alive until the run is over.
    auto held = platform::InstanceLock::acquire(data.path() / "app.lock");
    ASSERT_TRUE(held.has_value());
    const ToolRun run = run_tool(with_folders({"x"}));
    // Status 2 sets a failed setup apart from a command that answered with an error, and no answer
    // line is printed.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ZUV skills zaten çalışıyor.\n");
    EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace zuv::dispatch
