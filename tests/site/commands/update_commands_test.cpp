// The skill update commands and the benchmark summary through the dispatcher against the fake
// site: the checks that send nothing (and their order with the sign-in check), the exact
// requests and bodies, an announcement found again in the lists, the site's refusals with
// their fields, and the summary of the site's results with and without a session.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site::update_commands_test {
namespace {

using nlohmann::json;

// One path serves several commands: the lists add a query to it, an announcement is sent to it
// bare, and the forced replies below are set on it.
const std::string updates_target = "/api/guncellemeler";

// Each test starts signed out and calls sign_up itself when it needs a session, which lets the
// same commands be tried on both sides of the sign-in. sent_target() checks what went to the site,
// announce() what came back.
class UpdateCommands : public testing_people::OnePersonSiteTest {
protected:
    // The one target a command sent; its answer in `last`.
    std::string sent_target(const std::string& command, const json& args) {
        // The count is checked with EXPECT, which does not stop the test, so the empty case is
        // handled below: back() on an empty vector is undefined. The empty string then fails the
        // caller's comparison too.
        const std::vector<std::string> targets = sent_by(command, args);
        EXPECT_EQ(targets.size(), 1U) << command << " " << args.dump();
        return targets.empty() ? std::string() : targets.back();
    }

    // The skill is fixed, so two announcements in one test differ only by version and note, and a
    // repeated version meets the first one. The value is returned unchecked because callers
    // compare successes and refusals alike.
    json announce(const json& version, const std::string& note = "Reads scanned pages.") {
        return me
            .call("site_announce_update",
                  {{"skill", "k:pdf-tools"}, {"version", version}, {"note", note}})
            .value();
    }

