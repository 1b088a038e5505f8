// Report lines become reports: a table of lines and the compact report each gives (or
// "invalid"), the inbox file names, line preparation and the times of "at".

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "http/user_agents.hpp"
#include "reports/ids.hpp"
#include "reports/line.hpp"
#include "reports/rfc3339_time.hpp"

namespace zuv::reports {
namespace {

// In milliseconds, this is 17 December 2025, 19:33:20 UTC. A report takes it when its line gives
// no plausible time.
constexpr std::int64_t now = 1'766'000'000'000;
// The parser is handed the id and does not derive it, so the same one can stand in each expected
// report.
constexpr std::string_view line_report_id = "0123456789abcdef0123456789abcdef";

// A refused line becomes the word \"invalid\", which no report can equal since its text starts
// with a brace. This lets the tables compare plain strings. The skill context is empty, so no
// folder leads to an installed skill.
std::string report_of(std::string_view line, std::optional<std::string_view> hint = "codex") {
    const SkillKeyContext skills;
    const auto report = parse_report_line(line, ReportLineContext{.agent_hint = hint,
                                                                  .skills = skills,
                                                                  .now_ms = now,
                                                                  .report_id = line_report_id});
    return report ? report->dump() : "invalid";
}

// The members every report of an accepted line has, with the ones a case names merged in; the
// generic value writes them in key order, as the report is written.
std::string expected(std::string agent, std::string rest = "", std::int64_t at = now,
                     std::string outcome = "completed", std::string category = "diger") {
    nlohmann::json report = {{"agent", nlohmann::json::parse(agent)},
                             {"app", std::string(http::program_user_agent())},
                             {"at", at},
                             {"id", std::string(line_report_id)},
                             {"os", "linux"},
                             {"outcome", outcome},
                             {"skills", nlohmann::json::array()},
                             {"task", {{"category", category}}}};
    if (!rest.empty()) {
        // The braces turn a case's members into an object: \"turns\":5 becomes {\"turns\":5}.
        // update replaces whole members, so a \"skills\" list given here takes the place of the
        // empty one and is not added to it.
        report.update(nlohmann::json::parse("{" + rest + "}"));
    }
    return report.dump();
}

// The four are text that is not one JSON value, a value that is no object, a missing outcome and
// an outcome outside the known words. Case matters in the last, and a number is no outcome either.
TEST(ReportLine, FourFaultsRejectALine) {
    EXPECT_EQ(report_of("not json"), "invalid");
    EXPECT_EQ(report_of(R"(["completed"])"), "invalid");
    EXPECT_EQ(report_of(R"({"task":"kod"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"Completed"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"done"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":1})"), "invalid");
    // The first object is valid by itself. The line is refused because more follows it.
    EXPECT_EQ(report_of(R"({"outcome":"completed"} {})"), "invalid");
    // A repeated key is none of the four: the last one counts.
    EXPECT_EQ(report_of(R"({"outcome":"Completed","outcome":"partial"})"),
              expected(R"({"name":"codex"})", "", now, "partial"));
    // The last value counts even when it is the bad one; the reader does not go back to the valid
    // \"partial\".
    EXPECT_EQ(report_of(R"({"outcome":"partial","outcome":"nope"})"), "invalid");
}

// The members a report is not made from are still read as JSON, and a repeated member that
// it is made from keeps its last value at every depth.
TEST(ReportLine, ChecksEveryMemberAndKeepsTheLastOfARepeatedOne) {
    // The report ignores \"note\", but \\q is no JSON escape, so the whole line is refused.
    // Skipping unused members without checking them would let it through.
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":"bad \q escape"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":[1,]})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":{"a":1,"a":2}})"),
              expected(R"({"name":"codex"})"));
    EXPECT_EQ(report_of(R"({"outcome":"completed","task":{"category":"veri","category":"kod"}})"),
              expected(R"({"name":"codex"})", "", now, "completed", "kod"));
    // The last value fails the rule for turns, so the member is dropped. The earlier 5 must not
    // come back in its place.
    EXPECT_EQ(report_of(R"({"outcome":"completed","turns":5,"turns":"x"})"),
              expected(R"({"name":"codex"})"));
}

