// Registry skill recipes from an item's page link on the skills registry, the two name rules,
// and their derivation for the embedded catalogue.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/item.hpp"
#include "catalog/registry_recipe.hpp"
#include "catalog/skill_names.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

// The host is handed to the recipe functions by each caller, so the tests choose it themselves.
constexpr std::string_view host = "clawhub.ai";

// The id is fixed and names x/y whatever the link says. A recipe taken from the id instead of the
// source would therefore show up as a wrong owner and slug.
Item skill_at(std::string source, std::string type = "skill") {
    Item item;
    item.id = "skill:clawhub:x/y";
    item.type = std::move(type);
    item.source = std::move(source);
    return item;
}

// The expected recipe as an object. The order of the pairs does not matter, since nlohmann::json
// sorts the keys.
nlohmann::json recipe(const std::string& owner, const std::string& slug) {
    return {{"kind", "skill"}, {"provider", "clawhub"}, {"owner", owner}, {"slug", slug}};
}

// One link and what it should give; nullopt stands for no recipe, not for an error.
struct LinkCase {
    const char* name;
    std::string source;
    std::optional<nlohmann::json> expected;
};

class RegistryLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(RegistryLinks, GiveTheRecipeOnlyForASkillPage) {
    EXPECT_EQ(clawhub_recipe_from_url(skill_at(GetParam().source), host), GetParam().expected)
        << GetParam().source;
}

// 64 bytes is the longest owner accepted; the `owner_of_65` row appends one more letter to it.
const std::string owner_64(64, 'o');

