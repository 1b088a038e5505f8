// The marketplace commands through the dispatcher against the fake site: the exact targets and
// bodies, the checks that send nothing, the site's JSON passed on, the unlock and shelf records
// read strictly, and the credits of the signed-in user.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site::market_commands_test {
namespace {

using nlohmann::json;
using zuv::testing::ForcedAnswer;

// Checks the marketplace commands from both ends: the target and body the site received, and the
// answer the caller got. Most tests force a reply on a path and then call the command, which shows
// how replies are read, including malformed ones. The last test forces nothing and lets the fake
// site keep its own credits, bundles and shelf, so its steps depend on each other. Several
// commands send their request without a session, while reading the shelf is refused locally until
// someone has signed up.
const json market_unauthenticated = {{"kind", "unauthenticated"}};
// The answer to a reply with status 200 whose body cannot be read as the command expects. Other
// statuses are written out where they occur.
const json market_bad_200 = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};

// Joins forcing a reply and calling a command into one step, so the tables of replies below need
// one line for each case.
class MarketCommands : public testing_people::OnePersonSiteTest {
protected:
    // The one target a command sent; its answer in `last`.
    std::string sent_target(const std::string& command, const json& args) {
        const std::vector<std::string> targets = sent_by(command, args);
        // Not fatal, so a table goes on with its next row after a failure, and the message names
        // the command and its arguments.
        EXPECT_EQ(targets.size(), 1U) << command << " " << args.dump();
        // back() on an empty vector is undefined, so a command that sent nothing gives an empty
        // string, which then fails the caller's comparison.
        return targets.empty() ? std::string() : targets.back();
    }

    // The answer of the command after the site was made to answer `reply` on `path`.
    shell::Answer forced_call(const std::string& path, ForcedAnswer reply,
                              const std::string& command, const json& args = json::object()) {
        // The reply must be in place before the call, since the command reads whatever the site
        // answers at that moment.
        site.force(path, std::move(reply));
        return me.call(command, args);
    }
    json answer_to(const std::string& path, ForcedAnswer reply, const std::string& command,
                   const json& args = json::object()) {
        // Gives the parsed value, where key order does not count. Tests that compare the exact
        // text use forced_call and its text instead.
        return forced_call(path, std::move(reply), command, args).value();
    }
};

// Nobody is signed in here, yet the bad ids and skills are reported as such, so those checks come
// before any question of the session.
TEST_F(MarketCommands, BadArgumentsSendNothingAndAnnounceNothing) {
    // The unlock ids are taken as they stand: " seo" and "seo " are refused, not trimmed. An id of
    // 65 characters is one too long, and "zuv-live:" fails because nothing is left after the
    // prefix.
    const std::vector<std::tuple<std::string, json, json>> refused = {
        {"site_bundle", {{"id", "a/b"}}, invalid("id")},
        {"site_bundle", {{"id", "  "}}, invalid("id")},
        {"site_bundle_unlock", {{"id", " seo"}}, invalid("id")},
        {"site_bundle_unlock", {{"id", "-seo"}}, invalid("id")},
        {"site_bundle_unlock", {{"id", "_seo"}}, invalid("id")},
        {"site_bundle_unlock", {{"id", ""}}, invalid("id")},
        {"site_bundle_unlock", {{"id", std::string(65, 'a')}}, invalid("id")},
        {"site_product_unlock", {{"id", "seo "}}, invalid("id")},
        {"site_product_unlock", {{"id", "s.o"}}, invalid("id")},
        {"site_shelf_add", {{"skill", "  "}}, invalid("skill")},
        {"site_shelf_add", {{"skill", "zuv-live:"}}, invalid("skill")},
        {"site_shelf_remove", {{"skill", std::string(121, 'a')}}, invalid("skill")},
        {"site_shelf", json::object(), market_unauthenticated},
    };
    for (const auto& [command, args, error] : refused) {
        expect_refused_unsent(command, args, error);
    }
    // Wrong argument types fail in the shell before any job.
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"site_bundle", {{"id", "seo"}, {"page", -1}}},
             {"site_bundle", {{"id", "seo"}, {"page", 2.5}}},
             {"site_bundle_unlock", json::object()},
             {"site_shelf_add", {{"skill", 5}}},
         }) {
        const std::size_t before = site.targets().size();
        const shell::Answer answer = me.call(command, args);
        EXPECT_FALSE(answer.ok) << command << " " << args.dump();
        // These errors are plain text, unlike the objects with a kind that the commands themselves
        // answer.
        EXPECT_TRUE(answer.value().is_string()) << answer.text;
        EXPECT_EQ(site.targets().size(), before) << command << " " << args.dump();
    }
    // Covers both loops above: not one of the refused calls may have raised an event.
    EXPECT_TRUE(me.events().empty());
}