    const json unauthenticated = {{"kind", "unauthenticated"}};
};

TEST_F(UpdateCommands, BadArgumentsAreRefusedBeforeTheSignInCheckAndNothingGoes) {
    // All letters are of an accepted kind, so only the length can be the reason for the refusal.
    const std::string long_community(65, 'a');
    // Each row holds a command, its arguments and the error expected. "1.4 beta" comes with the
    // note "ok", which is too short by itself, yet the error names the version: the version is
    // checked first. With a null version the same note is the one named, so null is a valid
    // version.
    const std::vector<std::tuple<std::string, json, json>> refused = {
        {"site_skill_updates", {{"skill", "zuv-live:my-skill"}}, invalid("skill")},
        {"site_skill_updates", {{"skill", "k:"}}, invalid("skill")},
        {"site_skill_updates", {{"skill", "k:a b"}}, invalid("skill")},
        {"site_community_updates", {{"id", "Team-7"}}, invalid("community")},
        {"site_community_updates", {{"id", "team_7"}}, invalid("community")},
        {"site_community_updates", {{"id", ""}}, invalid("community")},
        {"site_community_updates", {{"id", long_community}}, invalid("community")},
        {"site_announce_update",
         {{"skill", "u:123"}, {"version", "1.0"}, {"note", "Faster"}},
         invalid("skill")},
        {"site_announce_update",
         {{"skill", "k:abc"}, {"version", "1.4 beta"}, {"note", "ok"}},
         invalid("version")},
        {"site_announce_update",
         {{"skill", "k:abc"}, {"version", std::string(41, '1')}, {"note", "Faster"}},
         invalid("version")},
        {"site_announce_update",
         {{"skill", "k:abc"}, {"version", nullptr}, {"note", "ok"}},
         invalid("note", "too-short")},
        {"site_announce_update",
         {{"skill", "k:abc"}, {"version", nullptr}, {"note", "  "}},
         invalid("note", "required")},
        // Valid arguments signed out: no session, nothing sent.
        {"site_announce_update",
         {{"skill", "k:abc"}, {"version", "1.4.0-beta+2"}, {"note", "Faster"}},
         unauthenticated},
        {"site_my_updates", json::object(), unauthenticated},
    };
    for (const auto& [command, args, error] : refused) {
        // Nobody has signed up in this test. A bad argument is still answered as invalid and not
        // as unauthenticated, which shows that the arguments are checked before the session.
        expect_refused_unsent(command, args, error);
    }
    // Being refused for want of a session is no sign-out, so no session event may appear.
    EXPECT_TRUE(me.events().empty());
}

TEST_F(UpdateCommands, TheListsAndTheSummaryAskTheirExactTargetsSignedOut) {
    // The skill is trimmed and put in lower case, and its colon is escaped: "  K:My-Skill " goes
    // out as k%3Amy-skill.
    EXPECT_EQ(sent_target("site_skill_updates", {{"skill", "  K:My-Skill "}}),
              updates_target + "?skill=k%3Amy-skill");
    EXPECT_EQ(last.value(), json::array());
    EXPECT_EQ(sent_target("site_skill_updates", {{"skill", "u:ABC"}}),
              updates_target + "?skill=u%3Aabc");
    // A community id is only trimmed. Capitals are not lowered for it but refused, as "Team-7" is
    // in the test above.
    EXPECT_EQ(sent_target("site_community_updates", {{"id", " team-7 "}}),
              updates_target + "?topluluk=team-7");
    EXPECT_EQ(last.value(), json::array());
    // The command takes no arguments; the query is a fixed part of its target.
    EXPECT_EQ(sent_target("site_benchmark_summary", json::object()),
              "/api/benchmark?sira=sonuclar");
    EXPECT_TRUE(last.ok) << last.text;
    // The summary is public: it succeeds without a session, and no cookie goes with the request.
    EXPECT_FALSE(site.requests().back().header("Cookie").has_value());
}

TEST_F(UpdateCommands, AnAnnouncementIsListedUnderReviewAndTheSameVersionIsAConflict) {
    me.sign_up("Ada");
    // The blanks around both texts are cut before sending. The answer shows the trimmed version,
    // and the body below shows both.
    EXPECT_EQ(announce(" 2.1.0 ", "  Reads scanned pages.  "),
              json::parse(R"({"status":"review","version":"2.1.0","verified":false})"));
    EXPECT_EQ(site.requests().back().target, updates_target);
    // Compared as text, so the order of the keys counts as well: skill, note, version.
    EXPECT_EQ(last_body(),
              R"({"skill":"k:pdf-tools","note":"Reads scanned pages.","version":"2.1.0"})");

    // The lookup uses other capitals than the announcement did and still finds it, because the key
    // is lowered before it is sent.
    const json listed = me.call("site_skill_updates", {{"skill", "K:PDF-Tools"}}).value();
    ASSERT_EQ(listed.size(), 1U) << listed;
    EXPECT_EQ(listed[0].at("version"), "2.1.0");
    EXPECT_EQ(listed[0].at("note"), "Reads scanned pages.");
    // The status belongs to the user's own list. The list of a skill leaves the key out altogether
    // instead of setting it to null.
    EXPECT_FALSE(listed[0].contains("status")) << listed;
    // The site sends its time in seconds; the row has milliseconds.
    EXPECT_EQ(listed[0].at("at").get<std::int64_t>() % 1000, 0);
    // A present-day time in seconds has ten digits and would stay far below this bound, so passing
    // it shows the factor of 1000 was applied.
    EXPECT_GT(listed[0].at("at").get<std::int64_t>(), 1'000'000'000'000);
    const json mine = me.call("site_my_updates").value();
    ASSERT_EQ(mine.size(), 1U) << mine;
    EXPECT_EQ(mine[0].at("status"), "review");
    // The key must be there with null, since at() throws when it is missing.
    EXPECT_EQ(mine[0].at("measure"), nullptr);

    // Same skill and same version as the first announcement. The site's refusal is tied to the
    // field the user has to change.
    EXPECT_EQ(announce("2.1.0"),
              json::parse(R"({"kind":"conflict","code":"var","field":"version"})"));

    // Without a version the site numbers it; the body has no "version" key.
    const json numbered = announce("   ");
    EXPECT_EQ(last_body(), R"({"skill":"k:pdf-tools","note":"Reads scanned pages."})");
    EXPECT_EQ(numbered.at("status"), "review") << numbered;
    // The number the site picks is not fixed here, only that the answer holds one.
    EXPECT_FALSE(numbered.at("version").get<std::string>().empty()) << numbered;

    // Reviewed and measured by the site.
    ASSERT_EQ(site.control("/__fake/updates", json{{"skill", "k:pdf-tools"},
                                                   {"version", "2.1.0"},
                                                   {"status", "yayinda"},
                                                   {"state", "olcum"},
                                                   {"measuredAt", 1'766'150'000'000},
                                                   {"before", 61.5},
                                                   {"after", 64}}),
              200);
    // The newer announcement comes first, so index 1 is version 2.1.0 and index 0 the one the site
    // numbered. The site's words come out translated: "yayinda" as "published", "olcum" as
    // "measured".
    const json reviewed = me.call("site_my_updates").value();
    ASSERT_EQ(reviewed.size(), 2U) << reviewed;
    EXPECT_EQ(reviewed[1].at("status"), "published");
    EXPECT_EQ(reviewed[1].at("measure"), "measured");
    EXPECT_EQ(reviewed[1].at("measuredAt"), 1'766'150'000'000);
    EXPECT_EQ(reviewed[1].at("before"), 61.5);
    // The control sent the whole number 64; JSON numbers compare by value, so it equals 64.0.
    EXPECT_EQ(reviewed[1].at("after"), 64.0);
    // The review of one version leaves the other row as it was.
    EXPECT_EQ(reviewed[0].at("status"), "review");
}

TEST_F(UpdateCommands, TheSitesRefusalsAndOddRepliesReachTheAnswer) {
    me.sign_up("Ada");
    // The code decides the field: "icerik" points to the note, "var" to the version, "yok" to the
    // skill, and "kota" to none. A success with missing fields, or with an array as its body,
    // falls back to "review", the version that was sent and false. A numeric version 30 becomes
    // "30", but the string "true" does not count as verified. Only a body that is not JSON turns a
    // 200 into an error.
    const struct {
        int status;
        std::string body;
        json answer;
    } replies[] = {
        {400,
         R"({"error":"icerik"})",
         {{"kind", "validation"}, {"code", "icerik"}, {"field", "note"}}},
        {409, R"({"error":"var"})", {{"kind", "conflict"}, {"code", "var"}, {"field", "version"}}},
        {400, R"({"error":"yok"})", {{"kind", "validation"}, {"code", "yok"}, {"field", "skill"}}},
        {400, R"({"error":"kota"})", {{"kind", "validation"}, {"code", "kota"}}},
        {200, R"({})", {{"status", "review"}, {"version", "3.0"}, {"verified", false}}},
        {201,
         R"({"status":"red","version":30,"verified":"true"})",
         {{"status", "rejected"}, {"version", "30"}, {"verified", false}}},
        {200, R"([1])", {{"status", "review"}, {"version", "3.0"}, {"verified", false}}},
        {200, R"(not json)", {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}},
    };
    for (const auto& reply : replies) {
        // The reply is set anew before each call, so each row meets its own.
        site.force(updates_target, {.status = reply.status, .body = reply.body});
        EXPECT_EQ(announce("3.0"), reply.answer) << reply.body;
    }
    // An own list without a usable "items" array is an empty list, not an error.
    for (const std::string body : {R"([])", R"({"items":{}})", R"({"items":null})", R"({})"}) {
        site.force(updates_target, {.body = body});
        EXPECT_EQ(me.call("site_my_updates").value(), json::array()) << body;
    }
    // The middle row is dropped for its capital K: keys in replies are not lowered as arguments
    // are. The two other rows share a skill and both stay. The version is read from "v" or
    // "version", and the number 3 becomes "3". A missing status and "YAYINDA" in capitals both
    // give "unknown".
    site.force(updates_target,
               {.body = R"({"items":[{"skill":"k:a","v":"1"},{"skill":"K:a","v":"2"},)"
                        R"({"skill":"k:a","version":3,"status":"YAYINDA"}]})"});
    EXPECT_EQ(me.call("site_my_updates").value(),
              json::parse(R"([{"skill":"k:a","title":"","version":"1","at":null,"note":null,)"
                          R"("auto":false,"measure":null,"measuredAt":null,"before":null,)"
                          R"("after":null,"post":null,"status":"unknown"},{"skill":"k:a",)"
                          R"("title":"","version":"3","at":null,"note":null,"auto":false,)"
                          R"("measure":null,"measuredAt":null,"before":null,"after":null,)"
                          R"("post":null,"status":"unknown"}])"));
}

TEST_F(UpdateCommands, TheSummaryNormalisesTheSitesResultsWithAndWithoutASession) {
    // Asked before the sign-up, so one test gets both answers from the same site.
    const json signed_out = me.call("site_benchmark_summary").value();
    me.sign_up("Ada");
    const json signed_in = me.call("site_benchmark_summary").value();
    // The cookie is sent once there is a session, though the equal answers show that it changes
    // nothing in the result.
    EXPECT_TRUE(site.requests().back().header("Cookie").has_value());
    EXPECT_EQ(signed_in, signed_out);

    EXPECT_EQ(signed_in.at("window_days"), 30);
    EXPECT_EQ(signed_in.at("totals"), json::parse(R"({"reports":574,"installs":38,"success":82.0,)"
                                                  R"("rating":4.1,"tokens":1250000.0})"));
    // The fake's blank labels are left out; each list keeps only its own metrics.
    ASSERT_EQ(signed_in.at("agents").size(), 7U) << signed_in;
    EXPECT_EQ(signed_in.at("agents")[0], json::parse(R"({"agent":"codex","reports":120,)"
                                                     R"("success":90.0,"rating":4.5,)"
                                                     R"("tokens":52000.0})"));
    // A metric that a row lacks is written as null, as the rating of model-a is, so the rows of
    // one list share the same keys.
    EXPECT_EQ(signed_in.at("models"),
              json::parse(R"([{"model":"model-a","reports":300,"success":85.0,"rating":null},)"
                          R"({"model":"model-b","reports":274,"success":79.0,"rating":4.0}])"));
    ASSERT_EQ(signed_in.at("days").size(), 30U);
    EXPECT_EQ(signed_in.at("days")[0].size(), 3U) << signed_in.at("days")[0];
    // A skill's row has "installs" beside the tokens, which the rows of agents and models do not
    // have.
    EXPECT_EQ(signed_in.at("skills")[1],
              json::parse(R"({"skill":"k:bench-2","reports":33,"success":88.0,"rating":4.4,)"
                          R"("tokens":null,"installs":0})"));

    const json bad_response = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};
    // All three bodies are valid JSON but none is an object, and that alone makes the reply bad.
    // The error gives status 200 for the 203 reply too.
    for (const auto& [status, body] :
         std::vector<std::pair<int, std::string>>{{200, "[]"}, {203, R"("ok")"}, {200, "null"}}) {
        site.force("/api/benchmark", {.status = status, .body = body});
        EXPECT_EQ(me.call("site_benchmark_summary").value(), bad_response) << body;
    }
    // A 503 gets a kind of its own, apart from the "server" kind of an unreadable reply. The path
    // is set without the query the command adds.
    site.force("/api/benchmark", {.status = 503, .body = R"({"error":"bakim"})"});
    EXPECT_EQ(me.call("site_benchmark_summary").value().at("kind"), "unavailable");
}

} // namespace
} // namespace zuv::site::update_commands_test