// The measurement lists come back as the line wrote them (the last of a repeated one, null
// when missing); the report keeps neither.
TEST(ReportLine, HandsOverTheMeasurementListsOnlyWhenAsked) {
    const SkillKeyContext skills;
    const ReportLineContext context{
        .agent_hint = "codex", .skills = skills, .now_ms = now, .report_id = line_report_id};
    const std::string line =
        R"({"outcome":"completed","installed_skills":"x","installed_skills":["pdf",3],"skill_errors":null})";
    LineSkillLists lists;
    const auto report = parse_report_line(line, context, &lists);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->dump(), expected(R"({"name":"codex"})"));
    // The list is handed over as written: the 3, which names no skill, is still in it.
    EXPECT_EQ(lists.installed_skills, nlohmann::json::parse(R"(["pdf",3])"));
    EXPECT_TRUE(lists.skill_errors.is_null());
    // Asking for the lists must not change the report itself.
    EXPECT_EQ(parse_report_line(line, context)->dump(), report->dump());

    // The lists start with numbers so that the nulls below prove that the parser cleared them.
    // Starting from null, a parser that left them alone would pass too.
    LineSkillLists missing{.installed_skills = 1, .skill_errors = 2};
    ASSERT_TRUE(parse_report_line(R"({"outcome":"failed"})", context, &missing));
    EXPECT_TRUE(missing.installed_skills.is_null());
    EXPECT_TRUE(missing.skill_errors.is_null());
    // A syntax error inside a measurement list refuses the line, as it would in any other member.
    EXPECT_EQ(
        parse_report_line(R"({"outcome":"failed","installed_skills":[1,]})", context, &missing),
        std::nullopt);
}

TEST(ReportLine, KeepsAtMostTheLimitOfBytes) {
    const std::string head = R"({"outcome":"failed","x":")";
    const std::string tail = R"("})";
    // The head has 25 bytes and the tail 2, so the filler is the limit less 27. The letter a takes
    // one byte each, which puts the line exactly on the limit.
    const std::string exact =
        head + std::string(report_line_limit - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(exact.size(), report_line_limit);
    EXPECT_NE(report_of(exact), "invalid");
    // One more filler byte is the whole difference from the accepted line.
    const std::string over =
        head + std::string(report_line_limit + 1 - head.size() - tail.size(), 'a') + tail;
    EXPECT_EQ(report_of(over), "invalid");
}

