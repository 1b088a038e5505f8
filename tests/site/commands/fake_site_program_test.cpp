// zuv-fake-site on its own: it prints its origin, answers a sign-up that zuv-invoke sends and
// keeps the account in its state file across a restart.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/fake_site_program.hpp"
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
        const std::optional<std::string> origin = testing::fake_site_origin(*site);
        EXPECT_TRUE(origin) << site->standard_error();
        last_origin = origin.value_or("");
        return last_origin;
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

    // The calls through `zuv-invoke --script` on the folders below `name`; its output lines.
    std::vector<json> invoke_script(const std::string& name, const std::string& origin,
                                    const std::vector<json>& calls) {
        return testing::invoke_script(root.path() / name, origin, json(calls)).lines;
    }

    // The answers of a script, one for each call, without its events.
    std::vector<json> script_answers(const std::string& who, const std::string& origin,
                                     const std::vector<json>& calls) {
        std::vector<json> out;
        for (json& line : invoke_script(who, origin, calls)) {
            if (!line.contains("event")) {
                out.push_back(std::move(line));
            }
        }
        EXPECT_EQ(out.size(), calls.size()) << who << " " << json(calls).dump();
        out.resize(calls.size());
        return out;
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

// Two accounts of one zuv-fake-site write to each other through `zuv-invoke --script`: a first
// message waits in the request box, is accepted and answered; an own message is taken back
// within two minutes of the site's clock and not after; read marks, a report and a block.
TEST_F(FakeSiteProgram, TwoAccountsExchangeDirectMessagesThroughZuvInvokeScripts) {
    const std::string origin = start_site();
    const auto answers = [&](const std::string& who, const std::vector<json>& calls) {
        return script_answers(who, origin, calls);
    };
    const auto account = [](const std::string& who, const std::string& name) {
        return json::array({"site_register",
                            {{"name", name},
                             {"email", who + "@example.com"},
                             {"password", "correct horse battery"}}});
    };
    const auto dm_count = [](const json& answer) { return answer.at("ok").at("dm"); };
    const std::string ada =
        answers("ada", {account("ada", "Ada Lovelace")})[0].at("ok").at("user").at("id");
    const std::string bob =
        answers("bob", {account("bob", "Bob Babbage")})[0].at("ok").at("user").at("id");

    // 1. Ada writes first; not connected, the message waits in Bob's request box.
    const json first =
        answers("ada", {{"site_messages_send", {{"to", bob}, {"text", " Hello Bob "}}}})[0].at(
            "ok");
    const std::int64_t conversation = first.at("conversation");
    const std::int64_t hello = first.at("message").at("id");
    EXPECT_EQ(first.at("message").at("text"), "Hello Bob");
    const auto waiting = answers("bob", {{"site_messages_inbox", {{"requests", true}}},
                                         {"site_messages_inbox", {{"requests", false}}},
                                         {"site_notifications", json::object()},
                                         {"site_messages_thread", {{"id", conversation}}}});
    const json row = waiting[0].at("ok").at("items").at(0);
    EXPECT_EQ(row.at("id"), conversation);
    EXPECT_EQ(row.at("with").at("id"), ada);
    EXPECT_EQ(row.at("with").at("name"), "Ada Lovelace");
    EXPECT_EQ(row.at("unread"), 1);
    EXPECT_EQ(row.at("last").at("text"), "Hello Bob");
    EXPECT_EQ(row.at("last").at("mine"), false);
    EXPECT_EQ(waiting[0].at("ok").at("requests"), 1);
    EXPECT_EQ(waiting[1].at("ok").at("items"), json::array());
    EXPECT_EQ(dm_count(waiting[2]), 1);
    EXPECT_EQ(waiting[3].at("ok").at("state"), "istek");

    // 2. Bob accepts and answers; Ada's poll after her last id brings the answer only.
    const auto accepted =
        answers("bob", {{"site_messages_act", {{"id", conversation}, {"action", "kabul"}}},
                        {"site_messages_reply", {{"id", conversation}, {"text", "Hi Ada"}}},
                        {"site_messages_inbox", {{"requests", false}}}});
    EXPECT_EQ(accepted[0], json::parse(R"({"ok":null})"));
    const std::int64_t hi = accepted[1].at("ok").at("message").at("id");
    EXPECT_EQ(accepted[2].at("ok").at("items").at(0).at("id"), conversation);
    const json poll = answers("ada", {{"site_messages_thread",
                                       {{"id", conversation}, {"after", hello}, {"before", 1}}}})[0]
                          .at("ok");
    EXPECT_EQ(poll.at("state"), "acik");
    ASSERT_EQ(poll.at("items").size(), 1U) << poll;
    EXPECT_EQ(poll.at("items").at(0).at("id"), hi);
    EXPECT_EQ(poll.at("items").at(0).at("text"), "Hi Ada");
    EXPECT_EQ(poll.at("items").at(0).at("mine"), false);

    // 3. Ada takes back a message at once; after the site's clock passed two minutes, no more.
    const auto undone = answers(
        "ada", {{"site_messages_reply", {{"id", conversation}, {"text", "Oops"}}},
                {"site_messages_reply", {{"id", conversation}, {"text", "Second thought"}}}});
    const std::int64_t oops = undone[0].at("ok").at("message").at("id");
    const std::int64_t second = undone[1].at("ok").at("message").at("id");
    EXPECT_EQ(
        answers("ada", {{"site_messages_undo", {{"id", conversation}, {"message", oops}}}})[0],
        json::parse(R"({"ok":null})"));
    httplib::Client control(origin);
    const auto moved = control.Post("/__fake/clock", R"({"advanceMs":120000})", "application/json");
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->status, 200) << moved->body;
    const auto late =
        answers("ada", {{"site_messages_undo", {{"id", conversation}, {"message", second}}},
                        {"site_messages_thread", {{"id", conversation}, {"after", hi}}}});
    EXPECT_EQ(late[0], json::parse(R"({"err":{"kind":"notFound","code":"yok"}})"));
    ASSERT_EQ(late[1].at("ok").at("items").size(), 1U) << late[1];
    EXPECT_EQ(late[1].at("ok").at("items").at(0).at("id"), second);

    // 4. Bob reads the conversation and the count drops; he reports the last message.
    const auto read = answers(
        "bob", {{"site_notifications", json::object()},
                {"site_messages_act", {{"id", conversation}, {"action", "okundu"}}},
                {"site_notifications", json::object()},
                {"site_messages_report",
                 {{"id", conversation}, {"message", second}, {"reason", "spam"}, {"note", "x"}}}});
    EXPECT_EQ(dm_count(read[0]), 1);
    EXPECT_EQ(read[1], json::parse(R"({"ok":null})"));
    EXPECT_EQ(dm_count(read[2]), 0);
    EXPECT_EQ(read[3], json::parse(R"({"ok":null})"));

    // 5. Bob blocks Ada: she can write to him no more, and the conversation leaves her inbox.
    EXPECT_EQ(
        answers("bob", {{"site_messages_act", {{"id", conversation}, {"action", "engelle"}}}})[0],
        json::parse(R"({"ok":null})"));
    const auto blocked =
        answers("ada", {{"site_messages_send", {{"to", bob}, {"text", "Still there?"}}},
                        {"site_messages_reply", {{"id", conversation}, {"text", "Hello?"}}},
                        {"site_messages_inbox", {{"requests", false}}}});
    const json engelli = json::parse(R"({"err":{"kind":"forbidden","code":"engelli"}})");
    EXPECT_EQ(blocked[0], engelli);
    EXPECT_EQ(blocked[1], engelli);
    EXPECT_EQ(blocked[2].at("ok").at("items"), json::array());

    // The site's log holds the exact requests.
    const auto logged = control.Get("/__fake/requests");
    ASSERT_TRUE(logged);
    std::vector<std::string> bodies;
    for (const json& request : json::parse(logged->body)) {
        if (request.at("target") == "/api/messages/" + std::to_string(conversation) &&
            request.at("method") == "POST") {
            bodies.push_back(request.at("body"));
        }
    }
    const std::string geri = R"({"action":"geri","message":)";
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          R"({"action":"kabul"})", R"({"action":"gonder","text":"Hi Ada"})",
                          R"({"action":"gonder","text":"Oops"})",
                          R"({"action":"gonder","text":"Second thought"})",
                          geri + std::to_string(oops) + "}", geri + std::to_string(second) + "}",
                          R"({"action":"okundu"})",
                          R"({"action":"sikayet","message":)" + std::to_string(second) +
                              R"(,"note":"x","reason":"spam"})",
                          R"({"action":"engelle"})", R"({"action":"gonder","text":"Hello?"})"}));

    // A refused session cookie: "site-session" signed out comes before the error.
    const json force = {
        {"path", "/api/messages"}, {"status", 401}, {"body", R"({"error":"oturum"})"}};
    ASSERT_TRUE(control.Post("/__fake/force", force.dump(), "application/json"));
    const auto refused =
        invoke_script("ada", origin, {{"site_messages_inbox", {{"requests", false}}}});
    ASSERT_EQ(refused.size(), 2U);
    EXPECT_EQ(refused[0].at("event"), "site-session");
    EXPECT_EQ(refused[0].at("payload").at("signedIn"), false);
    EXPECT_EQ(refused[1], json::parse(R"({"err":{"kind":"unauthenticated"}})"));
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

