// Dispatching: name matching, window-thread and task commands, answers in the order tasks
// finish, arguments decoded on the pool, and the answers of bodies that fail or throw.

#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "test_commands.hpp"

namespace zuv::dispatch::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Runs commands through a dispatcher and checks who answers, on which thread, in which order and
// in what form. A test fills a set of bindings, hands it to a test application, and either calls
// and gets the finished answer or sends and keeps a future. Bodies that wait on shared gates let
// the test decide when a pool task may finish, so order is checked without sleeping. The
// zero-length wait here just polls such a future and does not block or consume its answer.
bool is_ready(const std::future<shell::Answer>& answer) {
    return answer.wait_for(0s) == std::future_status::ready;
}

TEST(Dispatch, NamesOutsideTheTableAreLeftToTheShell) {
    CommandBindings b;
    bind<"get_item">(
        b, [](std::string id, TestState&) -> std::expected<json, std::string> { return id; });
    TestApp app(std::move(b));
    for (const char* name : {"Get_item", "get_item ", "get_ite", "x", "plugin:window|close"}) {
        EXPECT_EQ(app.call(name, R"({"id":"a"})"),
                  err(std::string("Command ") + name + " not found"));
    }
    EXPECT_EQ(app.call("get_item", R"({"id":"a"})"), ok("a"));
}

TEST(Dispatch, ACommandWithoutABodyIsNotFound) {
    TestApp app(CommandBindings{});
    // The name is in the command table, but no body is bound to it in this application. The answer
    // is the same as for a name outside the table.
    EXPECT_EQ(app.call("overview", "{}"), err("Command overview not found"));

    bool answered = false;
    shell::InvokeCall call{"overview", shell::JsonArgs{"{}"}, "main",
                           shell::Responder([&](bool, const std::string&) { answered = true; })};
    // Calls the dispatcher without the shell to see its side of the arrangement: it returns false
    // and leaves the responder unused, so the call can still be answered by someone else.
    EXPECT_FALSE(app.dispatcher_.handle(call));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(call.responder.answered());
}

TEST(Dispatch, TasksAnswerAsTheyFinishWhileWindowThreadCommandsAnswerAtOnce) {
    // Shared ownership, because the bodies hold the gates inside the bindings and run on pool
    // threads, while the test opens them from its own.
    auto gates = std::make_shared<Gates>();
    const auto caller = std::this_thread::get_id();
    CommandBindings b;
    bind<"reports_list">(
        b, [gates, caller](std::uint32_t limit, TestState&) -> std::expected<json, std::string> {
            gates->wait(limit);
            return json{{"limit", limit}, {"onCaller", std::this_thread::get_id() == caller}};
        });
    bind<"get_item">(b, [caller](std::string id, TestState&) -> std::expected<json, std::string> {
        return json{{"id", id}, {"onCaller", std::this_thread::get_id() == caller}};
    });
    TestApp app(std::move(b));

    auto first = app.send("reports_list", R"({"limit":1})");
    auto second = app.send("reports_list", R"({"limit":2})");
    auto inline_call = app.send("get_item", R"({"id":"x"})");
    // Ready straight after sending, although two earlier tasks are still waiting at their gates: a
    // window-thread command runs within the send itself.
    ASSERT_TRUE(is_ready(inline_call));
    EXPECT_EQ(inline_call.get(), ok(json{{"id", "x"}, {"onCaller", true}}));
    EXPECT_FALSE(is_ready(first));
    EXPECT_FALSE(is_ready(second));

    // Opened in reverse order, so the later call finishes first. This needs at least two pool
    // threads; with one, the second task would sit behind the first and the next line would wait
    // forever.
    gates->open(2);
    EXPECT_EQ(second.get(), ok(json{{"limit", 2}, {"onCaller", false}}));
    EXPECT_FALSE(is_ready(first));
    gates->open(1);
    EXPECT_EQ(first.get(), ok(json{{"limit", 1}, {"onCaller", false}}));
}