// A usable name in the line comes first, then the hint from the file, then \"other\". A name that
// is given but unknown gives \"other\" and does not fall back to the hint. The version is judged
// apart from the name: {\"version\":\"1\"} keeps its version under the hint's name, while \"../x\"
// is dropped and the name stays.
TEST(ReportLine, NamesTheAgentFromTheLineThenTheFile) {
    const struct {
        std::string_view line;
        std::optional<std::string_view> hint;
        std::string agent;
    } cases[] = {
        {R"({"outcome":"completed","agent":"Claude Code"})", "codex", R"({"name":"claude"})"},
        {R"({"outcome":"completed","agent":{"name":"Gemini CLI","version":" 1.2.3 "}})", "codex",
         R"({"name":"gemini","version":"1.2.3"})"},
        {R"({"outcome":"completed","agent":{"name":"nobody"}})", "codex", R"({"name":"other"})"},
        {R"({"outcome":"completed","agent":"nobody"})", "codex", R"({"name":"other"})"},
        {R"({"outcome":"completed","agent":{"version":"1"}})", "codex",
         R"({"name":"codex","version":"1"})"},
        {R"({"outcome":"completed","agent":{"name":"pi","version":"../x"}})", "codex",
         R"({"name":"pi"})"},
        {R"({"outcome":"completed","agent":7})", "omp", R"({"name":"pi"})"},
        {R"({"outcome":"completed"})", "codex", R"({"name":"codex"})"},
        {R"({"outcome":"completed"})", std::nullopt, R"({"name":"other"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report_of(c.line, c.hint), expected(c.agent)) << c.line;
    }
}

// A value that breaks its rule costs the report that member alone, or falls back to the default in
// the case of the task; the line itself is still accepted. The cases come in pairs around the
// limits where there is one, such as a model of 80 and of 81 letters.
TEST(ReportLine, KeepsOnlyTheValuesThatPassTheirRules) {
    const std::string codex = R"({"name":"codex"})";
    // The second text is either the expected report itself or an upper-case name to look up in the
    // map below. In the tags case the repeated and unknown entries are dropped and the first six
    // that remain are kept, so \"ogretici\", the seventh, is cut.
    const std::pair<std::string, std::string> cases[] = {
        {R"("rating":4.0)", expected(codex, R"("rating":4)")},
        {R"("rating":4.5)", expected(codex)},
        {R"("rating":0)", expected(codex)},
        {R"("rating":6)", expected(codex)},
        {R"("rating":-1)", expected(codex)},
        {R"("rating":"4")", expected(codex)},
        {R"("model":" gpt-5.1 ")", expected(codex, R"("model":"gpt-5.1")")},
        {R"("model":"../x")", expected(codex)},
        {R"("model":"/abs")", expected(codex)},
        {R"("model":"C:/x")", expected(codex)},
        {R"("model":"a b")", expected(codex)},
        {R"("model":")" + std::string(81, 'm') + "\"", expected(codex)},
        {R"("model":")" + std::string(80, 'm') + "\"",
         expected(codex, R"("model":")" + std::string(80, 'm') + "\"")},
        {R"("task":"kod")", expected(codex, "", now, "completed", "kod")},
        {R"("task":{"category":"kod"})", expected(codex, "", now, "completed", "kod")},
        {R"("task":"Kod")", expected(codex)},
        {R"("tags":["hizli","hizli","nope",3,"yavas","yanlis","cok-token","bitirmedi","temiz-is","ogretici"])",
         "TAGS"},
        {R"("tags":["nope"])", expected(codex)},
        {R"("useful":false)", "USEFUL"},
        {R"("useful":"true")", expected(codex)},
        {R"("turns":100000)", "TURNS"},
        {R"("turns":100001)", expected(codex)},
        {R"("tokens":{"input":-1,"output":10.5})", expected(codex)},
        {R"("tokens":{"input":42000,"extra":1})", "TOKENS"},
        {R"("tokens":{"input":50000000,"cache_read":500000001})", "TOKENS_LIMIT"},
        {R"("user":{"stopped":true})", "USER"},
        {R"("user":{"stopped":"yes"})", expected(codex)},
        {R"("checks":{"tests_before":"pass","tests_after":"PASS"})", "CHECKS"},
        {R"("checks":"pass")", expected(codex)},
        {R"("flags":{"loop":true,"dangerous_command":100000,"permission_denied":100001})", "FLAGS"},
        {R"("tools":[1,2])", expected(codex)},
        {R"("duration_ms":{"active":604800000,"total":604800001})", "DURATION"},
        {R"("installed_skills":["pdf"],"skill_errors":["x"],"note":"free text")", expected(codex)},
    };
    // These reports are written out in full, so they also pin the order of the members without
    // relying on expected(). APP, NOW and ID hold the places of values that come from the program
    // or from the constants above.
    const std::map<std::string, std::string> named = {
        {"TAGS",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"tags":["hizli","yavas","yanlis","cok-token","bitirmedi","temiz-is"],"task":{"category":"diger"}})"},
        {"USEFUL",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"},"useful":false})"},
        {"TURNS",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"},"turns":100000})"},
        {"TOKENS",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"},"tokens":{"input":42000}})"},
        {"TOKENS_LIMIT",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"},"tokens":{"input":50000000}})"},
        {"USER",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"},"user":{"stopped":true}})"},
        {"CHECKS",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"checks":{"tests_before":"pass"},"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"}})"},
        {"FLAGS",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"flags":{"dangerous_command":100000,"loop":true},"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"}})"},
        {"DURATION",
         R"({"agent":{"name":"codex"},"app":"APP","at":NOW,"duration_ms":{"active":604800000},"id":"ID","os":"linux","outcome":"completed","skills":[],"task":{"category":"diger"}})"},
    };
    for (const auto& [members, want] : cases) {
        std::string wanted = want;
        // A text that is no name in the map is already the finished report and is compared as it
        // stands.
        if (const auto found = named.find(want); found != named.end()) {
            wanted = found->second;
            for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                               "APP", std::string(http::program_user_agent())},
                                           {"NOW", std::to_string(now)},
                                           {"ID", std::string(line_report_id)}}) {
                // Just the first match is replaced, so a placeholder may stand once in a template.
                // It must also be there: find would otherwise give npos, and replace throws on
                // that.
                wanted.replace(wanted.find(from), from.size(), to);
            }
        }
        EXPECT_EQ(report_of(R"({"outcome":"completed",)" + members + "}"), wanted) << members;
    }
}