// The port is not compared and the host matches in any letter case, but owner and slug are taken
// as spelled: capitals are fine in an owner and refused in a slug. A trailing slash counts as a
// further, empty segment, and a bare `?` already counts as a query. In `dot_dot_in_path`,
// resolving the dots would leave a valid page path, so the refusal has to come from the text as
// written.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryLinks,
    ::testing::Values(
        LinkCase{"skill_page", "https://clawhub.ai/steipete/skills/weather",
                 recipe("steipete", "weather")},
        LinkCase{"explicit_port", "https://clawhub.ai:8443/steipete/skills/weather",
                 recipe("steipete", "weather")},
        LinkCase{"host_in_capitals", "https://ClawHub.AI/steipete/skills/weather",
                 recipe("steipete", "weather")},
        LinkCase{"owner_with_underscore_and_capitals", "https://clawhub.ai/Big_Owner/skills/a-b",
                 recipe("Big_Owner", "a-b")},
        LinkCase{"owner_of_64", "https://clawhub.ai/" + owner_64 + "/skills/s",
                 recipe(owner_64, "s")},
        LinkCase{"owner_of_65", "https://clawhub.ai/" + owner_64 + "o/skills/s", std::nullopt},
        LinkCase{"owner_with_dot", "https://clawhub.ai/o.k/skills/s", std::nullopt},
        LinkCase{"trailing_slash", "https://clawhub.ai/steipete/skills/weather/", std::nullopt},
        LinkCase{"fourth_segment", "https://clawhub.ai/steipete/skills/weather/v2", std::nullopt},
        LinkCase{"two_segments", "https://clawhub.ai/steipete/weather", std::nullopt},
        LinkCase{"not_skills", "https://clawhub.ai/steipete/tools/weather", std::nullopt},
        LinkCase{"query", "https://clawhub.ai/steipete/skills/weather?tab=files", std::nullopt},
        LinkCase{"empty_query", "https://clawhub.ai/steipete/skills/weather?", std::nullopt},
        LinkCase{"fragment", "https://clawhub.ai/steipete/skills/weather#readme", std::nullopt},
        LinkCase{"user_name", "https://me@clawhub.ai/steipete/skills/weather", std::nullopt},
        LinkCase{"http", "http://clawhub.ai/steipete/skills/weather", std::nullopt},
        LinkCase{"other_host", "https://clawhub.example/steipete/skills/weather", std::nullopt},
        LinkCase{"sub_domain", "https://www.clawhub.ai/steipete/skills/weather", std::nullopt},
        LinkCase{"dot_dot_in_path", "https://clawhub.ai/steipete/skills/../skills/weather",
                 std::nullopt},
        LinkCase{"dot_dot_in_slug", "https://clawhub.ai/steipete/skills/a..b", std::nullopt},
        LinkCase{"upper_case_slug", "https://clawhub.ai/steipete/skills/Weather", std::nullopt},
        LinkCase{"slug_with_underscore", "https://clawhub.ai/steipete/skills/we_ather",
                 std::nullopt},
        LinkCase{"slug_leading_hyphen", "https://clawhub.ai/steipete/skills/-weather",
                 std::nullopt},
        LinkCase{"slug_trailing_hyphen", "https://clawhub.ai/steipete/skills/weather-",
                 std::nullopt},
        LinkCase{"slug_double_hyphen", "https://clawhub.ai/steipete/skills/wea--ther",
                 std::nullopt},
        LinkCase{"percent_escape", "https://clawhub.ai/steipete/skills/wea%74her", std::nullopt},
        LinkCase{"not_a_url", "clawhub.ai/steipete/skills/weather", std::nullopt}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// The same link that works for a skill gives nothing for another type. An empty registry host
// switches the derivation off instead of matching something.
TEST(RegistryRecipe, OnlyForSkills) {
    EXPECT_FALSE(clawhub_recipe_from_url(skill_at("https://clawhub.ai/o/skills/s", "mcp"), host));
    EXPECT_FALSE(clawhub_recipe_from_url(skill_at("https://clawhub.ai/o/skills/s"), ""));
}

// The rule as written, every source parsed as a URL: what the sliced plain spelling must agree
// with.
std::optional<nlohmann::json> parsed_recipe(const Item& item, std::string_view registry_host) {
    // The dots are looked for in the raw source, before parsing, because a URL parser may resolve
    // them and leave nothing to see in the path.
    if (item.type != "skill" || item.source.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const auto url = url::parse_url(item.source);
    // The host must be equal as a whole, so a sub-domain does not match. The port is left out of
    // the comparison on purpose of the rule: `explicit_port` above expects a recipe.
    if (!url || url->scheme != "https" || registry_host.empty() || url->host != registry_host ||
        url->query || url->fragment || !url->username.empty() || url->password) {
        return std::nullopt;
    }
    // The segments are views into the path held by `url`, so they are valid only while `url`
    // lives. The recipe at the end copies them into strings.
    std::vector<std::string_view> segments;
    std::string_view path = url->path;
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    path.remove_prefix(1);
    // Each round cuts off the text before the first slash, then drops that text and the slash.
    // "o/skills/s" gives "o" and "skills" here, and "s" is added after the loop.
    for (std::size_t cut = path.find('/'); cut != std::string_view::npos; cut = path.find('/')) {
        segments.push_back(path.substr(0, cut));
        path.remove_prefix(cut + 1);
    }
    // The rest is added even when it is empty. That is why "o/skills/s/" counts four segments, and
    // "o/skills/" has three with an empty slug that the name rule refuses.
    segments.push_back(path);
    // The count has to be tested first, because the later conditions index the second and third
    // segments.
    if (segments.size() != 3 || segments[1] != "skills" || !check_owner_name(segments[0]) ||
        !skill_name_valid(segments[2])) {
        return std::nullopt;
    }
    return recipe(std::string(segments[0]), std::string(segments[2]));
}

// Runs both derivations over the real catalogue. Items that should get no recipe are compared too,
// so a recipe too many fails just like a missing one.
TEST(RegistryRecipe, EveryShippedItemGetsTheRecipeTheParsedRuleGives) {
    auto catalog = read_catalog(embedded_catalog_document());
    ASSERT_TRUE(catalog);
    std::size_t derived = 0;
    for (const Item& item : catalog->items) {
        const auto expected = parsed_recipe(item, host);
        EXPECT_EQ(clawhub_recipe_from_url(item, host), expected) << item.id << " " << item.source;
        derived += expected ? 1 : 0;
    }
    // The shipped archive's registry pages, so that the comparison covers the sliced path.
    EXPECT_GT(derived, 2000U);
}

// These spellings differ from the plain one in scheme case, default port, escapes, blanks,
// backslashes or empty segments. The test does not say which of them deserve a recipe, only that
// the answer is the same as parsed_recipe's. The host ending in `.aix` begins with the registry's
// host text, so a mere prefix comparison would be caught.
TEST(RegistryRecipe, OtherSpellingsAreJudgedByTheParser) {
    for (const std::string source :
         {"HTTPS://clawhub.ai/o/skills/s", "https://clawhub.ai:443/o/skills/s",
          "https://clawhub.ai/o/./skills/s", "https://clawhub.ai/o\\skills\\s",
          "https://%63lawhub.ai/o/skills/s", "https://clawhub.ai./o/skills/s",
          "https://clawhub.ai/o/skills/s%2F", "https://clawhub.ai/o/skills/s\t",
          "https://clawhub.aix/o/skills/s", "https://clawhub.ai", "https://clawhub.ai/",
          "https://clawhub.ai//skills/s", "https://clawhub.ai/o/skills/",
          " https://clawhub.ai/o/skills/s", "https://clawhub.ai/o/skills/s ",
          "https://clawhub.ai/o/%73kills/s"}) {
        EXPECT_EQ(clawhub_recipe_from_url(skill_at(source), host),
                  parsed_recipe(skill_at(source), host))
            << source;
    }
}

// The dumped text has a fixed key order, whatever order the recipe was put together in.
TEST(RegistryRecipe, IsWrittenWithItsMembersSorted) {
    const auto derived = clawhub_recipe_from_url(skill_at("https://clawhub.ai/o/skills/s"), host);
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->dump(), R"({"kind":"skill","owner":"o","provider":"clawhub","slug":"s"})");
}

// Three items cover the three outcomes: a recipe already present is kept although the link could
// give one, a missing one is filled in, and a link to another host leaves install unset.
TEST(RegistryRecipe, FillingLeavesExistingRecipesAlone) {
    Item github = skill_at("https://clawhub.ai/o/skills/s");
    github.install = nlohmann::json{{"kind", "skill"}, {"repo", "o/r"}};
    Item bare = skill_at("https://clawhub.ai/o/skills/s");
    Item elsewhere = skill_at("https://github.com/o/r");
    // The vector holds copies, so `github` still has its original recipe to compare with after the
    // filling.
    std::vector<Item> items = {github, bare, elsewhere};
    fill_embedded_recipes(items, host);
    EXPECT_EQ(items[0].install, github.install);
    EXPECT_EQ(items[1].install, std::optional<nlohmann::json>(recipe("o", "s")));
    EXPECT_FALSE(items[2].install);
}

// The port and path are dropped from the result. Text that is not a URL gives an empty host, and
// with that no recipe is derived.
TEST(RegistryRecipe, HostOfTheBuildsRegistryAddress) {
    EXPECT_EQ(url_host("https://clawhub.ai"), "clawhub.ai");
    EXPECT_EQ(url_host("http://127.0.0.1:8080/"), "127.0.0.1");
    EXPECT_EQ(url_host("not a url"), "");
}

// A name has 1 to 64 characters, made of lower-case letters, digits and single hyphens, with no
// hyphen at either end.
TEST(SkillNames, Rules) {
    for (const std::string good : {"a", "pdf", "a-b-c", "x9"}) {
        EXPECT_TRUE(skill_name_valid(good)) << good;
    }
    for (const std::string bad : {"", "-a", "a-", "a--b", "A", "a_b", "a.b", "a b", "ç"}) {
        EXPECT_FALSE(skill_name_valid(bad)) << bad;
    }
    EXPECT_TRUE(skill_name_valid(std::string(64, 'a')));
    EXPECT_FALSE(skill_name_valid(std::string(65, 'a')));
}

// Owners are freer than skill names: capitals, underscores and hyphens in any place are allowed,
// even "-" alone. Dots, slashes, percent signs and non-ASCII letters are not, and the limit is
// again 64.
TEST(OwnerNames, Rules) {
    for (const std::string good : {"a", "Big_Owner-9", "-", "_x"}) {
        EXPECT_TRUE(check_owner_name(good)) << good;
    }
    for (const std::string bad : {"", "o.k", "a b", "ö", "a/b", "a%2F"}) {
        EXPECT_FALSE(check_owner_name(bad)) << bad;
    }
    EXPECT_TRUE(check_owner_name(std::string(64, 'x')));
    EXPECT_FALSE(check_owner_name(std::string(65, 'x')));
}

} // namespace
} // namespace zuv::catalog