TEST_F(MarketCommands, TheBundleReadsAskTheirExactTargets) {
    // An empty q and a null agent are left out of the query, but a q of one space is kept as %20.
    // The agent is sent under the site's name ajan.
    const std::vector<std::pair<json, std::string>> lists = {
        {{{"q", ""}, {"agent", nullptr}}, "/api/bundles"},
        {json::object(), "/api/bundles"},
        {{{"q", "a b&c"}, {"agent", "codex"}}, "/api/bundles?q=a%20b%26c&ajan=codex"},
        {{{"q", " "}}, "/api/bundles?q=%20"},
        {{{"agent", "claude"}}, "/api/bundles?ajan=claude"},
    };
    for (const auto& [args, target] : lists) {
        // The path is forced without a query, and it still answers targets that carry one.
        site.force("/api/bundles", {.status = 200, .body = "{}"});
        EXPECT_EQ(sent_target("site_bundles", args), target) << args.dump();
    }
    // A missing page and page 0 both ask for page 1. 4294967295 is the largest unsigned 32-bit
    // number and must arrive unchanged. This id is trimmed, unlike those of the unlocks.
    const std::vector<std::pair<json, std::string>> details = {
        {{{"id", "seo-pack"}}, "/api/bundles/seo-pack?sayfa=1"},
        {{{"id", " seo-pack "}, {"page", 0}}, "/api/bundles/seo-pack?sayfa=1"},
        {{{"id", "seo-pack"}, {"page", 7}}, "/api/bundles/seo-pack?sayfa=7"},
        {{{"id", "x"}, {"page", 4294967295U}}, "/api/bundles/x?sayfa=4294967295"},
    };
    for (const auto& [args, target] : details) {
        // Cuts the target at "?" to get the path to force: "/api/bundles/seo-pack?sayfa=7" gives
        // "/api/bundles/seo-pack".
        site.force(target.substr(0, target.find('?')), {.status = 200, .body = R"({"a":1})"});
        EXPECT_EQ(sent_target("site_bundle", args), target) << args.dump();
        // The detail is passed on as it came, without being checked for the fields of a bundle.
        EXPECT_EQ(last.value(), json({{"a", 1}}));
        EXPECT_EQ(site.requests().back().method, "GET");
    }
}

TEST_F(MarketCommands, TheBundleListAnswersItsItemsUnchanged) {
    // Whatever stands under items is handed on, even null or an object. A body without that key,
    // or one that is an array at the top, gives an empty list.
    const std::vector<std::pair<std::string, json>> cases = {
        {R"({"items":null})", nullptr},
        {R"({"other":[1]})", json::array()},
        {R"([{"items":[1]}])", json::array()},
        {R"({"items":[{"id":"b1","odd":[null]},7,"x"]})",
         json::parse(R"([{"id":"b1","odd":[null]},7,"x"])")},
        {R"({"items":{"not":"a list"}})", json::parse(R"({"not":"a list"})")},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(answer_to("/api/bundles", {.status = 200, .body = body}, "site_bundles"),
                  expected)
            << body;
    }
    // The tolerance ends at the syntax: a body that is not JSON is an error and not an empty list.
    EXPECT_EQ(answer_to("/api/bundles", {.status = 200, .body = "no json"}, "site_bundles"),
              market_bad_200);
}

