// Pick records: which members are required, the `skills` count, nested records named in the
// error, and the compact and value forms.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/boxed.hpp"
#include "catalog/pick_info.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"

namespace zuv::catalog {
namespace {

// These texts have fixed lengths, 19 bytes here, 45 for plain_info and 103 for about, and the
// columns expected further down count them. Changing one byte moves those columns.
const std::string text_en = R"({"en":"e","tr":"t"})";
const std::string plain_info = R"({"what":"w","use":"u","does":["d"],"ask":"a"})";
// Built from the two constants above, which must stay ahead of it: variables in one source file
// are initialised in the order of their definitions.
const std::string about = R"({"en":)" + plain_info + R"(,"tr":)" + plain_info + "}";

// A complete pick with `skills` as given (nothing when empty) and `setup` as given.
std::string pick_text(const std::string& skills, const std::string& setup = "[]",
                      const std::string& extra = "") {
    // Up to the end of the label this is 37 bytes, and `,"skills":` adds 10, so a value of ten
    // digits ends at column 57.
    std::string out = R"({"id":"p","label":)" + text_en;
    if (!skills.empty()) {
        out += R"(,"skills":)" + skills;
    }
    out += R"(,"agents":[],"summary":)" + text_en + R"(,"pitch":)" + text_en + R"(,"about":)" +
           about + extra;
    // An empty `setup` leaves the key out, which is how the missing-member case is made. The
    // default "[]" gives a present but empty list instead.
    if (!setup.empty()) {
        out += R"(,"setup":)" + setup;
    }
    return out + "}";
}

// The outcome of one read. An empty pick alone does not mean failure, because null also leaves it
// empty; `error` tells the two apart and is "" on success.
struct Read {
    Boxed<PickInfo> pick;
    std::string error;
};

Read read_pick(const std::string& text) {
    json::Reader reader(text, json::strict());
    Read out;
    // finish() runs only after the value was read and turns leftover text into an error. Both
    // failures are then taken from the same reader.
    if (!json::read_into(reader, out.pick) || !reader.finish()) {
        out.error = reader.error().to_string();
    }
    return out;
}

std::string written(const PickInfo& pick) {
    std::string out;
    json::write(pick, out);
    return out;
}

// Missing and null skills give the same result, and both are written as an explicit null. Absent
// stars on an item, by contrast, are dropped from the output.
TEST(PickReading, SkillsNullOrMissingIsAbsentAndWrittenAsNull) {
    for (const std::string skills : {"null", ""}) {
        const Read read = read_pick(pick_text(skills));
        ASSERT_TRUE(read.pick) << read.error;
        EXPECT_FALSE(read.pick->skills);
        EXPECT_NE(written(*read.pick).find(R"("skills":null)"), std::string::npos);
    }
}

// skills is a 32-bit count, so 4294967295 is the last accepted value and one more is an invalid
// value. 2.0 and 1e1 are whole numbers in meaning but are refused for being written in
// floating-point form.
TEST(PickReading, SkillsCountEdges) {
    EXPECT_EQ(read_pick(pick_text("0")).pick->skills, std::optional<std::uint32_t>(0));
    EXPECT_EQ(read_pick(pick_text("4294967295")).pick->skills,
              std::optional<std::uint32_t>(4294967295u));
    for (const std::string bad : {"-1", "4294967296", "2.0", "1e1"}) {
        EXPECT_NE(read_pick(pick_text(bad)).error, "") << bad;
    }
    EXPECT_EQ(read_pick(pick_text("4294967296")).error,
              "invalid value: integer `4294967296`, expected u32 at line 1 column 57");
}

TEST(PickReading, NullPickIsAbsent) {
    const Read read = read_pick("null");
    EXPECT_EQ(read.error, "");
    EXPECT_FALSE(read.pick);
}

// One row of the error table for picks, with the exact message expected.
struct PickErrorCase {
    const char* name;
    std::string text;
    std::string expected;
};

class PickErrors : public ::testing::TestWithParam<PickErrorCase> {};

// A fault at any depth, even in the last setup step, must leave no half-filled pick behind.
TEST_P(PickErrors, FailTheWholePick) {
    const Read read = read_pick(GetParam().text);
    EXPECT_FALSE(read.pick);
    EXPECT_EQ(read.error, GetParam().expected);
}

// Without skills and setup the text has 219 bytes before its closing brace, the column for
// `no_setup`. `,"setup":` brings that to 228, and the step without a note consumes 38 more, giving
// 266. In `about_null` and `null_agents` other required members are missing as well, but the null
// is met first and missing members are judged only at the end of the object.
INSTANTIATE_TEST_SUITE_P(
    Table, PickErrors,
    ::testing::Values(
        PickErrorCase{"no_setup", pick_text("", ""), "missing field `setup` at line 1 column 219"},
        PickErrorCase{"null_agents", R"({"id":"p","label":{"en":"e","tr":"t"},"agents":null})",
                      "invalid type: null, expected a sequence at line 1 column 51"},
        PickErrorCase{"repeated_en_in_text", R"({"id":"p","label":{"en":"e","en":"e"}})",
                      "duplicate field `en` at line 1 column 32"},
        PickErrorCase{"note_as_text",
                      pick_text("", R"([{"agent":"a","name":"A","command":"c","note":"n"}])"),
                      "invalid type: string \"n\", expected struct Text at line 1 column 277"},
        PickErrorCase{"about_null", R"({"id":"p","about":null})",
                      "invalid type: null, expected struct About at line 1 column 22"},
        PickErrorCase{"step_without_note",
                      pick_text("", R"([{"agent":"a","name":"A","command":"c"}])"),
                      "missing field `note` at line 1 column 266"},
        PickErrorCase{"not_an_object", "[]",
                      "invalid type: sequence, expected struct PickInfo at line 1 column 0"}),
    [](const ::testing::TestParamInfo<PickErrorCase>& param) {
        return std::string(param.param.name);
    });

// setup must be present, yet it may be empty, and the empty list is written back as such.
TEST(PickReading, EmptySetupIsKept) {
    const Read read = read_pick(pick_text(""));
    ASSERT_TRUE(read.pick) << read.error;
    EXPECT_TRUE(read.pick->setup.empty());
    EXPECT_NE(written(*read.pick).find(R"("setup":[])"), std::string::npos);
}

// The input writes the line feed as the JSON escape \n. The value holds a real line feed, and the
// writer escapes it again. The note's `de` key is skipped on reading, so it cannot come back.
TEST(PickWriting, UnknownLanguageKeysAreDroppedAndLineFeedsEscaped) {
    const std::string setup =
        R"([{"agent":"claude","name":"Claude Code","command":"one\ntwo","note":{"en":"e","de":"d","tr":"t"}}])";
    const Read read = read_pick(pick_text("7", setup));
    ASSERT_TRUE(read.pick) << read.error;
    EXPECT_EQ(read.pick->setup.at(0).command, "one\ntwo");
    EXPECT_EQ(written(*read.pick),
              R"({"id":"p","label":{"en":"e","tr":"t"},"skills":7,"agents":[],)"
              R"("summary":{"en":"e","tr":"t"},"pitch":{"en":"e","tr":"t"},)"
              R"("about":{"en":{"what":"w","use":"u","does":["d"],"ask":"a"},)"
              R"("tr":{"what":"w","use":"u","does":["d"],"ask":"a"}},)"
              R"("setup":[{"agent":"claude","name":"Claude Code","command":"one\ntwo",)"
              R"("note":{"en":"e","tr":"t"}}]})");
    // Reading the written form again must give an equal pick: dropping `de` changed the text but
    // not the record.
    const Read again = read_pick(written(*read.pick));
    ASSERT_TRUE(again.pick) << again.error;
    EXPECT_EQ(*again.pick, *read.pick);
}

// The value form sorts the keys in nested records as well and keeps an absent skills as null, as
// the written text does.
TEST(PickValue, MembersSortedByKey) {
    const Read read = read_pick(
        pick_text("", R"([{"agent":"a","name":"A","command":"c","note":{"en":"e","tr":"t"}}])"));
    ASSERT_TRUE(read.pick) << read.error;
    EXPECT_EQ(json::to_nlohmann(*read.pick).dump(),
              R"({"about":{"en":{"ask":"a","does":["d"],"use":"u","what":"w"},)"
              R"("tr":{"ask":"a","does":["d"],"use":"u","what":"w"}},"agents":[],"id":"p",)"
              R"("label":{"en":"e","tr":"t"},"pitch":{"en":"e","tr":"t"},)"
              R"("setup":[{"agent":"a","command":"c","name":"A","note":{"en":"e","tr":"t"}}],)"
              R"("skills":null,"summary":{"en":"e","tr":"t"}})");
}

// Only object keys are sorted; array elements stay in place. An empty list must become an empty
// array, not null.
TEST(PickValue, TextListsKeepTheirOrder) {
    EXPECT_EQ(json::to_nlohmann(std::vector<std::string>{}), nlohmann::json::array());
    EXPECT_EQ(json::to_nlohmann(std::vector<std::string>{"b", "a"}).dump(), R"(["b","a"])");
}

} // namespace
} // namespace zuv::catalog
