// The catalogue key index on a small catalogue: links of the site, name slugs counted over the
// whole catalogue, official picks, and the names that lead to one key only.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/pick_info.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/keys.hpp"

namespace zuv::reports::measurement {
namespace {

// The bare host, without scheme or path; an item's link is measured against it before a key is
// taken from it.
constexpr std::string_view site = "zuvskills.example";

// An empty source means the item has no link, so its key can come from its name alone.
catalog::Item item(std::string id, std::string name, std::string source = "",
                   std::string type = "skill", std::string repo = "") {
    catalog::Item made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.source = std::move(source);
    made.type = std::move(type);
    made.repo = std::move(repo);
    return made;
}

// Sets an empty PickInfo, because having one at all is what sets a pick apart from an ordinary
// item; the tests rely on none of its members.
catalog::Item pick(std::string id, std::string name) {
    catalog::Item made = item(std::move(id), std::move(name));
    made.pick = catalog::PickInfo{};
    return made;
}

// Copies the key into a string of its own, so the checks can compare it directly with a text or
// with nullopt.
std::optional<std::string> key_of(const CatalogueKeyIndex& index, const std::string& id) {
    const auto key = index.key_of_id(id);
    return key ? std::optional<std::string>(*key) : std::nullopt;
}

// One letter outside ASCII refuses the whole name; "Café Menu" does not become "caf-menu". The cut
// at 60 characters comes last: 59 letters and " b" make 61 characters with the dash, and cutting
// the "b" leaves a dash at the end that is not trimmed again.
TEST(SlugOfName, KeepsLettersAndDigitsWithOneDashBetweenRuns) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Code Review Bot", "code-review-bot"},
        {"  PDF--tools!", "pdf-tools"},
        {"Café Menu", std::nullopt},
        {"!!!", std::nullopt},
        {"", std::nullopt},
        {"a_b.c", "a-b-c"},
        {std::string(61, 'a'), std::string(60, 'a')},
        {std::string(59, 'a') + " b", std::string(59, 'a') + "-"}, // cut after the dash
    };
    for (const auto& [name, slug] : cases) {
        EXPECT_EQ(slug_of_name(name), slug) << name;
    }
}

// The path of a link decides the kind of key: /k/ gives "k:", /skill gives "p:" and /product gives
// "u:", the last two from the "id" in the query. A link that yields no valid key is no error; the
// item falls back to its name, as if it had no link.
TEST(CatalogueKeyIndex, TakesKeysFromSiteLinksThenFromUniqueNameSlugs) {
    const std::vector<catalog::Item> items = {
        item("a", "PDF Tools"),                                          // slug shared: no key
        item("b", "pdf tools"),                                          // slug shared: no key
        item("c", "PDF Tools", "https://zuvskills.example/k/pdf-tools"), // linked
        item("d", "Other", "https://zuvskills.example/k/My-Skill"),      // bad link key: name slug
        item("e", "Skill Page", "https://zuvskills.example/skill?id=abc&id=def"),
        item("f", "Empty Id", "https://zuvskills.example/skill?id="), // "p:" fails: name slug
        item("g", "Dotted", "https://zuvskills.example/product?x=1&id=a%2Eb"),
        item("h", "No Query", "https://zuvskills.example/product"),
        item("i", "Plain Http", "http://zuvskills.example/k/plain-http-link"),
        item("j", "Www", "https://www.zuvskills.example/k/www-link"),
        item("k", "Elsewhere", "https://example.org/k/elsewhere-link"),
        item("l", "Nested", "https://zuvskills.example/k/a/b"),        // "/" fails: name slug
        item("m", "Café", "https://zuvskills.example/unknown"),        // no key at all
        item("n", "Plus", "https://zuvskills.example/product?id=a+b"), // "u:a b" fails
        item("o", "Upper Case Host", "https://ZUVSKILLS.example/k/upper-host"),
    };
    const CatalogueKeyIndex index = build_catalogue_key_index(items, site);
    EXPECT_EQ(key_of(index, "a"), std::nullopt);
    EXPECT_EQ(key_of(index, "b"), std::nullopt);
    EXPECT_EQ(key_of(index, "c"), "k:pdf-tools");
    EXPECT_EQ(key_of(index, "d"), "k:other");
    // The query has two ids, "abc" and "def", and the first is taken.
    EXPECT_EQ(key_of(index, "e"), "p:abc");
    EXPECT_EQ(key_of(index, "f"), "k:empty-id");
    // The id is percent-decoded before it becomes a key: "a%2Eb" turns into "a.b". The parameter
    // "x" before it is skipped.
    EXPECT_EQ(key_of(index, "g"), "u:a.b");
    EXPECT_EQ(key_of(index, "h"), "k:no-query");
    EXPECT_EQ(key_of(index, "i"), "k:plain-http");
    EXPECT_EQ(key_of(index, "j"), "k:www");
    EXPECT_EQ(key_of(index, "k"), "k:elsewhere");
    EXPECT_EQ(key_of(index, "l"), "k:nested");
    EXPECT_EQ(key_of(index, "m"), std::nullopt);
    EXPECT_EQ(key_of(index, "n"), "k:plus");
    // The host is compared without regard to case. The key is the link's "upper-host", not the
    // name's "upper-case-host", so the link really was used.
    EXPECT_EQ(key_of(index, "o"), "k:upper-host");
    EXPECT_TRUE(index.held_key("p:abc"));
    // Fifteen items less "a", "b" and "m", which have no key, leave twelve.
    EXPECT_EQ(index.key_count, 12u);
}