// The owner of a community invites someone ("@" and their id) through zuv-invoke, who takes the
// invitation up, and promotes them to moderator with a mask; the team list shows them so.
TEST_F(FakeSiteProgram, AnOwnerInvitesAndPromotesAModeratorThroughZuvInvoke) {
    start_site();
    sign_up("olive", "Olive Owner");
    const std::string bob = sign_up("bob", "Bob Babbage");
    answer(
        "olive", "site_community_create",
        {{"community", {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "gizli"}}}});

    EXPECT_EQ(
        answer("olive", "site_manage_member",
               {{"id", "Agent-Lab"}, {"action", {{"action", "invite"}, {"user", "@" + bob}}}}),
        json::parse(R"({"ok":{"state":"davet","role":null,"perms":null,"transfer":null}})"));
    EXPECT_EQ(answer("bob", "site_community_membership",
                     {{"id", "agent-lab"}, {"action", {{"action", "join"}}}}),
              json::parse(R"({"ok":{"state":"uye","role":null,"muted":false}})"));
    EXPECT_EQ(
        answer("olive", "site_manage_member",
               {{"id", "agent-lab"},
                {"action",
                 {{"action", "role"}, {"user", bob}, {"role", "moderator"}, {"perms", 95}}}}),
        json::parse(R"({"ok":{"state":"uye","role":"yonetici","perms":95,"transfer":null}})"));
    const json team = answer("olive", "site_manage_members",
                             {{"id", "agent-lab"}, {"list", "uye"}, {"team", true}});
    ASSERT_EQ(team.at("ok").at("items").size(), 2U) << team;
    EXPECT_EQ(team.at("ok").at("items").at(1).at("id"), bob);
    EXPECT_EQ(team.at("ok").at("items").at(1).at("perms"), 95);
    EXPECT_EQ(team.at("ok").at("next"), nullptr);
    // The moderator's own page shows no open offer; a bad list sends nothing.
    EXPECT_EQ(answer("bob", "site_manage_page", {{"id", "agent-lab"}}),
              json::parse(R"({"ok":{"transfer":null}})"));
    EXPECT_EQ(invoke("bob", last_origin, "site_manage_members",
                     {{"id", "agent-lab"}, {"list", "Uye"}}, 1),
              std::vector<json>{json::parse(
                  R"({"err":{"kind":"validation","code":"gecersiz","field":"list"}})")});
    stop_site();
}