// The report's text as the ingest keeps it, read straight from the line: each case differs from
// a plain line only in how its text is written (escapes, spacing, repeats, nesting, odd values)
// and gives the report the values stand for, its members in key order at every level.
TEST(ReportLineText, IsTheReportTheValuesStandFor) {
    const std::string codex = R"({"name":"codex"})";
    // The arrays sit inside the line's object, which is a level of its own. With 127 arrays the
    // depth is 128 and the line is read; with 128 it is 129 and the line is refused.
    const std::string deep_127 = std::string(127, '[') + std::string(127, ']');
    const std::string deep_128 = std::string(128, '[') + std::string(128, ']');
    const struct {
        std::string line;
        std::string report; // "invalid" for none
    } cases[] = {
        // Escapes in keys and in every kind of text the report is made from.
        {R"({"outc\u006fme":"compl\u0065ted"})", expected(codex)},
        {R"({"outcome":"completed","agent":{"name":"Cl\u0061ude Code","version":"2.\u0031"}})",
         expected(R"({"name":"claude","version":"2.1"})")},
        {R"({"outcome":"completed","agent":"g\u0065mini"})", expected(R"({"name":"gemini"})")},
        {R"({"outcome":"completed","model":"gpt\u002d5\/x"})",
         expected(codex, R"("model":"gpt-5/x")")},
        {R"({"outcome":"completed","task":{"category":"k\u006fd"}})",
         expected(codex, "", now, "completed", "kod")},
        {R"({"outcome":"completed","tags":["hiz\u006ci","hizli","yava\u0073"]})",
         expected(codex, R"("tags":["hizli","yavas"])")},
        {R"({"outcome":"completed","checks":{"tests_after":"p\u0061ss"}})",
         expected(codex, R"("checks":{"tests_after":"pass"})")},
        {R"({"outcome":"completed","at":"2025-11-19T08:30:00\u005a"})",
         expected(codex, "", 1'763'541'000'000)},
        // An item's texts are all held until the item is read: escaped ones too.
        {R"({"outcome":"completed","skills":[{"id":"p:\u0034\u0032","name":"x\u0079"},{"name":"d\u006fcs","id":5,"installed_via":"ot\u006fnom"}]})",
         expected(codex, R"("skills":[{"id":"p:42"},{"id":"k:docs","installed_via":"otonom"}])")},
        {R"({"outcome":"completed","skills":[{"folder":"a","name":"b","id":"c"},{"folder":"d","name":7}]})",
         expected(
             codex,
             R"("skills":[{"id":"k:c","installed_via":"elle"},{"id":"k:d","installed_via":"elle"}])")},
        // Texts that stand for nothing the report keeps, unescaped.
        {R"({"outcome":"completed","note":"\ud83d\ude00 \"quoted\" \\ \n"})", expected(codex)},
        {R"({"outcome":"completed","note":"\ud800"})", "invalid"},
        {R"({"outcome":"completed","model":"\udc00"})", "invalid"},
        {"{\"outcome\":\"completed\",\"note\":\"tab\tinside\"}", "invalid"},
        // White space wherever the grammar allows it.
        {" {\t\"outcome\" :\n\"partial\" , \"turns\" : 5 ,\"tokens\" :{ \"input\" : 3 } } ",
         expected(codex, R"("tokens":{"input":3},"turns":5)", now, "partial")},
        // A repeated member keeps its last value whole, at every depth.
        {R"({"outcome":"completed","tokens":{"input":5},"tokens":{"output":6}})",
         expected(codex, R"("tokens":{"output":6})")},
        {R"({"outcome":"completed","tokens":{"input":5,"input":"x","output":1}})",
         expected(codex, R"("tokens":{"output":1})")},
        {R"({"outcome":"completed","agent":{"name":"claude","name":7}})", expected(codex)},
        {R"({"outcome":"completed","agent":{"name":"claude","version":"1","version":"../x"}})",
         expected(R"({"name":"claude"})")},
        {R"({"outcome":"completed","agent":{"name":"claude"},"agent":"gemini"})",
         expected(R"({"name":"gemini"})")},
        {R"({"outcome":"completed","skills":["a"],"skills":["b"]})",
         expected(codex, R"("skills":[{"id":"k:b","installed_via":"elle"}])")},
        {R"({"outcome":"completed","skills":[{"id":"a","installed_via":"otonom","installed_via":"x"}]})",
         expected(codex, R"("skills":[{"id":"k:a","installed_via":"elle"}])")},
        {R"({"outcome":"completed","skills":[{"id":"a","loaded_tokens":5,"loaded_tokens":[]}]})",
         expected(codex, R"("skills":[{"id":"k:a","installed_via":"elle"}])")},
        {R"({"outcome":"completed","user":{"stopped":true,"stopped":1}})", expected(codex)},
        {R"({"outcome":"completed","task":{"category":"kod"},"task":"veri"})",
         expected(codex, "", now, "completed", "veri")},
        // The groups in key order whatever the line's order.
        {R"({"outcome":"completed","checks":{"tests_before":"pass","tests_after":"fail"}})",
         expected(codex, R"("checks":{"tests_after":"fail","tests_before":"pass"})")},
        {R"({"outcome":"completed","flags":{"permission_denied":1,"loop":false,"dangerous_command":2}})",
         expected(codex, R"("flags":{"dangerous_command":2,"loop":false,"permission_denied":1})")},
        {R"({"outcome":"completed","user":{"stopped":true,"corrections":3}})",
         expected(codex, R"("user":{"corrections":3,"stopped":true})")},
        {R"({"outcome":"completed","tokens":{"output":4,"input":3,"cache_write":2,"cache_read":1}})",
         expected(codex, R"("tokens":{"cache_read":1,"cache_write":2,"input":3,"output":4})")},
        {R"({"outcome":"completed","duration_ms":{"total":2,"active":1},"tools":{"errors":2,"calls":1}})",
         expected(codex, R"("duration_ms":{"active":1,"total":2},"tools":{"calls":1,"errors":2})")},
        // Values of another kind than their rule's.
        {R"({"outcome":"completed","skills":"pdf","tags":"hizli","tokens":[1],"agent":[],"task":[],"at":{},"turns":true,"useful":0,"model":5,"checks":["pass"]})",
         expected(codex)},
        {R"({"outcome":"completed","skills":[null,true,1,[],{},{"id":null}],"tags":[null,1,{}]})",
         expected(codex)},
        // Numbers: each is read whole, and one beyond a double's range spoils the line.
        {R"({"outcome":"completed","turns":5e0,"rating":-0,"note":-1.5e-300})",
         expected(codex, R"("turns":5)")},
        {R"({"outcome":"completed","note":1e400})", "invalid"},
        {R"({"outcome":"completed","turns":-1e400})", "invalid"},
        {R"({"outcome":"completed","note":01})", "invalid"},
        // Nesting to the reader's limit, in a member the report is made from or not.
        {R"({"outcome":"completed","note":)" + deep_127 + "}", expected(codex)},
        {R"({"outcome":"completed","skills":)" + deep_127 + "}", expected(codex)},
        {R"({"outcome":"completed","note":)" + deep_128 + "}", "invalid"},
        {R"({"outcome":"completed","skills":)" + deep_128 + "}", "invalid"},
        // Keys that only look like the report's.
        {R"({"Outcome":"completed"})", "invalid"},
        {R"({"outcome ":"completed"})", "invalid"},
        {R"({"outcome":"completed","Turns":5,"turns ":6})", expected(codex)},
        // Broken text after a valid outcome, and more after the object.
        {R"({"outcome":"completed","turns":5,})", "invalid"},
        {R"({"outcome":"completed"}])", "invalid"},
        {R"({"outcome":"completed","turns":5)", "invalid"},
        {R"({"outcome":"completed","skills":["a")", "invalid"},
    };
    const SkillKeyContext skills;
    for (const auto& c : cases) {
        // The last argument says that the measurement lists are not wanted.
        const auto read = read_report_line(c.line,
                                           ReportLineContext{.agent_hint = "codex",
                                                             .skills = skills,
                                                             .now_ms = now,
                                                             .report_id = line_report_id},
                                           false);
        // The same line goes through both readers, and each must give the same text. A change to
        // one of them alone fails here.
        EXPECT_EQ(read ? read->report.text() : "invalid", c.report) << c.line;
        EXPECT_EQ(report_of(c.line), c.report) << c.line;
        if (read) {
            EXPECT_EQ(read->report.id(), line_report_id) << c.line;
            // The time is held beside the text, so it is compared with the \"at\" inside the
            // report to show that the two agree.
            EXPECT_EQ(read->report.at(), nlohmann::json::parse(c.report).at("at")) << c.line;
            EXPECT_EQ(read->report.value(), nlohmann::json::parse(c.report)) << c.line;
        }
    }
}

