#pragma once
// Test-only argument types and a dispatcher on the headless shell for binding test bodies to
// table entries.

#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "dispatch/bind.hpp"
#include "dispatch/dispatcher.hpp"
#include "json/record.hpp"
#include "shell/headless/headless_shell.hpp"
#include "site/client/site_client.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::dispatch::testing {

// A shared state the test bodies ask for.
struct TestState {
    std::string label = "registered";
};

enum class VoteKind { topic, comment };
constexpr auto json_schema(json::tag<VoteKind>) {
    using namespace json;
    return enumeration<VoteKind>("VoteKind", choice("topic", VoteKind::topic),
                                 choice("comment", VoteKind::comment));
}

struct Query {
    std::string search;
    std::uint64_t page = 0;
};
constexpr auto json_schema(json::tag<Query>) {
    using namespace json;
    return record<Query>("Query", defaulted("search", &Query::search),
                         defaulted("page", &Query::page));
}

struct SignIn {
    std::string provider;
};
struct ConnectWhop {};
struct Page {
    std::string path;
};
struct FlowRequest : std::variant<SignIn, ConnectWhop, Page> {
    using variant::variant;
};
constexpr auto json_schema(json::tag<SignIn>) {
    return json::record<SignIn>("FlowRequest::SignIn",
                                json::required("provider", &SignIn::provider));
}
constexpr auto json_schema(json::tag<ConnectWhop>) {
    return json::record<ConnectWhop>("FlowRequest::ConnectWhop");
}
constexpr auto json_schema(json::tag<Page>) {
    return json::record<Page>("FlowRequest::Page", json::required("path", &Page::path));
}
constexpr auto json_schema(json::tag<FlowRequest>) {
    using namespace json;
    return tagged<FlowRequest>("FlowRequest", "kind", alternative<SignIn>("signIn"),
                               alternative<ConnectWhop>("connectWhop"), alternative<Page>("page"));
}

// The headless shell with a dispatcher over the given bindings, and the shared states the test
// bodies use (a TestState and a SiteClient of the given site, by default one that never
// answers).
class TestApp {
public:
    explicit TestApp(CommandBindings bindings, std::size_t threads = 4,
                     const std::string& site = "http://127.0.0.1:9")
        : client(zuv::testing::make_test_site_client(site, folder.path())),
          dispatcher_(shell_, std::move(bindings), threads) {
        shell_.set_invoke_handler(dispatcher_.handler());
        shell_.states().manage(state);
        shell_.states().manage(client);
    }

    std::future<shell::Answer> send(std::string command, std::string args_text) {
        return shell_.invoke(std::move(command), shell::JsonArgs{std::move(args_text)});
    }
    shell::Answer call(std::string command, std::string args_text) {
        return send(std::move(command), std::move(args_text)).get();
    }

    zuv::testing::TempDir folder;
    std::shared_ptr<TestState> state = std::make_shared<TestState>();
    std::shared_ptr<site::SiteClient> client;
    shell::HeadlessShell shell_;
    Dispatcher dispatcher_;
};

// Answers as the page receives them; a generic value's object keys come sorted.
inline shell::Answer ok(const nlohmann::json& value) {
    return {true, json::dump(value)};
}
inline shell::Answer err(const nlohmann::json& value) {
    return {false, json::dump(value)};
}

} // namespace zuv::dispatch::testing

namespace zuv::dispatch::testing {

// Holds task bodies until the test opens their gate.
class Gates {
public:
    void open(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            opened_.insert(id);
        }
        changed_.notify_all();
    }
    void wait(std::uint64_t id) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return opened_.contains(id); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::uint64_t> opened_;
};

} // namespace zuv::dispatch::testing