TEST(Dispatch, TaskArgumentsAreReadOnThePoolNotByTheCaller) {
    auto gates = std::make_shared<Gates>();
    CommandBindings b;
    bind<"reports_list">(
        b, [gates](std::uint32_t limit, TestState&) -> std::expected<json, std::string> {
            gates->wait(limit);
            return limit;
        });
    TestApp app(std::move(b), 1);
    auto busy = app.send("reports_list", R"({"limit":1})");
    auto bad = app.send("reports_list", R"({"limit":"ten"})");
    EXPECT_FALSE(is_ready(bad)); // the only pool thread is busy, so nothing read it yet
    // Releases the single pool thread, which then finishes the first task and goes on to read the
    // bad arguments of the second. Without it, the get below would not return.
    gates->open(1);
    EXPECT_EQ(busy.get(), ok(1));
    EXPECT_EQ(bad.get(), err("invalid args `limit` for command `reports_list`: invalid type: "
                             "string \"ten\", expected u32"));
}

TEST(Dispatch, ResultsAndErrorsAreAnsweredInTheCommandsForms) {
    CommandBindings b;
    bind<"set_report_collect">(b, [](bool enabled, TestState&) -> std::expected<void, std::string> {
        if (!enabled) {
            return std::unexpected("Raporlar kapatılamadı.");
        }
        return {};
    });
    bind<"site_me">(b, []() -> std::expected<json, site::SiteError> {
        site::SiteError error;
        error.kind = site::SiteErrorKind::notFound;
        error.code = "yok";
        // Set on purpose to something recognisable: the expected answer for notFound holds just
        // the kind and the code, so this text must not appear in it.
        error.message = "not written for this kind";
        return std::unexpected(error);
    });
    bind<"find_agents">(b, [](TestState&) { return json::array({"codex"}); });
    bind<"smoke_enabled">(b, [](TestState&) { return false; });
    // A body returning void and one returning an expected void both answer null on success.
    bind<"site_flow_close">(b, [](shell::AppHandle&) {});
    TestApp app(std::move(b));

    EXPECT_EQ(app.call("set_report_collect", R"({"enabled":true})"), ok(nullptr));
    EXPECT_EQ(app.call("set_report_collect", R"({"enabled":false})"),
              err("Raporlar kapatılamadı."));
    EXPECT_EQ(app.call("site_me", "{}"), err(json{{"kind", "notFound"}, {"code", "yok"}}));
    EXPECT_EQ(app.call("find_agents", "{}"), ok(json::array({"codex"})));
    EXPECT_EQ(app.call("smoke_enabled", "{}"), ok(false));
    EXPECT_EQ(app.call("site_flow_close", "{}"), ok(nullptr));
}

TEST(Dispatch, ARecordIsAnsweredInDeclarationOrderAndAGenericValueWithSortedKeys) {
    CommandBindings b;
    bind<"get_item">(b, [](std::string id, TestState&) -> std::expected<Query, std::string> {
        return Query{.search = id, .page = 3};
    });
    bind<"reports_list">(b, [](std::uint32_t, TestState&) -> std::expected<json, std::string> {
        // nlohmann's default object type keeps its keys sorted, so page comes before search in the
        // text, however they are written here.
        return json{{"search", "x"}, {"page", 3}};
    });
    bind<"find_agents">(b, [](TestState&) {
        return std::vector<std::optional<Query>>{Query{.search = "a"}, std::nullopt};
    });
    TestApp app(std::move(b));

    // Compares the raw text, since two parsed objects are equal whatever their key order and would
    // hide the difference being tested.
    EXPECT_EQ(app.call("get_item", R"({"id":"x"})").text, R"({"search":"x","page":3})");
    EXPECT_EQ(app.call("reports_list", R"({"limit":1})").text, R"({"page":3,"search":"x"})");
    EXPECT_EQ(app.call("find_agents", "{}").text, R"([{"search":"a","page":0},null])");
}

