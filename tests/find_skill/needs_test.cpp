// Needs: the normalization every need passes, the lists built on it, and the two JSON forms
// read in both places needs arrive (an agent's answer, a command's argument).

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "dispatch/arguments.hpp"
#include "find_skill/needs/normalize_need.hpp"
#include "json/record.hpp"

namespace zuv::find_skill {
namespace {

struct NormalizeCase {
    Need given;
    std::optional<Need> normal; // none: refused
};

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

Need need(std::string q, std::string why = "", std::string type = "") {
    return Need{.q = std::move(q), .why = std::move(why), .type = std::move(type)};
}

TEST(NormalizeNeed, EveryRuleOfTheOneForm) {
    const std::string forty(40, 'x');
    const std::vector<NormalizeCase> cases = {
        // Trimmed, lower-cased; a kind word in a longer term list is taken out and sets an
        // open kind.
        {need(" Stripe Payments MCP "), need("stripe payments", "", "mcp")},
        {need("skills for figma"), need("for figma", "", "skill")},
        {need("figma skill", "", "mcp"), need("figma", "", "mcp")},
        {need("skill mcp figma"), need("mcp figma", "", "skill")},
        {need("mcp"), need("mcp", "", "any")},
        {need("mcp mcp"), std::nullopt},
        // Generic words go, unless nothing else is left.
        {need("postgres setup", "", "skill"), need("postgres", "", "skill")},
        {need("setup tools"), need("setup tools", "", "any")},
        {need("using stripe for support"), need("stripe for", "", "any")},
        // At most four terms, at most 40 characters (code points, not bytes).
        {need("Stripe Checkout Webhooks Billing Portal"),
         need("stripe checkout webhooks billing", "", "any")},
        {need(forty), need(forty, "", "any")},
        {need(forty + "x"), std::nullopt},
        {need(" " + forty + "\t"), need(forty, "", "any")},
        {need(repeated("\u00E7", 40)), need(repeated("\u00E7", 40), "", "any")},
        {need(repeated("\u00E7", 41)), std::nullopt},
        {need("a"), std::nullopt},
        {need(" a "), std::nullopt},
        // Characters of paths, keys, addresses and lines refuse the need, anywhere.
        {need("next.js/seo"), std::nullopt},
        {need("a=b"), std::nullopt},
        {need("a:b"), std::nullopt},
        {need("a;b"), std::nullopt},
        {need("user@host"), std::nullopt},
        {need("c:\\temp"), std::nullopt},
        {need("figma\n"), std::nullopt},
        {need("fig\rma"), std::nullopt},
        {need(std::string("fig\0ma", 6)), std::nullopt},
        // Terms keep letters, digits, + # . -; everything else separates them.
        {need("hot+reload"), need("hot+reload", "", "any")},
        {need("#hashtags"), need("#hashtags", "", "any")},
        {need("node_modules & co's"), need("node modules co s", "", "any")},
        {need("--"), std::nullopt},
        {need("++ ##"), std::nullopt},
        // Unicode letters, white space and full lower-casing.
        {need("\u00A0Stra\u00DFe K\u00D6LN\u3000"), need("stra\u00DFe k\u00F6ln", "", "any")},
        {need("\u6771\u4EAC maps"), need("\u6771\u4EAC maps", "", "any")},
        {need("\u039F\u0394\u039F\u03A3 maps"), need("\u03BF\u03B4\u03BF\u03C2 maps", "", "any")},
        {need("\u0661\u0662"), need("\u0661\u0662", "", "any")},
        // Reasons on one line, at most 140 characters; the kind is one of three.
        {need("figma", "  one\n\ttwo  "), need("figma", "one two", "any")},
        {need("figma", std::string(300, 'w')), need("figma", std::string(140, 'w'), "any")},
        {need("figma", "", "MCP"), need("figma", "", "any")},
        {need("figma", "", "tool"), need("figma", "", "any")},
        {need("figma", "", "Skills"), need("figma", "", "any")},
        {need("figma", "", "skill"), need("figma", "", "skill")},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE("q: \"" + c.given.q + "\" why: \"" + c.given.why + "\" type: " + c.given.type);
        EXPECT_EQ(normalize_need(c.given), c.normal);
    }
}

TEST(NormalizeNeed, ACutAtFortyCharactersNeverEndsInASpace) {
    // Lower-casing "İ" gives two characters, so the joined terms pass 40 just after a space.
    const auto normal = normalize_need(need(repeated("\u0130", 19) + "a b"));
    ASSERT_TRUE(normal);
    EXPECT_FALSE(normal->q.ends_with(' ')) << normal->q;
}

TEST(NeedTerms, SplitAndStopWords) {
    EXPECT_EQ(split_need_terms("a_b  c,d+e"), (std::vector<std::string>{"a", "b", "c", "d+e"}));
    std::vector<std::string> terms = {"help", "stripe", "tools", "using", "api"};
    drop_stop_words(terms);
    EXPECT_EQ(terms, (std::vector<std::string>{"stripe", "api"}));
}

TEST(NormalizeNeeds, AtMostFiveWithoutRepeatsInOrder) {
    const std::vector<Need> seven = {need("one1"),  need("two2"),  need("x"),    need("three3"),
                                     need("four4"), need("five5"), need("six6"), need("seven7")};
    std::vector<std::string> kept;
    for (const Need& n : normalize_needs(seven)) {
        kept.push_back(n.q);
    }
    // The refused "x" takes no place.
    EXPECT_EQ(kept, (std::vector<std::string>{"one1", "two2", "three3", "four4", "five5"}));

    const std::vector<Need> repeats = {need("Stripe", "first", "skill"), need("stripe payments"),
                                       need("STRIPE", "second", "mcp")};
    EXPECT_EQ(normalize_needs(repeats), (std::vector<Need>{need("stripe", "first", "skill"),
                                                           need("stripe payments", "", "any")}));
    EXPECT_TRUE(normalize_needs({}).empty());
}

TEST(NeedJson, WrittenWithoutAnEmptyReason) {
    EXPECT_EQ(zuv::json::dump(need("stripe payments", "", "mcp")),
              R"({"q":"stripe payments","type":"mcp"})");
    EXPECT_EQ(zuv::json::dump(need("figma", "design files", "any")),
              R"({"q":"figma","why":"design files","type":"any"})");
}

// One element in both read contexts: an agent's answer passes over what it cannot read, a
// command's argument fails as a whole.
TEST(NeedJson, BothFormsReadTheSameInAnAnswerAndInAnArgument) {
    struct Case {
        const char* element;
        std::optional<Need> read; // before normalization; none: unreadable
    };
    const std::vector<Case> cases = {
        {R"({"q":"figma"})", need("figma")},
        {R"({"q":"figma","why":"design files","type":"mcp","extra":[1]})",
         need("figma", "design files", "mcp")},
        {R"(["figma","design files","mcp"])", need("figma", "design files", "mcp")},
        {R"(["figma"])", need("figma")},
        {R"(["figma","why"])", need("figma", "why")},
        {R"([])", std::nullopt},
        {R"(["a","b","c","d"])", std::nullopt},
        {R"([1])", std::nullopt},
        {R"({"q":5})", std::nullopt},
        {R"({"q":"figma","why":null})", std::nullopt},
        {R"({"q":"figma","type":1})", std::nullopt},
        {R"({"why":"no term"})", std::nullopt},
        {R"("figma")", std::nullopt},
        {R"(null)", std::nullopt},
    };
    const Need after = need("stripe", "", "mcp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string array = std::string("[") + c.element + R"(,{"q":"stripe","type":"mcp"}])";
        const auto argument = dispatch::decode_value<std::vector<Need>>(array);
        const nlohmann::json values = nlohmann::json::parse(array);
        const std::vector<Need> answer =
            read_answer_needs(values.get_ref<const nlohmann::json::array_t&>());
        if (!c.read) {
            EXPECT_FALSE(argument);
            EXPECT_EQ(answer, std::vector<Need>{after});
            continue;
        }
        ASSERT_TRUE(argument) << argument.error();
        EXPECT_EQ(*argument, (std::vector<Need>{*c.read, after}));
        std::vector<Need> expected;
        if (const auto normal = normalize_need(*c.read)) {
            expected.push_back(*normal);
        }
        expected.push_back(after);
        EXPECT_EQ(answer, expected);
    }
}

} // namespace
} // namespace zuv::find_skill