// Linked items count when a slug is tested for being unique. Otherwise the plain item would also
// get "k:pdf-tools", and one key would stand for two items.
TEST(CatalogueKeyIndex, ASingleUnlinkedNameBesideALinkedItemOfTheSameSlugGetsNoKey) {
    const CatalogueKeyIndex index = build_catalogue_key_index(
        {item("linked", "PDF Tools", "https://zuvskills.example/k/pdf-tools"),
         item("plain", "PDF Tools")},
        site);
    EXPECT_EQ(key_of(index, "linked"), "k:pdf-tools");
    EXPECT_EQ(key_of(index, "plain"), std::nullopt);
}

// An official pick takes "p:" and the rest of its id. When that rest is not valid, as with "-abc",
// the pick has no key at all and does not fall back to its name "Dash".
TEST(CatalogueKeyIndex, OfficialPicksAreKeyedByTheirNameAlone) {
    const CatalogueKeyIndex index =
        build_catalogue_key_index({pick("zuv-pick:gsap", "GSAP"), pick("zuv-pick:-abc", "Dash"),
                                   pick("zuv-pick:Upper", "Upper"),
                                   item("zuv-pick:nopick", "Not A Pick"), item("other", "GSAP")},
                                  site);
    EXPECT_EQ(key_of(index, "zuv-pick:gsap"), "p:gsap");
    EXPECT_EQ(key_of(index, "zuv-pick:-abc"), std::nullopt);
    // Upper case is no official pick's id: it is keyed as an ordinary item by its name.
    EXPECT_EQ(key_of(index, "zuv-pick:Upper"), "k:upper");
    // The id has the prefix but the item carries no pick information, so it is keyed like any
    // other item.
    EXPECT_EQ(key_of(index, "zuv-pick:nopick"), "k:not-a-pick");
    // Picks leave the name count and the names alone.
    EXPECT_EQ(key_of(index, "other"), "k:gsap");
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "GSAP"), "k:gsap");
}

// An item can be looked up by its full name, by the part after the slash, by its repository's last
// part and by its key's slug. Two of these items have repositories ending in "shared", and
// guessing between them would credit the wrong one.
TEST(CatalogueKeyIndex, NamesThatLeadToTwoKeysAreDropped) {
    const CatalogueKeyIndex index = build_catalogue_key_index(
        {item("one", "acme/Formatter", "https://zuvskills.example/k/formatter-one", "skill",
              "acme/shared"),
         item("two", "Linter", "https://zuvskills.example/k/linter-two", "skill", "other/shared"),
         item("three", "Server", "", "mcp", "x/server-repo")},
        site);
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "shared"), std::nullopt);
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "ACME/formatter"), "k:formatter-one");
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "formatter"), "k:formatter-one");
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "FORMATTER-ONE"), "k:formatter-one");
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "linter"), "k:linter-two");
    // The name is matched without regard to case, but the type is not: "Skill" finds nothing.
    EXPECT_EQ(lookup_catalogue_key(index, "Skill", "linter"), std::nullopt);
    EXPECT_EQ(lookup_catalogue_key(index, "mcp", "server-repo"), "k:server");
    // "server" is known as an "mcp" name; the types are kept apart, so asking for a skill does not
    // find it.
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "server"), std::nullopt);
}