TEST_F(MarketCommands, AnUnlockPostsWithoutABodyAndReadsItsRecordStrictly) {
    // 64 characters is the longest id accepted; the test of bad arguments refuses 65.
    const std::string id64(64, 'b');
    site.force("/api/bundles/" + id64 + "/buy", {.status = 200, .body = "{}"});
    EXPECT_EQ(sent_target("site_bundle_unlock", {{"id", id64}}), "/api/bundles/" + id64 + "/buy");
    const auto sent = site.requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "");
    // With no body there is no content type to declare, but the Origin header must still be sent
    // with the POST.
    EXPECT_FALSE(sent.header("Content-Type").has_value());
    EXPECT_TRUE(sent.header("Origin").has_value());
    // An empty object is a valid record: a missing status becomes an empty string, and a missing
    // cost or free becomes null.
    EXPECT_EQ(last.text, R"({"status":"","cost":null,"free":null})");

    // Absent and null are not the same for the status: it may be missing, but null is refused. A
    // fraction, a repeated key, the array form or text after the object spoils the record, while
    // an unknown key is dropped.
    const std::vector<std::pair<std::string, std::string>> replies = {
        {R"({"cost":12,"free":false,"extra":"x"})", R"({"status":"","cost":12,"free":false})"},
        {R"( {"status":"ok","cost":-3,"free":null} )", R"({"status":"ok","cost":-3,"free":null})"},
        {R"({"cost":1.5})", market_bad_200.dump()},
        {R"({"status":null})", market_bad_200.dump()},
        {R"({"status":"a","status":"b"})", market_bad_200.dump()},
        {R"({"free":"yes"})", market_bad_200.dump()},
        {R"(["ok",1,true])", market_bad_200.dump()},
        {R"({} x)", market_bad_200.dump()},
    };
    // Compared as text, so the order of the three fields and the written nulls count as well.
    for (const auto& [body, answer] : replies) {
        EXPECT_EQ(forced_call("/api/products/p-1/buy", {.status = 200, .body = body},
                              "site_product_unlock", {{"id", "p-1"}})
                      .text,
                  answer)
            << body;
    }
    EXPECT_EQ(site.requests().back().target, "/api/products/p-1/buy");

    // The body names no error, so the code "kredi" comes from the status 402. For the 409 below,
    // the code is taken from the body.
    EXPECT_EQ(answer_to("/api/bundles/b1/buy", {.status = 402, .body = "{}"}, "site_bundle_unlock",
                        {{"id", "b1"}}),
              json({{"kind", "paymentRequired"}, {"code", "kredi"}}));
    EXPECT_EQ(answer_to("/api/bundles/b1/buy", {.status = 409, .body = R"({"error":"sahip"})"},
                        "site_bundle_unlock", {{"id", "b1"}}),
              json({{"kind", "conflict"}, {"code", "sahip"}}));
}

TEST_F(MarketCommands, CreditsAreTheSignedInUsersBalanceAlone) {
    // The question goes to the site even without a session; the refusal comes from its answer and
    // not from a local check.
    EXPECT_EQ(sent_target("site_credits", json::object()), "/api/me");
    EXPECT_EQ(last.value(), market_unauthenticated);
    EXPECT_FALSE(site.requests().back().header("Cookie").has_value());

    me.sign_up("Ada");
    const json credits = me.call("site_credits").value();
    // Exactly six fields, so something added to the site's account data cannot slip into the
    // credits unnoticed.
    EXPECT_EQ(credits.size(), 6U) << credits;
    // The monthly part may be null and then counts as 0 in the sum checked below.
    const std::int64_t monthly =
        credits.at("monthly").is_null() ? 0 : credits.at("monthly").get<std::int64_t>();
    EXPECT_EQ(credits.at("total"), credits.at("wallet").get<std::int64_t>() + monthly) << credits;
    EXPECT_TRUE(site.requests().back().header("Cookie").has_value());
}

// The sign-up is needed because the shelf is refused without a request when nobody is signed in.
TEST_F(MarketCommands, TheShelfIsReadIntoEntriesInTheSitesOrder) {
    me.sign_up("Ada");
    // Four shapes of entry: an object with a full row, one without a row, one whose row is an
    // array read by position, and an entry that is itself an array (id, at, row, stats).
    const std::string body =
        R"({"items":[)"
        R"({"id":"pdf","at":17,"row":{"slug":"pdf","type":"skill",)"
        R"("title":"PDF","stars":3,"agents":["codex"],"stats":{"installs":4}},)"
        R"("stats":{"installs":9}},)"
        R"({"id":"gone","at":5,"stats":{"liked":1}},)"
        R"({"id":"","row":["",null,"T"]},)"
        R"(["pdf",18,null,null]]})";
    // The row's stats win over the entry's (installs 4, not 9), and the entry's are used when
    // there is no row. The localId needs a row with a slug, so the last "pdf" has none. A missing
    // at becomes 0, and absent stats leave the key out.
    EXPECT_EQ(forced_call("/api/shelf", {.status = 200, .body = body}, "site_shelf").text,
              R"([{"id":"pdf","localId":"zuv-live:pdf","at":17,"title":"PDF","description":null,)"
              R"("kind":"skill","category":null,"repo":null,"stars":3,"agents":["codex"],)"
              R"("stats":{"installs":4}},)"
              R"({"id":"gone","localId":null,"at":5,"title":null,"description":null,)"
              R"("kind":null,"category":null,"repo":null,"stars":null,"agents":[],)"
              R"("stats":{"liked":1}},)"
              R"({"id":"","localId":null,"at":0,"title":"T","description":null,"kind":null,)"
              R"("category":null,"repo":null,"stars":null,"agents":[]},)"
              R"({"id":"pdf","localId":null,"at":18,"title":null,"description":null,)"
              R"("kind":null,"category":null,"repo":null,"stars":null,"agents":[]}])");
    EXPECT_EQ(site.requests().back().method, "GET");
    // A missing items key means an empty shelf, whereas items given as null is an error in the
    // list below.
    EXPECT_EQ(answer_to("/api/shelf", {.status = 200, .body = "{}"}, "site_shelf"), json::array());

    // One bad entry spoils the whole answer instead of being skipped. Two values in one body and
    // an empty body fail as well.
    for (const char* bad : {R"({"items":null})", R"({"items":[{"id":null}]})",
                            R"({"items":[{"row":{"agents":[1]}}]})", R"({"items":[{"row":5}]})",
                            R"({"items":[{"at":1.5}]})", R"({"items":[{"id":"a","id":"b"}]})",
                            R"({"items":[]} [])", ""}) {
        EXPECT_EQ(answer_to("/api/shelf", {.status = 200, .body = bad}, "site_shelf"),
                  market_bad_200)
            << bad;
    }
}

