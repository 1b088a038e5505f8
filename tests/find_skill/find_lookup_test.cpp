// The find lookup: its request, the site's statuses and bodies (a fake site on 127.0.0.1),
// the filter of the suggestions, and the command through the program's dispatcher.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "catalog/pick_info.hpp"
#include "find_skill/lookup/find_lookup.hpp"
#include "find_skill/lookup/lookup_query.hpp"
#include "find_skill/lookup/lookup_status.hpp"
#include "find_skill/lookup/suggestion_filter.hpp"
#include "json/record.hpp"
#include "support/agent_environment.hpp"
#include "support/catalog_items.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

using nlohmann::json;

// The type comes before the reason in the parameters so that a case can leave the reason out; it
// is then the empty string, not a missing value.
Need need(const char* q, const char* type, const char* why = "") {
    return Need{.q = q, .why = why, .type = type};
}

// Checks the whole text of the request address: how the needs are packed into one parameter, and
// when the agent parameter is there at all.
TEST(FindLookupQuery, NeedsAndTheAgentPair) {
    const std::vector<Need> needs = {need("stripe payments", "mcp"), need("figma", "skill")};
    // Each need is written as q:type and the needs are joined with a semicolon, then the whole
    // value is form-encoded: a space becomes +, a colon %3A and a semicolon %3B. So "stripe
    // payments" with "mcp" gives stripe+payments%3Amcp, and %3B comes before figma%3Askill.
    EXPECT_EQ(find_lookup_query("https://site", needs, "claude"),
              "https://site/api/find?needs=stripe+payments%3Amcp%3Bfigma%3Askill&agent=claude");
    // Walks the program's own list, so an id added there is tested without a change here.
    for (const std::string_view id : lookup_agent_ids) {
        EXPECT_TRUE(
            find_lookup_query("s", needs, std::string(id)).ends_with("&agent=" + std::string(id)))
            << id;
    }
    // An agent outside the list drops the whole pair. The four forms are no agent, an unlisted id,
    // an empty id and a listed id in another case; the last one shows that ids are compared with
    // case.
    for (const std::optional<std::string>& other :
         {std::optional<std::string>{}, std::optional<std::string>{"omp"},
          std::optional<std::string>{""}, std::optional<std::string>{"Claude"}}) {
        // Compares the complete address, so even a bare "&agent=" left at the end would fail.
        EXPECT_EQ(find_lookup_query("s", needs, other),
                  "s/api/find?needs=stripe+payments%3Amcp%3Bfigma%3Askill");
    }
}