TEST_F(FakeSiteProgram, AModeratorPinsATopicAndTheOwnerReadsTheLogThroughZuvInvoke) {
    start_site();
    const std::string olive = sign_up("olive", "Olive Owner");
    const std::string bob = sign_up("bob", "Bob Babbage");
    answer("olive", "site_community_create",
           {{"community", {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}});
    answer("bob", "site_community_membership",
           {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
    answer("olive", "site_manage_member",
           {{"id", "agent-lab"},
            {"action", {{"action", "role"}, {"user", bob}, {"role", "moderator"}, {"perms", 4}}}});
    const std::string topic =
        answer("olive", "site_community_topic_create",
               {{"id", "agent-lab"}, {"title", "Rules of the lab"}, {"body", "Be kind to agents."}})
            .at("ok")
            .at("id")
            .get<std::string>();

    EXPECT_EQ(answer("bob", "site_manage_topic", {{"topic", topic}, {"action", "pin"}}),
              json::parse(R"({"ok":null})"));
    const json log = answer("olive", "site_manage_audit", {{"id", "agent-lab"}});
    ASSERT_EQ(log.at("ok").at("items").size(), 2U) << log;
    EXPECT_EQ(log.at("ok").at("items").at(0).at("action"), "konu-sabit");
    EXPECT_EQ(log.at("ok").at("items").at(0).at("actor").at("id"), bob);
    EXPECT_EQ(log.at("ok").at("items").at(0).at("target"), topic);
    EXPECT_EQ(log.at("ok").at("items").at(1).at("action"), "rol");
    EXPECT_EQ(log.at("ok").at("items").at(1).at("actor").at("id"), olive);
    EXPECT_EQ(log.at("ok").at("next"), nullptr);
    // Insights are not among the moderator's bits.
    EXPECT_EQ(
        invoke("bob", last_origin, "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}}, 1),
        std::vector<json>{json::parse(R"({"err":{"kind":"forbidden","code":"yetki"}})")});
    EXPECT_EQ(answer("olive", "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}})
                  .at("ok")
                  .at("days")
                  .size(),
              7U);
    stop_site();
}

// A member of a community through zuv-invoke scripts: reads, writes, marks read and deletes in
// its chat, reports, reads the three kinds of badges, fetches a picture as a data URL and
// records a visit; the site's log holds the exact requests.
TEST_F(FakeSiteProgram, AMemberUsesACommunitysChatBadgesPicturesAndVisitsThroughZuvInvoke) {
    const std::string origin = start_site();
    const auto answers = [&](const std::string& who, const std::vector<json>& calls) {
        return script_answers(who, origin, calls);
    };
    const std::string ada = sign_up("ada", "Ada Lovelace");
    sign_up("bob", "Bob Babbage");
    const auto founded = answers(
        "ada",
        {{"site_community_create",
          {{"community", {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}}},
         {"site_community_chat_send", {{"id", "agent-lab"}, {"text", "Welcome!"}}}});
    const std::int64_t welcome = founded[1].at("ok").at("id");

    // 1. Bob joins and uses the chat: a page, a message, the marker, a deletion.
    const auto chat = answers(
        "bob",
        {{"site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}}},
         {"site_community_chat", {{"id", "Agent-Lab"}, {"after", nullptr}, {"before", nullptr}}},
         {"site_community_chat_send", {{"id", "agent-lab"}, {"text", "  Hello all  "}}},
         {"site_community_chat_send", {{"id", "agent-lab"}, {"text", "Oops"}}},
         {"site_community_chat_read", {{"id", "agent-lab"}, {"last", welcome}}}});
    const json page = chat[1].at("ok");
    ASSERT_EQ(page.at("items").size(), 1U) << page;
    EXPECT_EQ(page.at("items").at(0).at("text"), "Welcome!");
    EXPECT_EQ(page.at("items").at(0).at("sender").at("id"), ada);
    EXPECT_EQ(page.at("lastRead"), nullptr);
    EXPECT_EQ(page.at("moderator"), false);
    const json hello = chat[2].at("ok");
    EXPECT_EQ(hello.at("text"), "Hello all");
    EXPECT_EQ(hello.at("mine"), true);
    const std::int64_t oops = chat[3].at("ok").at("id");
    EXPECT_EQ(chat[4], json::parse(R"({"ok":null})"));
    const auto after =
        answers("bob", {{"site_community_chat_delete", {{"id", "agent-lab"}, {"message", oops}}},
                        {"site_community_chat_delete", {{"id", "agent-lab"}, {"message", welcome}}},
                        {"site_community_chat", {{"id", "agent-lab"}, {"after", welcome}}}});
    EXPECT_EQ(after[0], json::parse(R"({"ok":null})"));
    EXPECT_EQ(after[1], json::parse(R"({"err":{"kind":"forbidden","code":"yetki"}})"));
    ASSERT_EQ(after[2].at("ok").at("items").size(), 1U) << after[2];
    EXPECT_EQ(after[2].at("ok").at("items").at(0).at("id"), hello.at("id"));
    EXPECT_EQ(after[2].at("ok").at("lastRead"), welcome);
    EXPECT_EQ(
        answers("ada", {{"site_notifications", json::object()}})[0].at("ok").at("communities"), 1);

    // 2. Reports to the staff and to the moderators.
    const auto reports = answers(
        "bob",
        {{"site_community_report",
          {{"kind", "topluluk"}, {"id", "agent-lab"}, {"reason", "spam"}, {"note", nullptr}}},
         {"site_community_chat_report",
          {{"id", "agent-lab"}, {"message", welcome}, {"reason", "diger"}, {"note", " odd "}}}});
    EXPECT_EQ(reports[0], json::parse(R"({"ok":null})"));
    EXPECT_EQ(reports[1], json::parse(R"({"ok":null})"));

    // 3. The three kinds of badges.
    const auto badges = answers("bob", {{"site_community_badges", {{"id", "agent-lab"}}},
                                        {"site_community_my_badges", {{"id", "agent-lab"}}},
                                        {"site_badges", {{"user", ada}}},
                                        {"site_badges", {{"user", nullptr}}}});
    EXPECT_EQ(badges[0].at("ok").at("community"), json::array());
    EXPECT_EQ(badges[0].at("ok").at("progress"),
              json::parse(R"({"buyuyen-100":[2,100],"buyuyen-1000":[2,1000],"canli":[2,20]})"));
    EXPECT_EQ(badges[0].at("ok").at("stars").size(), 2U);
    EXPECT_EQ(badges[1].at("ok").at("mine").at(0).at("key"), "ilk10");
    EXPECT_EQ(badges[1].at("ok").at("mine").at(1).at("key"), "sohbet");
    EXPECT_EQ(badges[1].at("ok").at("progress"), json::parse(R"({"sadik":[0,90]})"));
    EXPECT_EQ(badges[2].at("ok").at(0).at("key"), "kurucu");
    EXPECT_EQ(badges[2].at("ok").at(0).at("community"),
              json::parse(R"({"slug":"agent-lab","name":"Agent Lab"})"));
    EXPECT_EQ(badges[3].at("ok").at(0).at("key"), "ilk10");

    // 4. A picture as a data URL, and a visit.
    // The PNG signature and "pixels".
    const std::string data = "data:image/png;base64,iVBORw0KGgpwaXhlbHM=";
    const std::string path =
        answers("ada", {{"site_people_picture_upload", {{"kind", "avatar"}, {"data", data}}}})[0]
            .at("ok");
    const auto page_steps = answers(
        "bob",
        {{"site_community_media", {{"path", " " + origin + path + " "}}},
         {"site_community_visit",
          {{"id", "agent-lab"},
           {"visit",
            {{"source", "profil"}, {"tabs", {"sohbet", "uyeler"}}, {"clicks", {{"uye", 3}}}}}}}});
    EXPECT_EQ(page_steps[0].at("ok"), data);
    EXPECT_EQ(page_steps[1], json::parse(R"({"ok":null})"));

    httplib::Client control(origin);
    const auto logged = control.Get("/__fake/requests");
    ASSERT_TRUE(logged);
    std::vector<std::string> bodies;
    for (const json& request : json::parse(logged->body)) {
        const std::string target = request.at("target");
        if (request.at("method") == "POST" &&
            (target == "/api/communities/agent-lab/chat" || target == "/api/reports" ||
             target == "/api/communities/agent-lab/iz")) {
            bodies.push_back(target + " " + request.at("body").get<std::string>());
        }
    }
    const std::string chat_path = "/api/communities/agent-lab/chat ";
    EXPECT_EQ(
        bodies,
        (std::vector<std::string>{
            chat_path + R"({"action":"gonder","text":"Welcome!"})",
            chat_path + R"({"action":"gonder","text":"Hello all"})",
            chat_path + R"({"action":"gonder","text":"Oops"})",
            chat_path + R"({"action":"okundu","id":)" + std::to_string(welcome) + "}",
            chat_path + R"({"action":"sil","id":)" + std::to_string(oops) + "}",
            chat_path + R"({"action":"sil","id":)" + std::to_string(welcome) + "}",
            R"(/api/reports {"id":"agent-lab","kind":"topluluk","note":"","reason":"spam"})",
            chat_path + R"({"action":"sikayet","id":)" + std::to_string(welcome) +
                R"(,"note":"odd","reason":"diger"})",
            R"(/api/communities/agent-lab/iz {"clicks":{"uye":3},"s":"profil","tabs":["sohbet","uyeler"]})"}));
    stop_site();
}

TEST_F(FakeSiteProgram, RefusesAnUnknownOption) {
    testing::ChildProcess run(built("zuv-fake-site"), {"--colour", "blue"}, {}, root.path());
    EXPECT_EQ(run.wait_for_exit(10s), 2);
    EXPECT_EQ(run.standard_error(),
              "usage: zuv-fake-site [--port N] [--checkout-port N] [--state FILE]\n");
}

// The payment host's origin is the second line, and it answers there: a payment page it does
// not know is 404.
TEST_F(FakeSiteProgram, PrintsThePaymentHostAfterTheOrigin) {
    start_site();
    const std::regex lines(R"(^[^\n]+\ncheckout: http://127\.0\.0\.2:([0-9]+)\n)");
    std::string out;
    std::smatch parts;
    ASSERT_TRUE(testing::eventually(
        [&] {
            out = site->standard_output();
            return std::regex_search(out, parts, lines);
        },
        10s))
        << out;
    httplib::Client payment_host("127.0.0.2", std::stoi(parts[1].str()));
    const auto reply = payment_host.Get("/pay/0123456789abcdef");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    stop_site();
}

// A topic opened through zuv-invoke is on the public list that another zuv-invoke reads, and
// still there after the site restarts on its state file.
TEST_F(FakeSiteProgram, ATopicOpenedThroughZuvInvokeIsOnThePublicList) {
    start_site();
    sign_up("ada", "Ada Lovelace");
    const json created = answer("ada", "site_topic_create",
                                {{"topic",
                                  {{"channel", "fikir"},
                                   {"title", "Yeni bir fikir"},
                                   {"body", "Becerilere etiket verelim."}}}});
    const std::string id = created.at("ok").at("id");
    const json page =
        answer("reader", "read_community", {{"query", {{"page", 1}, {"search", "etiket"}}}});
    ASSERT_EQ(page.at("ok").at("items").size(), 1U) << page;
    EXPECT_EQ(page.at("ok").at("items")[0].at("id"), id);
    EXPECT_EQ(page.at("ok").at("items")[0].at("author").at("name"), "Ada Lovelace");
    stop_site();

    // The site keeps its discussions in its state file.
    start_site();
    const json kept =
        answer("reader", "read_community", {{"query", {{"page", 1}, {"channel", "fikir"}}}});
    ASSERT_EQ(kept.at("ok").at("items").size(), 1U) << kept;
    EXPECT_EQ(kept.at("ok").at("items")[0].at("id"), id);
    stop_site();
}

// One account's help desk through `zuv-invoke --script`: a ticket is opened, answered by the
// support staff, read, replied to, made public, closed and found on the desk; the site's log
// holds the exact bodies; the day's sixth new ticket waits for the next day of the site clock.
TEST_F(FakeSiteProgram, AnAccountUsesTheHelpDeskThroughZuvInvokeScripts) {
    const std::string origin = start_site();
    const auto answers = [&](const std::vector<json>& calls) {
        return script_answers("ada", origin, calls);
    };
    sign_up("ada", "Ada Lovelace");
    httplib::Client control(origin);
    const auto post_control = [&](const std::string& path, const json& body) {
        const auto reply = control.Post(path, body.dump(), "application/json");
        EXPECT_TRUE(reply) << path;
        return reply ? reply->status : 0;
    };
    // The day's limit counts in days of the site's clock: start just after one begins, so
    // that no midnight falls between the tickets counted.
    constexpr std::int64_t day_ms = 86'400'000;
    const auto now = control.Post("/__fake/clock", R"({"advanceMs":0})", "application/json");
    ASSERT_TRUE(now && now->status == 200);
    const std::int64_t now_ms = json::parse(now->body).at("now");
    ASSERT_EQ(post_control("/__fake/clock", {{"advanceMs", day_ms - now_ms % day_ms + 1000}}), 200);
    const auto ticket = [](const std::string& subject) {
        return json::array({"site_ticket_create",
                            {{"ticket",
                              {{"kind", "oneri"},
                               {"subject", subject},
                               {"body", "Please add a dark mode to the shelf."},
                               {"shareable", true}}}}});
    };

    const json created = answers({ticket("Dark mode")})[0].at("ok");
    const std::string id = created.at("id");
    ASSERT_EQ(id.size(), 36U) << created;
    EXPECT_EQ(post_control("/__fake/support", {{"ticket", id}, {"reply", "Good idea!"}}), 200);
    EXPECT_EQ(post_control("/__fake/support", {{"ticket", id}, {"topic", "themes"}}), 200);

    std::string shouted = id;
    for (char& c : shouted) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto flow = answers({{"site_support_desk", json::object()},
                               {"site_ticket", {{"id", shouted}}},
                               {"site_ticket_reply", {{"id", id}, {"body", " Thanks! "}}},
                               {"site_ticket_allow_public", {{"id", id}}},
                               {"site_ticket_close", {{"id", id}}},
                               {"site_support_desk", json::object()}});
    EXPECT_EQ(flow[0].at("ok").at("tickets").at(0).at("unread"), true) << flow[0];
    const json thread = flow[1].at("ok");
    EXPECT_EQ(thread.at("ticket").at("no"), created.at("no"));
    EXPECT_EQ(thread.at("ticket").at("shareable"), true);
    ASSERT_EQ(thread.at("messages").size(), 2U) << thread;
    EXPECT_EQ(thread.at("messages").at(1).at("body"), "Good idea!");
    EXPECT_EQ(thread.at("messages").at(1).at("staff"), true);
    EXPECT_EQ(thread.at("topic"),
              json::parse(R"({"id":"t-1","community":"themes","votes":0,"replies":0})"));
    EXPECT_EQ(flow[2], json::parse(R"({"ok":null})"));
    EXPECT_EQ(flow[3], json::parse(R"({"ok":null})"));
    EXPECT_EQ(flow[4], json::parse(R"({"ok":null})"));
    const json row = flow[5].at("ok").at("tickets").at(0);
    EXPECT_EQ(row.at("status"), "cozuldu");
    EXPECT_EQ(row.at("unread"), false);

    const auto logged = control.Get("/__fake/requests");
    ASSERT_TRUE(logged);
    std::vector<std::string> bodies;
    for (const json& request : json::parse(logged->body)) {
        if (request.at("method") == "POST" &&
            request.at("target").get<std::string>().starts_with("/api/destek")) {
            bodies.push_back(request.at("target").get<std::string>() + " " +
                             request.at("body").get<std::string>());
        }
    }
    const std::string path = "/api/destek/" + id + " ";
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          R"(/api/destek {"body":"Please add a dark mode to the shelf.",)"
                          R"("islem":null,"kind":"oneri","public":true,"subject":"Dark mode"})",
                          path + R"({"action":"yanit","body":"Thanks!"})",
                          path + R"({"action":"acik-yap"})", path + R"({"action":"kapat"})"}));

    // Four more today make five; the sixth waits for the next day of the site's clock.
    const auto more = answers(
        {ticket("Second"), ticket("Third"), ticket("Fourth"), ticket("Fifth"), ticket("Sixth")});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(more[i].contains("ok")) << more[i];
    }
    EXPECT_EQ(more[4].at("err").at("kind"), "rateLimited") << more[4];
    EXPECT_GE(more[4].at("err").at("retryAfter").get<std::int64_t>(), 1) << more[4];
    EXPECT_EQ(post_control("/__fake/clock", {{"advanceMs", day_ms}}), 200);
    // The next day it passes; then five are open, and one more is a conflict.
    const auto next_day = answers({ticket("Sixth"), ticket("Seventh")});
    EXPECT_EQ(next_day[0].at("ok").at("id").get<std::string>().size(), 36U) << next_day[0];
    EXPECT_EQ(next_day[1], json::parse(R"({"err":{"kind":"conflict","code":"acik-sinir"}})"));

    // A refused session cookie: "site-session" signed out comes before the error.
    const json force = {
        {"path", "/api/destek"}, {"status", 401}, {"body", R"({"error":"oturum"})"}};
    ASSERT_EQ(post_control("/__fake/force", force), 200);
    const auto refused = invoke_script("ada", origin, {{"site_support_desk", json::object()}});
    ASSERT_EQ(refused.size(), 2U);
    EXPECT_EQ(refused[0].at("event"), "site-session");
    EXPECT_EQ(refused[0].at("payload").at("signedIn"), false);
    EXPECT_EQ(refused[1], json::parse(R"({"err":{"kind":"unauthenticated"}})"));
    stop_site();
}

// The five official content commands through one `zuv-invoke --script` against zuv-fake-site:
// its hand-made pages converted, and a follow seen in the follows and taken back.
TEST_F(FakeSiteProgram, OfficialContentAndFollowsThroughZuvInvoke) {
    const std::string origin = start_site();
    const json account = {{"name", "Ada Lovelace"},
                          {"email", "ada@example.com"},
                          {"password", "correct horse battery"}};
    const json asked = {{"users", {"pub_alice01", "pub_bob0002", "not a key"}}};
    const std::vector<json> answers = script_answers(
        "ada", origin,
        {json::array({"site_official_news", {{"page", 1}}}),
         json::array({"site_official_picks", json::object()}),
         json::array({"site_official_publishers", {{"filter", "partner"}}}),
         json::array({"site_follows", asked}), json::array({"site_register", account}),
         json::array({"site_follow", {{"user", "pub_alice01"}, {"on", true}}}),
         json::array({"site_follows", asked}),
         json::array({"site_follow", {{"user", "pub_alice01"}, {"on", false}}})});
    ASSERT_EQ(answers.size(), 8U);
    EXPECT_EQ(answers[0].at("ok").at("items").size(), 4U) << answers[0];
    EXPECT_EQ(answers[0].at("ok").at("next"), 2);
    EXPECT_EQ(answers[1].at("ok").size(), 3U) << answers[1];
    EXPECT_EQ(answers[2].at("ok").at("items").at(0).at("id"), "pub_alice01") << answers[2];
    EXPECT_EQ(answers[2].at("ok").at("counts"),
              json({{"all", 3}, {"partner", 1}, {"approved", 1}}));
    EXPECT_EQ(answers[3], json::parse(R"({"err":{"kind":"unauthenticated"}})"));
    const std::string me = answers[4].at("ok").at("user").at("id");
    EXPECT_EQ(answers[5], json::parse(R"({"ok":{"following":true,"followers":1}})"));
    EXPECT_EQ(answers[6].at("ok"), (json{{"following", {"pub_alice01"}}, {"me", me}}));
    EXPECT_EQ(answers[7], json::parse(R"({"ok":{"following":false,"followers":0}})"));
    stop_site();
}

} // namespace
} // namespace zuv::site

namespace zuv::site {
namespace {

// One account announces a skill version through `zuv-invoke --script` and finds it in the
// skill's list and under its own updates, under review; the same version again is a conflict on
// the version; the benchmark summary answers from the site's results signed out and signed in.
TEST_F(FakeSiteProgram, AnAccountAnnouncesASkillUpdateAndReadsTheSummaryThroughZuvInvoke) {
    const std::string origin = start_site();
    const json signed_out = answer("guest", "site_benchmark_summary", json::object()).at("ok");
    EXPECT_EQ(signed_out.at("totals").at("reports"), 574) << signed_out;
    sign_up("ada", "Ada Lovelace");
    const json announcement = {
        {"skill", "K:PDF-Tools"}, {"version", "2.1.0"}, {"note", " Reads scanned pages. "}};
    const auto flow =
        script_answers("ada", origin,
                       {json::array({"site_announce_update", announcement}),
                        json::array({"site_skill_updates", {{"skill", "k:pdf-tools"}}}),
                        json::array({"site_my_updates", json::object()}),
                        json::array({"site_announce_update", announcement}),
                        json::array({"site_benchmark_summary", json::object()})});
    EXPECT_EQ(flow[0],
              json::parse(R"({"ok":{"status":"review","version":"2.1.0","verified":false}})"));
    ASSERT_EQ(flow[1].at("ok").size(), 1U) << flow[1];
    EXPECT_EQ(flow[1].at("ok")[0].at("skill"), "k:pdf-tools");
    EXPECT_FALSE(flow[1].at("ok")[0].contains("status")) << flow[1];
    ASSERT_EQ(flow[2].at("ok").size(), 1U) << flow[2];
    EXPECT_EQ(flow[2].at("ok")[0].at("status"), "review");
    EXPECT_EQ(flow[2].at("ok")[0].at("note"), "Reads scanned pages.");
    EXPECT_EQ(flow[3],
              json::parse(R"({"err":{"kind":"conflict","code":"var","field":"version"}})"));
    EXPECT_EQ(flow[4].at("ok"), signed_out);
    stop_site();
}

// A developer verifies the address, applies as a seller, is approved by the site and publishes
// a free and a paid skill through zuv-invoke scripts; the own list shows both under review.
TEST_F(FakeSiteProgram, ADeveloperAppliesIsApprovedAndPublishesThroughZuvInvoke) {
    const std::string origin = start_site();
    sign_up("ada", "Ada Lovelace");
    httplib::Client control(origin);
    const auto mails = control.Get("/__fake/outbox");
    ASSERT_TRUE(mails && mails->status == 200);
    const std::string link = json::parse(mails->body).back().at("link");
    const std::string pitch = "I write release tooling for small teams and share it.";
    const auto applied = script_answers(
        "ada", origin,
        {{"site_verify_email", {{"link", link}}},
         {"site_developer_apply", {{"pitch", pitch}, {"links", {"https://ada.dev"}}}},
         {"site_submit_free", {{"repo", "https://github.com/Ada/Release-Notes"}}}});
    EXPECT_EQ(applied[0].at("ok").at("user").at("emailVerified"), true) << applied[0];
    EXPECT_EQ(applied[1], json::parse(R"({"ok":{"status":"basvuru"}})"));
    EXPECT_EQ(applied[2], json::parse(R"({"ok":{"repo":"ada/release-notes"}})"));
    const auto approved =
        control.Post("/__fake/developer", R"({"email":"ada@example.com","status":"onayli"})",
                     "application/json");
    ASSERT_TRUE(approved && approved->status == 200);

    const json submission = {
        {"title", "Release notes"},
        {"summary", "Writes release notes from the log."},
        {"price", 40},
        {"agents", {"claude"}},
        {"files", json::array({json::array({"SKILL.md", "# Release notes"})})}};
    const auto published = script_answers("ada", origin,
                                          {{"site_developer", json::object()},
                                           {"site_submit_paid", {{"submission", submission}}},
                                           {"site_my_products", json::object()}});
    EXPECT_EQ(published[0], json::parse(R"({"ok":{"status":"onayli"}})"));
    ASSERT_TRUE(published[1].contains("ok")) << published[1];
    const std::string id = published[1].at("ok").at("id");
    const json mine = published[2].at("ok");
    ASSERT_EQ(mine.at("products").size(), 1U) << mine;
    EXPECT_EQ(mine.at("products").at(0).at("id"), id);
    EXPECT_EQ(mine.at("products").at(0).at("status"), "review");
    EXPECT_EQ(mine.at("products").at(0).at("coverUrl"), nullptr);
    EXPECT_EQ(mine.at("submissions").at(0).at("status"), "review");
    EXPECT_EQ(mine.at("productsNeedVerification"), false);
    stop_site();
}

} // namespace
} // namespace zuv::site