TEST_F(MarketCommands, ShelfChangesPostTheirExactBodiesAndNameTheSkillInRefusals) {
    site.force("/api/shelf", {.status = 200, .body = R"({"ok":true})"});
    // The spaces and the "zuv-live:" prefix are taken off, so the site receives its own id
    // "pdf-tools".
    EXPECT_EQ(sent_target("site_shelf_add", {{"skill", "  zuv-live:pdf-tools "}}), "/api/shelf");
    // The site's reply is read but not passed on: {"ok":true} and null both give null.
    EXPECT_EQ(last.value(), nullptr);
    EXPECT_EQ(last_body(), R"({"skill":"pdf-tools"})");
    site.force("/api/shelf", {.status = 200, .body = "null"});
    EXPECT_EQ(sent_target("site_shelf_remove", {{"skill", "pdf-tools"}}), "/api/shelf");
    EXPECT_EQ(last.value(), nullptr);
    // Removing is the same POST to the same target, told apart by the remove flag. An addition
    // leaves the flag out instead of sending false.
    EXPECT_EQ(last_body(), R"({"skill":"pdf-tools","remove":true})");
    EXPECT_EQ(site.requests().back().method, "POST");

    // A full shelf is tied to the skill field when adding but not when removing, while "gecersiz"
    // names the field for both. An empty body is an error even with a successful status, and the
    // error keeps that status.
    const std::vector<std::tuple<std::string, ForcedAnswer, json>> cases = {
        {"site_shelf_add",
         {.status = 400, .body = R"({"error":"raf-dolu"})"},
         {{"kind", "validation"}, {"code", "raf-dolu"}, {"field", "skill"}}},
        {"site_shelf_add", {.status = 400, .body = R"({"error":"gecersiz"})"}, invalid("skill")},
        {"site_shelf_remove",
         {.status = 400, .body = R"({"error":"raf-dolu"})"},
         {{"kind", "validation"}, {"code", "raf-dolu"}}},
        {"site_shelf_remove", {.status = 400, .body = R"({"error":"gecersiz"})"}, invalid("skill")},
        {"site_shelf_add",
         {.status = 204, .body = ""},
         {{"kind", "server"}, {"status", 204}, {"code", "bad-response"}}},
        {"site_shelf_remove", {.status = 200, .body = ""}, market_bad_200},
        {"site_shelf_add", {.status = 401, .body = "{}"}, market_unauthenticated},
    };
    for (const auto& [command, reply, error] : cases) {
        EXPECT_EQ(answer_to("/api/shelf", reply, command, {{"skill", "pdf"}}), error)
            << command << " " << reply.body;
    }
}

TEST_F(MarketCommands, TheWhopDisconnectAnswersNullForAnyJsonValue) {
    // The reply has to be one JSON value of whatever type; its content is ignored.
    for (const char* body : {"{}", " null ", "[1]", "\"x\"", "3"}) {
        site.force("/api/whop/account", {.status = 200, .body = body});
        EXPECT_EQ(sent_target("site_whop_disconnect", json::object()), "/api/whop/account");
        EXPECT_EQ(last.value(), nullptr) << body;
        EXPECT_EQ(site.requests().back().method, "DELETE");
        EXPECT_EQ(site.requests().back().body, "");
        EXPECT_FALSE(site.requests().back().header("Content-Type").has_value());
    }
    // A 204 has no body to read, so it counts as a bad response here and not as a success.
    EXPECT_EQ(answer_to("/api/whop/account", {.status = 204, .body = ""}, "site_whop_disconnect"),
              json({{"kind", "server"}, {"status", 204}, {"code", "bad-response"}}));
    // Each half would be valid alone, but two values in one body are refused.
    EXPECT_EQ(
        answer_to("/api/whop/account", {.status = 200, .body = "{} {}"}, "site_whop_disconnect"),
        market_bad_200);
    EXPECT_EQ(answer_to("/api/whop/account", {.status = 401, .body = "{}"}, "site_whop_disconnect"),
              market_unauthenticated);
}

