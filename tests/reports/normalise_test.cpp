// Skill lists against the index of the program's own installs, the count and short-id rules,
// and the event skill rule.

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/normalise.hpp"

namespace zuv::reports {
namespace {

using nlohmann::json;

// Codex's folder "pdf" holds the catalogue's "pdf-tools", installed by the program; a "docs"
// folder was installed for another agent with no catalogue slug.
SkillKeyContext installs() {
    SkillKeyContext context;
    // The same folder stands in both maps because they answer different questions: by_agent_folder
    // decides whether this agent's copy came from the program, while by_folder finds the slug
    // whichever agent is asked about.
    context.by_agent_folder[AgentFolder{"codex", "pdf"}] = "pdf-tools";
    context.by_folder["pdf"] = "pdf-tools";
    // The key is present but its value is empty: the folder is known, yet it leads to no catalogue
    // slug.
    context.by_folder["docs"] = std::nullopt;
    return context;
}

// Runs one JSON list through the normaliser with a fresh copy of the installs, so no case can
// affect another. Text that is not valid JSON throws in parse before the normaliser is reached.
json skills_of(const std::string& list, std::string_view agent = "codex") {
    const json raw = json::parse(list);
    return normalise_skill_list(&raw, agent, installs());
}

TEST(SkillList, KeysEachSkillByTheInstallsOfItsAgent) {
    // The first "pdf" becomes k:pdf-tools with the index's channel. "PDF" and "docs/pdf" lead to
    // the same key and add no second entry, x is in no map and gets "elle", and the program's own
    // "zuv-report" is left out.
    EXPECT_EQ(skills_of(R"(["pdf","PDF","docs/pdf",{"folder":"x"},"zuv-report"])"),
              json::parse(R"([{"id":"k:pdf-tools","installed_via":"uygulama"},
                              {"id":"k:x","installed_via":"elle"}])"));
    // Only codex has an entry in by_agent_folder, so for claude the slug is still found through
    // by_folder but the channel falls back to "elle".
    EXPECT_EQ(skills_of(R"(["pdf"])", "claude"),
              json::parse(R"([{"id":"k:pdf-tools","installed_via":"elle"}])"));
    // With no slug to use, the key is made from the folder name itself in lower case.
    EXPECT_EQ(skills_of(R"(["Docs"])"), json::parse(R"([{"id":"k:docs","installed_via":"elle"}])"));
    // JSON unescapes each double backslash to one, so this is a Windows path. Its last part,
    // compared without regard to case, is the folder looked up.
    EXPECT_EQ(skills_of(R"(["C:\\tools\\skills\\Pdf"])"),
              json::parse(R"([{"id":"k:pdf-tools","installed_via":"uygulama"}])"));
    // The entry's own channel wins over the index's.
    EXPECT_EQ(
        skills_of(R"([{"name":"pdf","installed_via":"otonom","loaded_tokens":1200}])"),
        json::parse(R"([{"id":"k:pdf-tools","installed_via":"otonom","loaded_tokens":1200}])"));
    // Direct keys stand as written, without an index channel.
    EXPECT_EQ(skills_of(R"([{"id":"p:42"},"k:pDF"," u:7 "])"),
              json::parse(R"([{"id":"p:42"},{"id":"k:pDF"},{"id":"u:7"}])"));
}

TEST(SkillList, SkipsWhatMakesNoKeyAndStopsAtFive) {
    // The limit of five counts accepted skills, not list elements: in the list that starts with 3,
    // the number takes no place and a to e all get in. An unknown channel such as "auto" is
    // replaced by "elle", and 2000000 is still an accepted token figure.
    const std::pair<std::string, std::string> cases[] = {
        {R"("pdf")", "[]"},
        {"null", "[]"},
        {R"(["zuv-report","k:zuv-report","ZUV-Report","x"])",
         R"([{"id":"k:x","installed_via":"elle"}])"},
        {R"(["my tool","","tools/",3,true,null,[],{"name":7}])", "[]"},
        {R"(["a","b","c","d","e","f","g"])",
         R"([{"id":"k:a","installed_via":"elle"},{"id":"k:b","installed_via":"elle"},{"id":"k:c","installed_via":"elle"},{"id":"k:d","installed_via":"elle"},{"id":"k:e","installed_via":"elle"}])"},
        {R"([3,"a","b","c","d","e","f"])",
         R"([{"id":"k:a","installed_via":"elle"},{"id":"k:b","installed_via":"elle"},{"id":"k:c","installed_via":"elle"},{"id":"k:d","installed_via":"elle"},{"id":"k:e","installed_via":"elle"}])"},
        {R"([{"name":"a","installed_via":"auto","loaded_tokens":2000000}])",
         R"([{"id":"k:a","installed_via":"elle","loaded_tokens":2000000}])"},
    };
    for (const auto& [list, want] : cases) {
        EXPECT_EQ(skills_of(list), json::parse(want)) << list;
    }
    // A bad token figure costs only its own member; the skill itself stays in the list. 2000001 is
    // one above the largest figure accepted.
    for (const std::string_view tokens : {"2000001", "1500.5", "-1", "\"1500\""}) {
        const json uses =
            skills_of(R"([{"name":"a","loaded_tokens":)" + std::string(tokens) + "}]");
        // An ASSERT, because uses[0] on an empty array would be undefined behaviour.
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_FALSE(uses[0].contains("loaded_tokens")) << tokens;
    }
    // The JSON parser reads 1.5e3 as a floating-point number, but its value is whole, so it counts
    // as 1500.
    EXPECT_EQ(skills_of(R"([{"name":"a","loaded_tokens":1.5e3}])")[0]["loaded_tokens"], 1500);
    EXPECT_TRUE(normalise_skill_list(nullptr, "codex", installs()).empty());
}

TEST(CountRule, TakesWholeNonNegativeNumbersWithinTheLimit) {
    // Each value is tried against a limit of 10, which is itself allowed: 10 and 1e1 pass, 11 does
    // not. The value decides, not the spelling, so 4.0 gives 4 and -0.0 gives 0. An empty pair of
    // braces means no count.
    const std::pair<std::string, std::optional<std::uint64_t>> cases[] = {
        {"4", 4},
        {"4.0", 4},
        {"-0.0", 0},
        {"0", 0},
        {"4.5", {}},
        {"-1", {}},
        {"-2.0", {}},
        {"\"4\"", {}},
        {"10", 10},
        {"11", {}},
        {"1e1", 10},
        {"true", {}},
        {"18446744073709551615", {}},
        {"1e300", {}},
        {"null", {}},
    };
    for (const auto& [value, count] : cases) {
        EXPECT_EQ(bounded_count(json::parse(value), 10), count) << value;
    }
    // With the limit at the top of the range, the largest 64-bit number passes unchanged. The next
    // line's 1e300 comes out as that same number, though against a limit of 10 it was refused.
    EXPECT_EQ(bounded_count(json::parse("18446744073709551615"), UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(bounded_count(json::parse("1e300"), UINT64_MAX), UINT64_MAX); // saturates
    EXPECT_EQ(pick_bounded_count(json::parse(R"({"input":5})"), "input", 5), 5u);
    EXPECT_EQ(pick_bounded_count(json::parse(R"({"input":5})"), "output", 5), std::nullopt);
    // Guards the indexing below. The checks on index 2 also pin the order of the table, so a
    // member inserted before cache_read fails here.
    ASSERT_EQ(count_members().size(), 11u);
    EXPECT_EQ(count_members()[2].member, "cache_read");
    EXPECT_EQ(count_members()[2].limit, 500'000'000u);
}

TEST(ShortId, KeepsTrimmedIdsOfTheSafeAlphabet) {
    // Outer spaces are trimmed before the other rules apply, so a text of spaces alone is as empty
    // as "". An empty path segment passes, but "." and ".." segments, a leading slash and a drive
    // prefix do not. A trailing colon as in "a:" is allowed, while "c:/x" is refused. 81
    // characters are too many.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"(" gpt-5.1 ")", "gpt-5.1"},
        {R"("a//b")", "a//b"},
        {R"("a:")", "a:"},
        {R"("org/model@v2_x:1")", "org/model@v2_x:1"},
        {R"("a/./b")", {}},
        {R"("a/../b")", {}},
        {R"("..")", {}},
        {R"("/x")", {}},
        {R"("c:/x")", {}},
        {R"("a#b")", {}},
        {R"("")", {}},
        {R"("   ")", {}},
        {"\"" + std::string(81, 'a') + "\"", {}},
        {"7", {}},
    };
    for (const auto& [value, id] : cases) {
        // Kept in a named variable because pick_short_id takes a pointer, which may also be null,
        // as the last check shows.
        const json parsed = json::parse(value);
        EXPECT_EQ(pick_short_id(&parsed), id) << value;
    }
    EXPECT_EQ(pick_short_id(nullptr), std::nullopt);
}

TEST(CheckValue, TakesPassOrFailOnly) {
    // The match is exact, so "PASS" gives no value. A checks member that is not an object gives
    // none either, instead of an error.
    const json line = json::parse(R"({"checks":{"tests_before":"pass","tests_after":"PASS"}})");
    EXPECT_EQ(pick_check_value(line, "tests_before"), "pass");
    EXPECT_EQ(pick_check_value(line, "tests_after"), std::nullopt);
    EXPECT_EQ(pick_check_value(json::parse(R"({"checks":"pass"})"), "tests_before"), std::nullopt);
}

TEST(EventSkills, KeepSeenKeysAndResolvedOnesOnceEach) {
    catalog::Item pdf;
    pdf.id = "s";
    pdf.name = "PDF";
    pdf.type = "skill";
    const auto index = measurement::build_catalogue_key_index({pdf}, "zuvskills.example");
    const std::set<std::string> seen = {"k:a"};
    // Answers from seen, which holds only k:a. Any other key has to be resolved through the
    // catalogue index to be kept.
    const auto in_seen = [&](const std::string& key) { return seen.contains(key); };
    std::set<std::string> taken;
    // The second k:a is dropped as a repeat, and k:unknown is neither seen nor in the catalogue.
    EXPECT_EQ(collect_event_skills(json::parse(R"([{"id":"k:a"},{"id":"k:a"},{"id":"k:unknown"}])"),
                                   in_seen, &index, taken),
              json::parse(R"([{"id":"k:a"}])"));
    // Emptied so that the next call does not start with keys from the first.
    taken.clear();
    // k:PDF has not been seen but matches the catalogue item, so it is written in its resolved
    // form k:pdf and its other member n is carried along. An id that is a number is skipped.
    EXPECT_EQ(collect_event_skills(json::parse(R"([{"id":"k:PDF","n":1},{"id":3}])"), in_seen,
                                   &index, taken),
              json::parse(R"([{"id":"k:pdf","n":1}])"));
    EXPECT_TRUE(collect_event_skills(json::parse("{}"), in_seen, &index, taken).empty());
}

} // namespace
} // namespace zuv::reports
