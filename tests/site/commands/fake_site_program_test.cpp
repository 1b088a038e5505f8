// zuv-fake-site on its own: it prints its origin, answers a sign-up that zuv-invoke sends and
// keeps the account in its state file across a restart.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::filesystem::path built(const char* name) {
    return zuv::testing::build_folder() / name;
}

class FakeSiteProgram : public ::testing::Test {
protected:
    // Starts the program on the state file and answers its origin.
    std::string start_site() {
        site = std::make_unique<testing::ChildProcess>(
            built("zuv-fake-site"), std::vector<std::string>{"--state", state_file().string()},
            std::map<std::string, std::string>{}, root.path());
        std::string origin;
        EXPECT_TRUE(testing::eventually(
            [&] {
                const std::string out = site->standard_output();
                const std::size_t end = out.find('\n');
                origin = out.substr(0, end);
                return end != std::string::npos;
            },
            10s))
            << site->standard_error();
        last_origin = origin;
        return origin;
    }

    void stop_site() {
        ::kill(site->pid(), SIGTERM);
        EXPECT_EQ(site->wait_for_exit(10s), 0) << site->standard_error();
    }

    // One command through zuv-invoke on fresh folders below `name`; its output lines.
    std::vector<json> invoke(const std::string& name, const std::string& origin,
                             const std::string& command, const json& args, int exit_code = 0) {
        const std::filesystem::path folder = root.path() / name;
        std::filesystem::create_directories(folder / "home");
        std::ofstream(folder / "peers.json") << json{{"site", origin}}.dump();
        testing::ChildProcess run(built("zuv-invoke"),
                                  {"--home", (folder / "home").string(), "--data",
                                   (folder / "data").string(), "--peers",
                                   (folder / "peers.json").string(), command, args.dump()},
                                  {{"XDG_CONFIG_HOME", (folder / "config").string()}}, folder);
        EXPECT_EQ(run.wait_for_exit(30s), exit_code)
            << run.standard_output() << run.standard_error();
        std::vector<json> lines;
        std::istringstream out(run.standard_output());
        for (std::string line; std::getline(out, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    // The last output line of one command against the site last started: its "ok" or "err".
    json answer(const std::string& who, const std::string& command, const json& args) {
        const std::vector<json> lines = invoke(who, last_origin, command, args);
        return lines.empty() ? json() : lines.back();
    }

    // Signs `who` up under the name at the site last started; the new account's user id.
    std::string sign_up(const std::string& who, const std::string& name) {
        const json account = {
            {"name", name}, {"email", who + "@example.com"}, {"password", "correct horse battery"}};
        return answer(who, "site_register", account)
            .at("ok")
            .at("user")
            .at("id")
            .get<std::string>();
    }

    std::filesystem::path state_file() const { return root.path() / "site-state.json"; }

    testing::TempDir root;
    std::unique_ptr<testing::ChildProcess> site;
    std::string last_origin;
};

TEST_F(FakeSiteProgram, KeepsTheAccountOfASignUpAcrossARestart) {
    const std::string first = start_site();
    ASSERT_TRUE(first.starts_with("http://127.0.0.1:")) << first;
    const json account = {{"name", "Ada Lovelace"},
                          {"email", "ada@example.com"},
                          {"password", "correct horse battery"}};
    const std::vector<json> signed_up = invoke("first", first, "site_register", account);
    ASSERT_EQ(signed_up.size(), 2U);
    EXPECT_EQ(signed_up[0].at("event"), "site-session");
    EXPECT_EQ(signed_up[0].at("payload").at("user").at("email"), "ada@example.com");
    EXPECT_EQ(signed_up[1].at("ok").at("user").at("name"), "Ada Lovelace");
    stop_site();
    EXPECT_TRUE(std::filesystem::exists(state_file()));

    const std::string second = start_site();
    const std::vector<json> signed_in =
        invoke("second", second, "site_login",
               {{"email", "ada@example.com"}, {"password", "correct horse battery"}});
    ASSERT_EQ(signed_in.size(), 2U);
    EXPECT_EQ(signed_in[1].at("ok").at("user").at("name"), "Ada Lovelace");
    stop_site();
}

// Two accounts of one zuv-fake-site, each a zuv-invoke of its own folders: they find each
// other, connect, block, lift and report with the site's exact answers.
TEST_F(FakeSiteProgram, TwoAccountsFindConnectBlockAndReportThroughZuvInvoke) {
    const std::string origin = start_site();
    // The answer of one command: the last line's "ok", or its refusal.
    const std::string ada = sign_up("ada", "Ada Lovelace");
    const std::string bob = sign_up("bob", "Bob Babbage");

    const json page = answer("ada", "site_people_directory", {{"view", "all"}}).at("ok");
    ASSERT_EQ(page.at("items").size(), 1U) << page;
    EXPECT_EQ(page.at("items").at(0).at("key"), bob);
    EXPECT_EQ(
        answer("ada", "site_people_search", {{"q", "bob"}}).at("ok").at("items").at(0).at("id"),
        bob);
    EXPECT_EQ(answer("ada", "site_people_connect", {{"user", bob}, {"action", "request"}}),
              json::parse(R"({"ok":{"state":"out"}})"));
    EXPECT_EQ(answer("bob", "site_people_connection_states", {{"users", {ada}}}).at("ok"),
              (json{{"states", {{ada, "in"}}}, {"me", bob}}));
    EXPECT_EQ(answer("bob", "site_people_connect", {{"user", ada}, {"action", "accept"}}),
              json::parse(R"({"ok":{"state":"on"}})"));
    EXPECT_EQ(answer("ada", "site_people_connections", {{"list", "on"}})
                  .at("ok")
                  .at("items")
                  .at(0)
                  .at("id"),
              bob);

    EXPECT_EQ(answer("bob", "site_people_block", {{"user", ada}, {"kind", "engel"}}),
              json::parse(R"({"ok":{"kind":"engel"}})"));
    EXPECT_EQ(answer("ada", "site_people_directory", {{"view", "all"}}),
              json::parse(R"({"ok":{"items":[],"next":null}})"));
    EXPECT_EQ(answer("bob", "site_people_blocks", json::object()).at("ok").at("items").size(), 1U);
    EXPECT_EQ(answer("bob", "site_people_block", {{"user", ada}, {"kind", "sessiz"}}),
              json::parse(R"({"ok":{"kind":"sessiz"}})"));
    EXPECT_EQ(answer("bob", "site_people_block", {{"user", ada}}),
              json::parse(R"({"ok":{"kind":null}})"));
    EXPECT_EQ(answer("ada", "site_people_report", {{"user", bob}, {"reason", "spam"}}),
              json::parse(R"({"ok":null})"));
    stop_site();
}

// Two accounts through zuv-invoke: one founds a community, the other finds it, opens it, joins,
// mutes and leaves it; the founder lists its members; a session that the site ended elsewhere
// is told to the page before the refusal it causes.
TEST_F(FakeSiteProgram, TwoAccountsUseTheCommunitiesThroughZuvInvoke) {
    const std::string origin = start_site();
    const std::string ada = sign_up("ada", "Ada Lovelace");
    sign_up("bob", "Bob Babbage");

    EXPECT_EQ(answer("ada", "site_community_create",
                     {{"community",
                       {{"name", " Agent  Lab "},
                        {"slug", "Agent-Lab"},
                        {"visibility", "acik"},
                        {"category", "kod"}}}})
                  .at("ok")
                  .at("slug"),
              "agent-lab");
    const json found =
        answer("bob", "site_communities", {{"q", "agent"}, {"category", "kod"}, {"newest", true}});
    ASSERT_EQ(found.at("ok").at("items").size(), 1U) << found;
    EXPECT_EQ(found.at("ok").at("items").at(0).at("name"), "Agent Lab");
    EXPECT_EQ(answer("bob", "site_community", {{"id", "agent-lab"}}).at("ok").at("can").at("join"),
              true);
    EXPECT_EQ(answer("bob", "site_community_membership",
                     {{"id", "agent-lab"}, {"action", {{"action", "join"}}}}),
              json::parse(R"({"ok":{"state":"uye","role":null,"muted":false}})"));
    EXPECT_EQ(answer("bob", "site_community_membership",
                     {{"id", "agent-lab"}, {"action", {{"action", "mute"}, {"on", true}}}}),
              json::parse(R"({"ok":{"state":"uye","role":null,"muted":true}})"));
    const json members = answer("ada", "site_community_members", {{"id", "agent-lab"}});
    ASSERT_EQ(members.at("ok").at("items").size(), 2U) << members;
    EXPECT_EQ(members.at("ok").at("items").at(0).at("id"), ada);
    EXPECT_EQ(answer("bob", "site_community_membership",
                     {{"id", "agent-lab"}, {"action", {{"action", "leave"}}}}),
              json::parse(R"({"ok":{"state":null,"role":null,"muted":false}})"));
    EXPECT_EQ(answer("ada", "site_communities_mine", {{"list", "uye"}})
                  .at("ok")
                  .at("items")
                  .at(0)
                  .at("me"),
              json::parse(R"({"state":"uye","role":"sahip","muted":false})"));
    EXPECT_EQ(answer("bob", "site_community_official", json::object()),
              json::parse(R"({"ok":null})"));

    // Signed out everywhere from a second sign-in, the first one's next call meets a 401.
    answer("ada-too", "site_login",
           {{"email", "ada@example.com"}, {"password", "correct horse battery"}});
    answer("ada-too", "site_account_update", {{"action", {{"action", "signOutEverywhere"}}}});
    // A refused command ends zuv-invoke with 1.
    const std::vector<json> lines =
        invoke("ada", origin, "site_communities_mine", {{"list", "uye"}}, 1);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].at("event"), "site-session");
    EXPECT_EQ(lines[0].at("payload").at("signedIn"), false);
    EXPECT_EQ(lines[1], json::parse(R"({"err":{"kind":"unauthenticated"}})"));
    // The session is forgotten: nothing more is sent for the user's own lists.
    EXPECT_EQ(invoke("ada", origin, "site_communities_mine", {{"list", "uye"}}, 1),
              std::vector<json>{json::parse(R"({"err":{"kind":"unauthenticated"}})")});
    stop_site();
}

TEST_F(FakeSiteProgram, RefusesAnUnknownOption) {
    testing::ChildProcess run(built("zuv-fake-site"), {"--colour", "blue"}, {}, root.path());
    EXPECT_EQ(run.wait_for_exit(10s), 2);
    EXPECT_EQ(run.standard_error(), "usage: zuv-fake-site [--port N] [--state FILE]\n");
}

} // namespace
} // namespace zuv::site