// An index without items is valid input: each lookup answers with nothing and none fails.
TEST(CatalogueKeyIndex, AnEmptyCatalogueAnswersNothing) {
    const CatalogueKeyIndex index = build_catalogue_key_index({}, site);
    EXPECT_TRUE(index.by_id.empty());
    EXPECT_EQ(lookup_catalogue_key(index, "skill", "pdf"), std::nullopt);
    EXPECT_EQ(resolve_report_item_key(index, "k:pdf"), std::nullopt);
}

// Keys from reports may be written in another case, and the answer is the key as the index holds
// it. "k:FETCH" matches no skill and is then found among the servers.
TEST(ReportItemKey, FindsHeldKeysThenSkillsThenServersByTheRestInLowerCase) {
    const CatalogueKeyIndex index =
        build_catalogue_key_index({item("s", "PDF"), item("m", "Fetch", "", "mcp"),
                                   item("p", "Page", "https://zuvskills.example/skill?id=7")},
                                  site);
    EXPECT_EQ(resolve_report_item_key(index, "k:pdf"), "k:pdf");
    EXPECT_EQ(resolve_report_item_key(index, "k:PDF"), "k:pdf");
    EXPECT_EQ(resolve_report_item_key(index, "k:FETCH"), "k:fetch");
    EXPECT_EQ(resolve_report_item_key(index, "p:7"), "p:7");
    // An item named "Page" exists, but its key is "p:7". A "p:" key that is not held is not looked
    // up by name.
    EXPECT_EQ(resolve_report_item_key(index, "p:page"), std::nullopt);
    EXPECT_EQ(resolve_report_item_key(index, "k:none"), std::nullopt);
}

TEST(SkillEntryKey, NamesEachKeyOnceAndKeepsTheOtherMembers) {
    const CatalogueKeyIndex index = build_catalogue_key_index({item("s", "PDF")}, site);
    const std::set<std::string> inventory = {"k:custom"};
    // Shared by the calls below, which makes their order matter: each key that is resolved is
    // added, and later entries with the same key are refused.
    std::set<std::string> taken;
    const auto entry = [](nlohmann::json id) {
        return nlohmann::json{{"id", std::move(id)}, {"uses", 2}};
    };
    EXPECT_EQ(resolve_skill_entry_key(entry("k:PDF"), inventory, &index, taken),
              (nlohmann::json{{"id", "k:pdf"}, {"uses", 2}}));
    // Spelled differently from the first entry, but it resolves to the same "k:pdf", which is
    // already taken.
    EXPECT_EQ(resolve_skill_entry_key(entry("k:pdf"), inventory, &index, taken), std::nullopt);
    // Not in the catalogue; being in the inventory is enough for a key to be accepted.
    EXPECT_EQ(resolve_skill_entry_key(entry("k:custom"), inventory, &index, taken),
              (nlohmann::json{{"id", "k:custom"}, {"uses", 2}}));
    EXPECT_EQ(resolve_skill_entry_key(entry(7), inventory, &index, taken), std::nullopt);
    EXPECT_EQ(resolve_skill_entry_key(nlohmann::json{{"name", "x"}}, inventory, &index, taken),
              std::nullopt);
    std::set<std::string> fresh;
    // Without an index the inventory alone can vouch for a key, and it does not hold "k:pdf". The
    // empty set rules out that the key was refused as a repeat.
    EXPECT_EQ(resolve_skill_entry_key(entry("k:pdf"), inventory, nullptr, fresh), std::nullopt);
}

} // namespace
} // namespace zuv::reports::measurement