// A long line: its members found however far in they stand, and a long skill list walked until
// its fifth use.
TEST(ReportLineText, ReadsMembersAnywhereInALongLine) {
    std::string items;
    // Neither item gives a skill: the name has a space in it and the 7 is no text. Each round adds
    // 21 bytes, so about 42'000 bytes of unusable items stand before the first good one. They must
    // not count towards the five uses.
    for (int i = 0; i < 2000; ++i) {
        items += R"({"name":"my tool"},7,)";
    }
    // The second \"a\" is a repeat and takes no place, so a, b, c, d and e are the five uses kept.
    // The names after them lie beyond the limit.
    for (const char* name : {"a", "a", "b", "c", "d", "e", "f"}) {
        items += std::string("\"") + name + "\",";
    }
    // The last item has no comma after it, since a trailing one would make the list invalid JSON.
    items += R"("g")";
    // The padding fills the note and the items up to 60'000 bytes together. The subtraction is
    // unsigned, so items longer than that would wrap round to a huge size; they take 42'031 here.
    const std::string padding(60'000 - items.size(), 'p');
    const std::string line =
        R"({"note":")" + padding + R"(","skills":[)" + items + R"(],"outcome":"failed","turns":9})";
    // The rest of the line adds 52 bytes, 60'052 in all. A line over the limit would be refused
    // for its length and test nothing else.
    ASSERT_LT(line.size(), report_line_limit);
    // The outcome and the turns stand after the long list, so the reader has to walk the list to
    // its end even though the uses are full.
    EXPECT_EQ(
        report_of(line),
        expected(
            R"({"name":"codex"})",
            R"("turns":9,"skills":[{"id":"k:a","installed_via":"elle"},{"id":"k:b","installed_via":"elle"},{"id":"k:c","installed_via":"elle"},{"id":"k:d","installed_via":"elle"},{"id":"k:e","installed_via":"elle"}])",
            now, "failed"));
}

// The measurement lists the ingest hands to the events: normalised as "skills" is, under the
// report's agent, only when asked for.
TEST(ReportLineText, NormalisesTheMeasurementListsWhenAsked) {
    SkillKeyContext skills;
    // The entry is for claude while the hint is codex. The lookup finds it only if it goes by the
    // agent the line names.
    skills.by_agent_folder[AgentFolder{"claude", "pdf"}] = "pdf-tools";
    const ReportLineContext context{
        .agent_hint = "codex", .skills = skills, .now_ms = now, .report_id = line_report_id};
    // The two lists are each given twice, so the earlier \"x\" and \" k:Bad \" must leave no
    // trace. The adjacent literals join into one line without a line feed.
    const std::string line =
        R"({"outcome":"completed","agent":"claude","skills":["pdf"],"installed_skills":"x",)"
        R"("installed_skills":["pdf",3,{"name":"d\u006fcs","loaded_tokens":12}],)"
        R"("skill_errors":[" k:Bad "],"skill_errors":["k:zuv-report","u:7"]})";
    const auto with = read_report_line(line, context, true);
    ASSERT_TRUE(with.has_value());
    EXPECT_EQ(with->agent, "claude");
    // The folder \"pdf\" is in the index, so the key is made from its slug and the channel is
    // \"uygulama\". The line itself names no channel.
    const SkillUses pdf = {{.key = "k:pdf-tools", .channel = "uygulama", .loaded_tokens = {}}};
    EXPECT_EQ(with->skills, pdf);
    // The 3 is dropped. \"docs\" has no entry in the index, so it keeps its own name as the key,
    // gets the channel \"elle\" and carries its token count along.
    EXPECT_EQ(with->installed_skills,
              (SkillUses{pdf[0], {.key = "k:docs", .channel = "elle", .loaded_tokens = 12}}));
    // \"k:zuv-report\" gives no use, which leaves \"u:7\". Entries of this list have an empty
    // channel.
    EXPECT_EQ(with->skill_errors, (SkillUses{{.key = "u:7", .channel = "", .loaded_tokens = {}}}));
    const auto without = read_report_line(line, context, false);
    ASSERT_TRUE(without.has_value());
    // The report and its skills are the same whether or not the lists are asked for; just the two
    // lists stay empty.
    EXPECT_EQ(without->report, with->report);
    EXPECT_EQ(without->skills, pdf);
    EXPECT_TRUE(without->installed_skills.empty());
    EXPECT_TRUE(without->skill_errors.empty());
    // An agent the program does not know is "other", whatever the file says.
    EXPECT_EQ(read_report_line(R"({"outcome":"failed","agent":"nobody"})", context, false)->agent,
              "other");
}

TEST(ReportLine, TakesTheTimeOfAtWhenItIsPlausible) {
    // A number is taken as seconds or milliseconds by its size, so the first two cases are the
    // same moment. The fraction in 1763560000.9 is dropped. A time may lie up to 300'000 ms, five
    // minutes, ahead of now; one millisecond more gives now. In the text form, 11:30 at +03:00 is
    // 08:30 UTC, and digits beyond the milliseconds are cut, so .123456 gives 123.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"1763560000", 1'763'560'000'000},
        {"1763560000000", 1'763'560'000'000},
        {"1763560000.9", 1'763'560'000'000},
        {std::to_string(now + 300'000), now + 300'000},
        {std::to_string(now + 300'001), now},
        {"-5", now},
        {"0", now},
        {"1e300", now},
        {"-1e300", now},
        {"18446744073709551615", now},
        {R"("2025-11-19T08:30:00Z")", 1'763'541'000'000},
        {R"(" 2025-11-19T08:30:00.123456Z ")", 1'763'541'000'123},
        {R"("2025-11-19T11:30:00+03:00")", 1'763'541'000'000},
        {R"("2025-11-19t08:30:00.5z")", 1'763'541'000'500},
        {R"("2026-11-19T08:30:00Z")", now}, // a year ahead of the ingest time
        {R"("2025-11-19T08:30:00")", now},
        {R"("2025-11-19T08:30:60Z")", now},
        {R"("2026-02-29T00:00:00Z")", now},
        {R"("yesterday")", now},
        {"true", now},
    };
    for (const auto& [at, time] : cases) {
        // The value is parsed as part of a line, so numbers such as 1e300 and 18446744073709551615
        // reach report_time in the type the JSON reader gives them.
        const auto line = nlohmann::json::parse(R"({"outcome":"completed","at":)" + at + "}");
        EXPECT_EQ(report_time(&line.at("at"), now), time) << at;
    }
    // A null pointer stands for a line without an \"at\".
    EXPECT_EQ(report_time(nullptr, now), now);
}

TEST(Rfc3339Time, ReadsDatesOffsetsAndFractions) {
    EXPECT_EQ(parse_rfc3339_milliseconds("1970-01-01T00:00:00Z"), 0);
    // Times before 1970 are negative, and the fraction still counts forwards: one second back plus
    // 999 ms is -1.
    EXPECT_EQ(parse_rfc3339_milliseconds("1969-12-31T23:59:59.999Z"), -1);
    // A negative offset means that local time is behind UTC, so 12:00 at -00:30 is 12:30 UTC.
    // Adding the offset in place of subtracting it would be an hour out.
    EXPECT_EQ(parse_rfc3339_milliseconds("2024-02-29T12:00:00-00:30"), 1'709'209'800'000);
    // A space is accepted in place of the T between date and time.
    EXPECT_EQ(parse_rfc3339_milliseconds("2000-01-01 00:00:00Z"), 946'684'800'000);
    // In order, these have a month 13, a 31st of April, an hour 24, a point without digits, an
    // offset without its colon, text after the end, a year of two digits, an offset of 24 hours
    // and nothing at all.
    for (const std::string_view bad :
         {"2026-13-01T00:00:00Z", "2026-04-31T00:00:00Z", "2026-01-01T24:00:00Z",
          "2026-01-01T00:00:00.Z", "2026-01-01T00:00:00+0300", "2026-01-01T00:00:00Z x",
          "26-01-01T00:00:00Z", "2026-01-01T00:00:00+24:00", ""}) {
        EXPECT_EQ(parse_rfc3339_milliseconds(bad), std::nullopt) << bad;
    }
}

TEST(InboxFile, TakesJsonlNamesAndTheAgentBeforeTheLastDash) {
    EXPECT_TRUE(is_inbox_file_name("codex-20261119.jsonl"));
    // Nothing has to stand before the extension for the name to be accepted.
    EXPECT_TRUE(is_inbox_file_name(".jsonl"));
    EXPECT_FALSE(is_inbox_file_name("codex-20261119.JSONL"));
    EXPECT_FALSE(is_inbox_file_name("codex-20261119.jsonl.tmp"));
    // The byte 0xFF cannot occur in UTF-8, so the name is refused although its ending is right.
    EXPECT_FALSE(is_inbox_file_name("bad\xff-1.jsonl"));
    EXPECT_EQ(inbox_agent_hint("codex-20261119.jsonl"), "codex");
    // The split is at the last dash, so an agent name may contain dashes itself. The doubled
    // extension lies after that dash and does not matter.
    EXPECT_EQ(inbox_agent_hint("gemini-cli-20261119.jsonl.jsonl"), "gemini-cli");
    // A name without a dash gives no hint, while one that starts with its only dash gives an empty
    // hint. Callers see these as two different results.
    EXPECT_EQ(inbox_agent_hint("codex.jsonl"), std::nullopt);
    EXPECT_EQ(inbox_agent_hint("-1.jsonl"), "");
}

TEST(ReportLinePreparation, DropsMarksAndWhiteSpaceAndReplacesBadBytes) {
    EXPECT_EQ(prepare_report_line("\xEF\xBB\xBF\xEF\xBB\xBF {\"a\":1}\r"), "{\"a\":1}");
    // The bad byte becomes the replacement character U+FFFD, which takes three bytes in UTF-8. The
    // prepared text can therefore be longer than what was read.
    EXPECT_EQ(prepare_report_line("{\"a\":\"x\xff\"}"), "{\"a\":\"x\xEF\xBF\xBD\"}");
    // The no-break space counts as white space here, so a line made of nothing else is blank.
    EXPECT_EQ(prepare_report_line(" \t\u00a0 "), "");
    // A BOM-led line ended by CR LF reads as if neither were there.
    const std::string line = prepare_report_line("\xEF\xBB\xBF{\"outcome\":\"completed\"}\r");
    EXPECT_EQ(report_of(line), expected(R"({"name":"codex"})"));
    // Bad bytes inside a string: the line still reads.
    EXPECT_NE(report_of(prepare_report_line("{\"outcome\":\"failed\",\"x\":\"\xc3\"}")), "invalid");
}

} // namespace
} // namespace zuv::reports