// Pins which header values count as a number of seconds and which fall back to 60.
TEST(FindLookupStatus, RetryAfterSeconds) {
    struct Case {
        std::optional<std::string_view> value;
        std::uint64_t seconds;
    };
    // Digits with an optional leading plus are read as they stand, zero included. A leading space,
    // a unit, a minus sign, a date, a lone plus, a control character, an empty value and a missing
    // header give 60. The two long numbers sit on the edge of 64 bits: 18446744073709551615 is the
    // greatest value that fits and is kept, while one more gives 60 instead of wrapping round to
    // 0.
    const std::vector<Case> cases = {
        {"120", 120},
        {"+30", 30},
        {"0", 0},
        {" 30", 60},
        {"30s", 60},
        {"-5", 60},
        {"Wed, 21 Oct 2026 07:28:00 GMT", 60},
        {"", 60},
        {std::nullopt, 60},
        {"+", 60},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", 60},
        {"3\x01", 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(retry_after_value_seconds(c.value), c.seconds) << c.value.value_or("<none>");
    }
}

// A folder passes only as an absolute path to an existing directory, and comes back in its
// canonical form.
TEST(FindLookupStatus, ProjectFolderCheck) {
    const testing::TempDir project;
    std::ofstream(project / "file.txt") << "x";
    // The link points at the folder that holds it, so project/link/. is another spelling of
    // project itself.
    std::filesystem::create_directory_symlink(project.path(), project / "link");
    // The expected side is made canonical too, because the temporary folder may itself lie behind
    // a link.
    EXPECT_EQ(canonical_project_folder(project.path().string()),
              std::filesystem::canonical(project.path()));
    // Both the link and the trailing dot must be resolved, so two spellings of one folder give the
    // same path.
    EXPECT_EQ(canonical_project_folder((project / "link" / ".").string()),
              std::filesystem::canonical(project.path()));
    // Empty, relative, a plain file and a missing path: each is refused with the same text, so the
    // caller can't tell from it which check failed.
    for (const std::string& bad :
         {std::string(), std::string("relative/dir"), (project / "file.txt").string(),
          (project / "missing").string()}) {
        EXPECT_EQ(canonical_project_folder(bad), std::unexpected(project_failure_text)) << bad;
    }
}

// Sends the lookup to a fake site; the project and home folders are temporary and empty.
class FindLookupJob : public ::testing::Test {
protected:
    // Runs the job directly, without the dispatcher. With the defaults there is no agent and an
    // empty folder, which is a folder that doesn't pass the check, so nothing counts as present in
    // the project.
    LookupOutcome lookup(const std::vector<Need>& needs,
                         const std::optional<std::string>& agent = {},
                         const std::string& folder = "") {
        // Built anew for each call from the fixture's members, so a test can change those members
        // first and the next lookup sees the change.
        const LookupSources sources{.home = home.path(),
                                    .site = site.origin(),
                                    .catalog = catalog,
                                    .live = nullptr,
                                    .installed = installed};
        return find_lookup_job(needs, agent, folder, sources);
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    testing::DefaultAgentEnvironment environment;
    testing::TempDir home;
    testing::FakeSite site;
    // Stays null unless a test sets it: these lookups run without a catalog and must cope with
    // that.
    std::shared_ptr<const catalog::Catalog> catalog;
    std::vector<storage::Installed> installed;
};

// Serializes the outcome and parses it back, so the tests check the status word that the caller
// receives and not the variant's alternative. The parse throws if the text is not JSON, and at()
// throws if there is no status; either one fails the test.
std::string outcome_status(const LookupOutcome& outcome) {
    return json::parse(zuv::json::dump(outcome)).at("status");
}

// A need with a one-character q is dropped, which leaves the same situation as an empty list.
TEST_F(FindLookupJob, NoNeedLeftSendsNothing) {
    EXPECT_EQ(outcome_status(lookup({need("x", "skill")})), "invalid");
    EXPECT_EQ(outcome_status(lookup({})), "invalid");
    // The count proves that "invalid" was decided before anything was sent; a 400 from the site
    // gives the same status, so the status alone would not show it.
    EXPECT_EQ(site.count_of("/api/find"), 0U);
}

// Covers the limit on needs and what leaves the machine: one GET with the needs and the agent, but
// not the project folder.
TEST_F(FindLookupJob, SendsFiveNeedsWithTheUserAgentAndNeverTheFolder) {
    const testing::TempDir project;
    // Seven needs, two above what is sent. Their names differ, so the address shows that the first
    // five are kept in their order and that foxtrot and golf are cut.
    const std::vector<Need> seven = {need("alpha", "skill"), need("bravo", "mcp"),
                                     need("charlie", "any"), need("delta", "skill"),
                                     need("echo", "skill"),  need("foxtrot", "skill"),
                                     need("golf", "skill")};
    EXPECT_EQ(outcome_status(lookup(seven, "codex", project.path().string())), "ok");
    const auto requests = site.requests();
    // Must stop the test here if it fails, since the lines below read requests[0].
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/find?needs=alpha%3Askill%3Bbravo%3Amcp%3Bcharlie%3Aany%3B"
                                  "delta%3Askill%3Becho%3Askill&agent=codex");
    // Compared whole, version included, so a change to the text the program sends has to be made
    // here as well.
    EXPECT_EQ(requests[0].header("User-Agent"), "zuvskills-desktop/0.8.3");
    // Searches for the folder's last name rather than its full path: slashes would be encoded in
    // the address, and a search for the plain path would then miss a leak.
    EXPECT_EQ(requests[0].target.find(project.path().filename().string()), std::string::npos);
}

// Maps each kind of answer from the site to the exact JSON the caller gets.
TEST_F(FindLookupJob, StatusesAndBodies) {
    std::string exact = R"({"needs":[],"items":[]})";
    // Pads a valid 23-byte body with spaces up to the limit. Space after a JSON value is legal, so
    // the padded body still parses, and the case with one more space can fail only because of its
    // size.
    exact.append(lookup_body_limit - exact.size(), ' ');
    struct Case {
        const char* name;
        testing::ForcedAnswer answer;
        std::string json;
    };
    // A 400 means the request was invalid and a 429 carries a wait, 60 seconds if the header gives
    // no usable number. Other statuses than 200 give "unavailable", and so does a 200 whose body
    // can't be accepted. One bad part spoils the whole answer: a missing items list, a repeated
    // key or a power of 70000 is not repaired or skipped. Empty lists, however, are a good answer
    // with nothing found.
    const std::vector<Case> cases = {
        {"400", {.status = 400, .body = "{}"}, R"({"status":"invalid"})"},
        {"429 with a wait",
         {.status = 429, .body = "", .headers = {{"Retry-After", "120"}}},
         R"({"status":"rate_limited","seconds":120})"},
        {"429 with a date",
         {.status = 429, .body = "", .headers = {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}},
         R"({"status":"rate_limited","seconds":60})"},
        {"429 without a wait",
         {.status = 429, .body = ""},
         R"({"status":"rate_limited","seconds":60})"},
        {"302, not followed",
         {.status = 302, .body = "", .headers = {{"Location", "/api/find?needs=x"}}},
         R"({"status":"unavailable"})"},
        {"404", {.status = 404, .body = "{}"}, R"({"status":"unavailable"})"},
        {"503", {.status = 503, .body = "{}"}, R"({"status":"unavailable"})"},
        {"empty 200", {.status = 200, .body = ""}, R"({"status":"unavailable"})"},
        {"HTML",
         {.status = 200, .body = "<html></html>", .content_type = "text/html"},
         R"({"status":"unavailable"})"},
        {"needs but no items",
         {.status = 200, .body = R"({"needs":[]})"},
         R"({"status":"unavailable"})"},
        {"a duplicate key",
         {.status = 200, .body = R"({"needs":[],"needs":[],"items":[]})"},
         R"({"status":"unavailable"})"},
        {"power 70000",
         {.status = 200,
          .body =
              R"({"needs":[],"items":[{"slug":"a","title":"A","type":"mcp","fits":[],"power":70000}]})"},
         R"({"status":"unavailable"})"},
        {"nothing found",
         {.status = 200, .body = R"({"needs":[],"items":[]})"},
         R"({"status":"ok","result":{"needs":[],"items":[]}})"},
        {"exactly 1 MiB",
         {.status = 200, .body = exact},
         R"({"status":"ok","result":{"needs":[],"items":[]}})"},
        {"one byte more", {.status = 200, .body = exact + " "}, R"({"status":"unavailable"})"},
    };
    for (const Case& c : cases) {
        site.force("/api/find", c.answer);
        // Compares the serialized text, so the order of the keys and the absence of further fields
        // count too.
        EXPECT_EQ(zuv::json::dump(lookup({need("stripe", "mcp")})), c.json) << c.name;
    }
    // One request for each case. The redirect points back to /api/find, so following it would
    // raise this count by one.
    EXPECT_EQ(site.count_of("/api/find"), cases.size()) << "the 302 was followed";
}

// The reason a user gave is joined to the answer on this side; whatever the site puts in "why" is
// ignored.
TEST_F(FindLookupJob, ReasonsComeFromTheRequest) {
    // The first need matches the request exactly. The second differs from it only in the capital
    // S, to show that the match is made with case.
    site.force(
        "/api/find",
        {.status = 200,
         .body = R"({"needs":[{"q":"stripe","type":"mcp","count":2,"partial":true,"why":"site"},)"
                 R"({"q":"Stripe","type":"mcp","count":0,"partial":false}],"items":[]})"});
    const LookupOutcome outcome = lookup({need("stripe", "mcp", "payments in checkout")});
    // Ends the test before std::get, which would throw on another alternative.
    ASSERT_TRUE(std::holds_alternative<LookupOk>(outcome));
    const Search& search = std::get<LookupOk>(outcome).result;
    ASSERT_EQ(search.needs.size(), 2U);
    EXPECT_EQ(search.needs[0].why, "payments in checkout");
    EXPECT_EQ(search.needs[0].count, 2U);
    EXPECT_TRUE(search.needs[0].partial);
    // "Stripe" was not among the needs sent, so it gets an empty reason rather than that of
    // "stripe".
    EXPECT_EQ(search.needs[1].why, "");
}

// Suggestions already present in the project are left out, but only when the folder passes the
// check; otherwise they all stay.
TEST_F(FindLookupJob, PresenceNeedsAFolderThatPasses) {
    const testing::TempDir project;
    // Names one MCP server. The repo name "Postgres-MCP" of both suggestions matches it once case
    // is ignored, but only pg has the type mcp; pg2 is a skill and must stay.
    std::ofstream(project / ".mcp.json") << R"({"mcpServers":{"postgres-mcp":{}}})";
    std::ofstream(project / "file.txt") << "x";
    // Forced for every request, because slugs sends a new one at each call and the test calls it
    // four times.
    site.force(
        "/api/find",
        {.status = 200,
         .body =
             R"({"needs":[],"items":[{"slug":"pg","title":"PG","type":"mcp","repo":"acme/Postgres-MCP","fits":[]},)"
             R"({"slug":"pg2","title":"PG","type":"skill","repo":"acme/Postgres-MCP","fits":[]}]})"},
        testing::every_answer);
    const auto slugs = [&](const std::string& folder) {
        std::vector<std::string> out;
        // Kept in a local variable so that the list walked below lives through the loop; a
        // reference into a temporary result would dangle.
        const LookupOutcome outcome = lookup({need("postgres", "mcp")}, std::nullopt, folder);
        for (const Suggestion& s : std::get<LookupOk>(outcome).result.items) {
            out.push_back(*s.slug);
        }
        return out;
    };
    EXPECT_EQ(slugs(project.path().string()), std::vector<std::string>{"pg2"});
    // A folder that fails the check does not fail the lookup. It only leaves the presence test
    // without anything to compare, so pg comes back.
    for (const std::string& folder :
         {std::string(), std::string("relative"), (project / "file.txt").string()}) {
        EXPECT_EQ(slugs(folder), (std::vector<std::string>{"pg", "pg2"})) << folder;
    }
}

// The id prefix alone doesn't make an item a pick; the pick field has to be set, even if it holds
// only default values.
catalog::Item pick(const std::string& name) {
    catalog::Item item = testing::test_item({{"id", "zuv-pick:" + name}, {"name", name}});
    item.pick = catalog::PickInfo{};
    return item;
}

// Shows how an id from the site leads to an item: the optional "p:" is taken off, the form of the
// rest is checked, and the item with that name behind "zuv-pick:" is looked up.
TEST(FindPickItem, MatchesOfficialPicksOnly) {
    // The first item has the right prefix but no pick data, so it must not be found. "Figma" and
    // "x_y" are real picks in the list, so a miss on them can only come from the check of the id's
    // form.
    std::vector<catalog::Item> items = {
        testing::test_item({{"id", "zuv-pick:plain"}, {"name", "p"}}), pick("Figma"), pick("figma"),
        pick("x_y")};
    struct Case {
        const char* id;
        std::optional<std::string> found;
    };
    // "p:figma" and "figma" lead to the same item. "Figma" and "x_y" are refused for the capital
    // and the underscore although such picks exist, and "p:" leaves an empty name.
    const std::vector<Case> cases = {
        {"p:figma", "zuv-pick:figma"},
        {"figma", "zuv-pick:figma"},
        {"Figma", std::nullopt},
        {"plain", std::nullopt},
        {"x_y", std::nullopt},
        {"p:", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto item = find_pick_item(items, c.id);
        // No match is a null result, turned into an empty optional so that found and not found
        // compare in one line.
        EXPECT_EQ(item ? std::optional<std::string>(item->id) : std::nullopt, c.found) << c.id;
    }
}

// Builds a suggestion through the program's own reader, so each case has the shape a site's answer
// would give it. A title and a type are filled in only where the case names none.
Suggestion suggestion(json fields) {
    if (!fields.contains("title")) {
        fields["title"] = "T";
    }
    if (!fields.contains("type")) {
        fields["type"] = "skill";
    }
    // Set without a look at what the case holds, unlike the title and the type.
    fields["fits"] = json::array();
    // The braces round fields make an array of one element, which is the item read back below.
    auto read = deserialize_search(json{{"needs", json::array()}, {"items", {fields}}}.dump());
    if (!read) {
        // Throws with the reader's message, so a badly written case ends the test there instead of
        // being taken for a suggestion that the filter refused.
        throw std::runtime_error(read.error().to_string());
    }
    return read->items.at(0);
}

// Runs the filter over one suggestion at a time and checks two results: whether it is kept, and
// whether a catalog item was attached to it.
TEST(KeepSuggestion, KeyTypePresenceAndInstalls) {
    const std::vector<catalog::Item> items = {pick("figma")};
    // The names are in the form they are compared in: lower case with dashes. A title such as "PDF
    // Tools" has to become pdf-tools to match.
    const PresentTools present{.skills = {"pdf-tools"}, .mcp = {"postgres-mcp"}};
    std::vector<storage::Installed> installed(1);
    // The record ties the pick to codex only, which lets the cases tell an installation for the
    // asked agent from one for another agent.
    installed[0].itemId = "zuv-pick:figma";
    installed[0].agentId = "codex";
    struct Case {
        const char* name;
        json fields;
        std::optional<std::string> agent;
        bool kept;
        // Separate from kept, since the pick is attached before the installed check: an installed
        // pick is refused and has its item all the same.
        bool with_item = false;
    };
    // Without a source the slug is the key, and may have up to 160 bytes but no dot; with "zuv" or
    // "product" the id is the key, and a slug does not replace it. Presence is compared within one
    // kind, so an MCP repo name doesn't hide a skill. The repo name is what follows the last
    // slash: "postgres-mcp/" has none and matches nothing. With no agent, an installation for any
    // agent hides the pick; with claude, the codex one doesn't. An unknown zuv id is kept without
    // an item.
    const std::vector<Case> cases = {
        {"slug", {{"slug", "postgres-pro"}}, {}, true},
        {"slug with a dot", {{"slug", "postgres.pro"}}, {}, false},
        {"empty slug", {{"slug", ""}}, {}, false},
        {"161-byte slug", {{"slug", std::string(161, 'a')}}, {}, false},
        {"160-byte slug", {{"slug", std::string(160, 'a')}}, {}, true},
        {"no slug", json::object(), {}, false},
        {"zuv without id", {{"source", "zuv"}, {"slug", "figma"}}, {}, false},
        {"other source", {{"source", "github"}, {"id", "a"}, {"slug", "a"}}, {}, false},
        {"type in capitals", {{"slug", "a"}, {"type", "MCP"}}, {}, false},
        {"present by title", {{"slug", "a"}, {"title", "PDF Tools"}}, {}, false},
        {"present by repo name",
         {{"slug", "a"}, {"type", "mcp"}, {"repo", "acme/Postgres-MCP"}},
         {},
         false},
        {"repo name only in the other kind",
         {{"slug", "a"}, {"repo", "acme/Postgres-MCP"}},
         {},
         true},
        {"repo ending in a slash has no name",
         {{"slug", "a"}, {"type", "mcp"}, {"repo", "postgres-mcp/"}},
         {},
         true},
        {"zuv id with a colon after the prefix", {{"source", "zuv"}, {"id", "p:a:b"}}, {}, false},
        {"product", {{"source", "product"}, {"id", "prod-1"}}, {}, true},
        {"zuv installed for codex, agent codex",
         {{"source", "zuv"}, {"id", "p:figma"}},
         "codex",
         false,
         true},
        {"zuv installed for codex, no agent",
         {{"source", "zuv"}, {"id", "figma"}},
         {},
         false,
         true},
        {"zuv installed for codex, agent claude",
         {{"source", "zuv"}, {"id", "p:figma"}},
         "claude",
         true,
         true},
        {"zuv without a pick", {{"source", "zuv"}, {"id", "other"}}, "codex", true},
    };
    for (const Case& c : cases) {
        // Holds pointers to the lists above and to this case's agent, so it is built inside the
        // loop while c is alive.
        const SuggestionContext context{.present = &present,
                                        .items = &items,
                                        .live = nullptr,
                                        .site = "",
                                        .installed = installed,
                                        .agent = &c.agent};
        // Not const, because the filter writes the item it finds into the suggestion.
        Suggestion s = suggestion(c.fields);
        EXPECT_EQ(keep_suggestion(context, s), c.kept) << c.name;
        EXPECT_EQ(s.item.has_value(), c.with_item) << c.name;
    }
}

// The same lookup through the command's JSON arguments and answer, which also tests how the
// arguments are read and the result is written.
TEST(FindLookupCommand, AnswersThroughTheDispatcher) {
    const testing::DefaultAgentEnvironment environment;
    const testing::TempDir home;
    const testing::TempDir data;
    testing::FakeSite site;
    app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
    // Must be set before setup, which takes the options; the lookup then goes to the fake site.
    options.peers.site = site.origin();
    // Declared after the site and the folders, so it is destroyed before them.
    app::HeadlessApp app;
    ASSERT_TRUE(app.setup(options));

    // The extra pair of braces round the need makes a list with one object; without it the needs
    // would be an object, not a list.
    const shell::Answer answer =
        app.call("find_lookup", {{"needs", {{{"q", "pdf"}, {"type", "skill"}, {"why", "reports"}}}},
                                 {"agent", "claude"},
                                 {"folder", ""}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const json value = json::parse(answer.text);
    EXPECT_EQ(value.at("status"), "ok");
    const json& result = value.at("result");
    // The count and the partial flag come from the site, while "reports" is the reason passed in
    // the call.
    EXPECT_EQ(
        result.at("needs"),
        json::parse(R"([{"q":"pdf","type":"skill","count":1,"partial":false,"why":"reports"}])"));
    ASSERT_EQ(result.at("items").size(), 1U);
    EXPECT_EQ(result.at("items")[0].at("slug"), "pdf-tools");
    // Pins the number of fields in a serialized suggestion; adding or removing one means changing
    // this number.
    EXPECT_EQ(result.at("items")[0].size(), 16U);

    // A rate limit is still a normal answer of the command: the status sits in the text, and the
    // leading plus is read as 30 seconds.
    site.force("/api/find", {.status = 429, .body = "", .headers = {{"Retry-After", "+30"}}});
    // A null agent, a need without a reason and a folder that fails the check are all accepted as
    // arguments.
    EXPECT_EQ(app.call("find_lookup", {{"needs", {{{"q", "pdf"}, {"type", "skill"}}}},
                                       {"agent", nullptr},
                                       {"folder", "relative"}})
                  .text,
              R"({"status":"rate_limited","seconds":30})");
    // Needs of the wrong JSON type fail the call itself, before there is a status to give.
    EXPECT_FALSE(
        app.call("find_lookup", {{"needs", "pdf"}, {"agent", nullptr}, {"folder", ""}}).ok);
}

} // namespace
} // namespace zuv::find_skill
