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

constexpr std::int64_t now = 1'766'000'000'000;
constexpr std::string_view line_report_id = "0123456789abcdef0123456789abcdef";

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
        report.update(nlohmann::json::parse("{" + rest + "}"));
    }
    return report.dump();
}

TEST(ReportLine, FourFaultsRejectALine) {
    EXPECT_EQ(report_of("not json"), "invalid");
    EXPECT_EQ(report_of(R"(["completed"])"), "invalid");
    EXPECT_EQ(report_of(R"({"task":"kod"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"Completed"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"done"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":1})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"completed"} {})"), "invalid");
    // A repeated key is none of the four: the last one counts.
    EXPECT_EQ(report_of(R"({"outcome":"Completed","outcome":"partial"})"),
              expected(R"({"name":"codex"})", "", now, "partial"));
    EXPECT_EQ(report_of(R"({"outcome":"partial","outcome":"nope"})"), "invalid");
}

// The members a report is not made from are still read as JSON, and a repeated member that
// it is made from keeps its last value at every depth.
TEST(ReportLine, ChecksEveryMemberAndKeepsTheLastOfARepeatedOne) {
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":"bad \q escape"})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":[1,]})"), "invalid");
    EXPECT_EQ(report_of(R"({"outcome":"completed","note":{"a":1,"a":2}})"),
              expected(R"({"name":"codex"})"));
    EXPECT_EQ(report_of(R"({"outcome":"completed","task":{"category":"veri","category":"kod"}})"),
              expected(R"({"name":"codex"})", "", now, "completed", "kod"));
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
    EXPECT_EQ(lists.installed_skills, nlohmann::json::parse(R"(["pdf",3])"));
    EXPECT_TRUE(lists.skill_errors.is_null());
    EXPECT_EQ(parse_report_line(line, context)->dump(), report->dump());

    LineSkillLists missing{.installed_skills = 1, .skill_errors = 2};
    ASSERT_TRUE(parse_report_line(R"({"outcome":"failed"})", context, &missing));
    EXPECT_TRUE(missing.installed_skills.is_null());
    EXPECT_TRUE(missing.skill_errors.is_null());
    EXPECT_EQ(
        parse_report_line(R"({"outcome":"failed","installed_skills":[1,]})", context, &missing),
        std::nullopt);
}

TEST(ReportLine, KeepsAtMostTheLimitOfBytes) {
    const std::string head = R"({"outcome":"failed","x":")";
    const std::string tail = R"("})";
    const std::string exact =
        head + std::string(report_line_limit - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(exact.size(), report_line_limit);
    EXPECT_NE(report_of(exact), "invalid");
    const std::string over =
        head + std::string(report_line_limit + 1 - head.size() - tail.size(), 'a') + tail;
    EXPECT_EQ(report_of(over), "invalid");
}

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

TEST(ReportLine, KeepsOnlyTheValuesThatPassTheirRules) {
    const std::string codex = R"({"name":"codex"})";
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
        if (const auto found = named.find(want); found != named.end()) {
            wanted = found->second;
            for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                               "APP", std::string(http::program_user_agent())},
                                           {"NOW", std::to_string(now)},
                                           {"ID", std::string(line_report_id)}}) {
                wanted.replace(wanted.find(from), from.size(), to);
            }
        }
        EXPECT_EQ(report_of(R"({"outcome":"completed",)" + members + "}"), wanted) << members;
    }
}

TEST(ReportLine, TakesTheTimeOfAtWhenItIsPlausible) {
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
        const auto line = nlohmann::json::parse(R"({"outcome":"completed","at":)" + at + "}");
        EXPECT_EQ(report_time(&line.at("at"), now), time) << at;
    }
    EXPECT_EQ(report_time(nullptr, now), now);
}

TEST(Rfc3339Time, ReadsDatesOffsetsAndFractions) {
    EXPECT_EQ(parse_rfc3339_milliseconds("1970-01-01T00:00:00Z"), 0);
    EXPECT_EQ(parse_rfc3339_milliseconds("1969-12-31T23:59:59.999Z"), -1);
    EXPECT_EQ(parse_rfc3339_milliseconds("2024-02-29T12:00:00-00:30"), 1'709'209'800'000);
    EXPECT_EQ(parse_rfc3339_milliseconds("2000-01-01 00:00:00Z"), 946'684'800'000);
    for (const std::string_view bad :
         {"2026-13-01T00:00:00Z", "2026-04-31T00:00:00Z", "2026-01-01T24:00:00Z",
          "2026-01-01T00:00:00.Z", "2026-01-01T00:00:00+0300", "2026-01-01T00:00:00Z x",
          "26-01-01T00:00:00Z", "2026-01-01T00:00:00+24:00", ""}) {
        EXPECT_EQ(parse_rfc3339_milliseconds(bad), std::nullopt) << bad;
    }
}

TEST(InboxFile, TakesJsonlNamesAndTheAgentBeforeTheLastDash) {
    EXPECT_TRUE(is_inbox_file_name("codex-20261119.jsonl"));
    EXPECT_TRUE(is_inbox_file_name(".jsonl"));
    EXPECT_FALSE(is_inbox_file_name("codex-20261119.JSONL"));
    EXPECT_FALSE(is_inbox_file_name("codex-20261119.jsonl.tmp"));
    EXPECT_FALSE(is_inbox_file_name("bad\xff-1.jsonl"));
    EXPECT_EQ(inbox_agent_hint("codex-20261119.jsonl"), "codex");
    EXPECT_EQ(inbox_agent_hint("gemini-cli-20261119.jsonl.jsonl"), "gemini-cli");
    EXPECT_EQ(inbox_agent_hint("codex.jsonl"), std::nullopt);
    EXPECT_EQ(inbox_agent_hint("-1.jsonl"), "");
}

TEST(ReportLinePreparation, DropsMarksAndWhiteSpaceAndReplacesBadBytes) {
    EXPECT_EQ(prepare_report_line("\xEF\xBB\xBF\xEF\xBB\xBF {\"a\":1}\r"), "{\"a\":1}");
    EXPECT_EQ(prepare_report_line("{\"a\":\"x\xff\"}"), "{\"a\":\"x\xEF\xBF\xBD\"}");
    EXPECT_EQ(prepare_report_line(" \t\u00a0 "), "");
    // A BOM-led line ended by CR LF reads as if neither were there.
    const std::string line = prepare_report_line("\xEF\xBB\xBF{\"outcome\":\"completed\"}\r");
    EXPECT_EQ(report_of(line), expected(R"({"name":"codex"})"));
    // Bad bytes inside a string: the line still reads.
    EXPECT_NE(report_of(prepare_report_line("{\"outcome\":\"failed\",\"x\":\"\xc3\"}")), "invalid");
}

} // namespace
} // namespace zuv::reports