TEST(Dispatch, ABodyThatThrowsFailsInItsCommandsForm) {
    CommandBindings b;
    bind<"reports_list">(b,
                         [](std::uint32_t limit, TestState&) -> std::expected<json, std::string> {
                             if (limit == 0) {
                                 // An int carries no message, so the answer for limit 0 ends after
                                 // "panicked" with no quoted text.
                                 throw 42;
                             }
                             throw std::runtime_error("lock \"reports\" poisoned");
                         });
    bind<"site_me">(
        b, []() -> std::expected<json, site::SiteError> { throw std::runtime_error("boom"); });
    bind<"get_item">(b, [](std::string, TestState&) -> std::expected<json, std::string> {
        throw std::runtime_error("boom");
    });
    {
        // The order of the calls matters because task numbers appear in the answers: limit 1 runs
        // as task 1 and limit 0 as task 2. The bindings are copied in, not moved, so the second
        // application below can use them again, and its numbering starts at 1. get_item runs on
        // the window thread, so its message names the command instead of a task.
        TestApp app(b);
        EXPECT_EQ(app.call("reports_list", R"({"limit":1})"),
                  err(R"(task 1 panicked with message "lock \"reports\" poisoned")"));
        EXPECT_EQ(app.call("reports_list", R"({"limit":0})"), err("task 2 panicked"));
        EXPECT_EQ(app.call("get_item", R"({"id":"a"})"),
                  err(R"(command get_item panicked with message "boom")"));
    }
    TestApp app(b);
    EXPECT_EQ(app.call("site_me", "{}"),
              err(json{{"kind", "internal"},
                       {"code", "task"},
                       {"message", R"(task 1 panicked with message "boom")"}}));
}

// A type that no application here registers, so asking for it as a state makes the lookup fail.
struct Unregistered {};

TEST(Dispatch, AMissingStateOrWindowIsTheCallsFailure) {
    CommandBindings b;
    bind<"get_item">(
        b, [](std::string, Unregistered&) -> std::expected<json, std::string> { return nullptr; });
    bind<"window_toggle_maximize">(
        b, [](shell::Window&) -> std::expected<void, std::string> { return {}; });
    TestApp app(std::move(b));
    EXPECT_EQ(app.call("get_item", R"({"id":"a"})"),
              err("state not managed for field `state` on command `get_item`"));
    EXPECT_EQ(app.call("window_toggle_maximize", "{}"),
              err("no calling window for field `window` on command `window_toggle_maximize`"));
}

TEST(Dispatch, ArgumentsAreReadBeforeTheStateExceptForSiteCommands) {
    CommandBindings b;
    bind<"get_item">(
        b, [](std::string, Unregistered&) -> std::expected<json, std::string> { return nullptr; });
    bind<"site_me">(b, []() -> std::expected<json, site::SiteError> { return nullptr; });
    bind<"site_vote">(
        b, [](VoteKind, std::string) -> std::expected<json, site::SiteError> { return nullptr; });
    // Declared before the dispatcher, which is built on it, so it is destroyed after it.
    shell::HeadlessShell shell; // no states registered at all
    Dispatcher dispatcher(shell, std::move(b), 2);
    shell.set_invoke_handler(dispatcher.handler());
    const auto call = [&](const char* command, const char* args) {
        return shell.invoke(command, shell::JsonArgs{args}).get();
    };
    // Both the argument and the state are missing here, so the message shows which was looked at
    // first: the argument. The site_vote call below has the same two problems and reports the
    // state.
    EXPECT_EQ(call("get_item", "{}"), err("invalid args `id` for command `get_item`: command "
                                          "get_item missing required key id"));
    EXPECT_EQ(call("site_vote", "{}"),
              err("state not managed for field `state` on command `site_vote`"));
    // This body takes no parameters, yet the call fails for lack of a state, so a site command
    // needs its states whether or not its body asks for one.
    EXPECT_EQ(call("site_me", "{}"),
              err("state not managed for field `state` on command `site_me`"));
}

} // namespace
} // namespace zuv::dispatch::testing