// Against the fake site's own commerce and shelf, with nothing forced.
TEST_F(MarketCommands, UnlocksSpendTheSitesCreditsAndTheShelfKeepsWhatIsSaved) {
    me.sign_up("Ada");
    // Sets a known balance of 40 + 25 = 65 for the account just made. The check is fatal because
    // the sums below rest on it.
    ASSERT_EQ(site.control("/__fake/credits",
                           json{{"email", "ada@example.com"}, {"wallet", 40}, {"monthly", 25}}),
              200);
    EXPECT_EQ(me.call("site_credits").value().at("total"), 65);
    EXPECT_EQ(me.call("site_bundles", {{"agent", "codex"}}).value().size(), 2U);

    const json first = me.call("site_bundle_unlock", {{"id", "seo-pack"}}).value();
    EXPECT_EQ(first.at("cost"), 30) << first;
    const json after = me.call("site_credits").value();
    // The unlock cost 30 of 65, which leaves 35. The monthly 25 is used up first, and the
    // remaining 5 comes from the wallet: 40 - 5 = 35.
    EXPECT_EQ(after.at("total"), 35) << after;
    EXPECT_EQ(after.at("monthly"), 0) << after;
    // A bundle already owned is a conflict, not a second purchase. The balance checked below
    // confirms that nothing was taken.
    EXPECT_EQ(me.call("site_bundle_unlock", {{"id", "seo-pack"}}).value(),
              json({{"kind", "conflict"}, {"code", "sahip"}}));
    EXPECT_EQ(me.call("site_bundle_unlock", {{"id", "data-tools"}}).value(),
              json({{"kind", "paymentRequired"}, {"code", "kredi"}}));
    // Both refused unlocks, the repeated one and the one beyond the balance, have left the 35 as
    // it was.
    EXPECT_EQ(me.call("site_credits").value().at("total"), 35);
    const json last_page = me.call("site_bundle", {{"id", "seo-pack"}, {"page", 2}}).value();
    // Fatal, because the next line reads the first skill of this page.
    ASSERT_EQ(last_page.at("skills").size(), 1U) << last_page;
    EXPECT_EQ(last_page.at("skills")[0].at("id"), "link-check");
    EXPECT_EQ(last_page.at("more"), false);
    EXPECT_EQ(last_page.at("owned"), true);
    // The earlier price of 30 is gone: once owned, the bundle is shown at a cost of 0.
    EXPECT_EQ(last_page.at("cost"), 0);

    EXPECT_EQ(me.call("site_shelf").value(), json::array());
    ASSERT_TRUE(me.call("site_shelf_add", {{"skill", "zuv-live:pdf-tools"}}).ok);
    const json shelf = me.call("site_shelf").value();
    ASSERT_EQ(shelf.size(), 1U) << shelf;
    EXPECT_EQ(shelf[0].at("id"), "pdf-tools");
    EXPECT_EQ(shelf[0].at("localId"), "zuv-live:pdf-tools");
    // Removed without the prefix although it was added with it, since both forms lead to the same
    // id.
    ASSERT_TRUE(me.call("site_shelf_remove", {{"skill", "pdf-tools"}}).ok);
    EXPECT_EQ(me.call("site_shelf").value(), json::array());

    // The shelf was just emptied, so these 200 different ids fill it exactly to the site's limit.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(me.call("site_shelf_add", {{"skill", "skill-" + std::to_string(i)}}).ok) << i;
    }
    // The 201st skill is refused by the site, and the count of 200 below shows that it replaced no
    // earlier one.
    EXPECT_EQ(me.call("site_shelf_add", {{"skill", "one-more"}}).value(),
              json({{"kind", "validation"}, {"code", "raf-dolu"}, {"field", "skill"}}));
    EXPECT_EQ(me.call("site_shelf").value().size(), 200U);

    EXPECT_EQ(me.call("site_whop_disconnect").value(), nullptr);
    // The state is read back through another command, so the check does not rest on the
    // disconnect's own null answer.
    EXPECT_EQ(me.call("site_me").value().at("whop").at("connected"), false);
}

} // namespace
} // namespace zuv::site::market_commands_test
