// The built-in picks: which items of a picks document are kept, how they join the catalogue,
// what start-up does with a document that cannot be read, and the shipped document itself.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/builtin_picks.hpp"
#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/startup_catalog.hpp"
#include "platform/bounded_read.hpp"
#include "support/project_folders.hpp"

namespace zuv::catalog {
namespace {

const std::string text_member = R"({"en":"e","tr":"t"})";
const std::string plain_about = R"({"what":"w","use":"u","does":[],"ask":"a"})";

// The id is pasted in unescaped, so it must not contain quotes or backslashes. Every member is
// filled in, which lets a test break one thing at a time.
std::string pick_json(const std::string& pick_id) {
    return R"({"id":")" + pick_id + R"(","label":)" + text_member +
           R"(,"skills":null,"agents":[],)" + R"("summary":)" + text_member + R"(,"pitch":)" +
           text_member + R"(,"about":{"en":)" + plain_about + R"(,"tr":)" + plain_about +
           R"(},"setup":[]})";
}

// A pick item: its id, the value of its `pick` member and of its `install` member (nothing
// leaves the member out).
std::string pick_item(const std::string& id, const std::string& pick,
                      const std::string& install = "") {
    std::string out = R"({"id":")" + id +
                      R"(","name":"n","description":"d","type":"skill","author":"o","repo":"o/r",)"
                      R"("source":"https://github.com/o/r","tags":[],"featured":true)";
    // An empty string leaves the member out, while the text "null" writes a JSON null. The
    // acceptance table needs both forms.
    if (!pick.empty()) {
        out += R"(,"pick":)" + pick;
    }
    if (!install.empty()) {
        out += R"(,"install":)" + install;
    }
    return out + "}";
}

// Everything stays on one line, so the column in an error message is a plain byte count from the
// start of the document.
std::string document(const std::vector<std::string>& items) {
    std::string out = R"({"source":"functions/_lib/secki.js","items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ",") + items[i];
    }
    return out + "]}";
}

// A failed load is reported here and then treated as an empty list, so the caller's own comparison
// still runs.
std::vector<std::string> kept_ids(const std::vector<std::string>& items) {
    const auto picks = load_builtin_picks(document(items));
    EXPECT_TRUE(picks) << picks.error();
    std::vector<std::string> ids;
    for (const Item& item : picks.value_or(std::vector<Item>{})) {
        ids.push_back(item.id);
    }
    return ids;
}

struct AcceptCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string item;
    bool kept;
};

class PickAcceptance : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(PickAcceptance, KeepsOnlyWellFormedPicks) {
    // Each case loads a document of one item. A refused item is left out without making the load
    // fail, so the count is 0 and not an error.
    EXPECT_EQ(kept_ids({GetParam().item}).size(), GetParam().kept ? 1u : 0u);
}

// The longest name accepted after the prefix. "zuv-pick:" adds 9 bytes, so the whole id has 169.
const std::string name_160(160, 'a');

// In the cases about length and characters the pick's own id equals the part after the prefix, so
// only the form of the name can decide them. The two pick_id cases do the reverse: a valid name
// whose pick id differs. An install of null counts as none, but an empty object or a text is
// enough to refuse the item.
INSTANTIATE_TEST_SUITE_P(
    Table, PickAcceptance,
    ::testing::Values(
        AcceptCase{"plain", pick_item("zuv-pick:gsap", pick_json("gsap")), true},
        AcceptCase{"letters_digits_hyphens", pick_item("zuv-pick:a-9-b", pick_json("a-9-b")), true},
        AcceptCase{"name_of_160_bytes", pick_item("zuv-pick:" + name_160, pick_json(name_160)),
                   true},
        AcceptCase{"name_of_161_bytes",
                   pick_item("zuv-pick:" + name_160 + "a", pick_json(name_160 + "a")), false},
        AcceptCase{"prefix_alone", pick_item("zuv-pick:", pick_json("")), false},
        AcceptCase{"capital_letter", pick_item("zuv-pick:Gsap", pick_json("Gsap")), false},
        AcceptCase{"underscore", pick_item("zuv-pick:g_s", pick_json("g_s")), false},
        AcceptCase{"dot", pick_item("zuv-pick:g.s", pick_json("g.s")), false},
        AcceptCase{"non_ascii_letter", pick_item("zuv-pick:çiz", pick_json("çiz")), false},
        AcceptCase{"other_prefix", pick_item("zuv-live:gsap", pick_json("gsap")), false},
        AcceptCase{"pick_id_differs_in_case", pick_item("zuv-pick:gsap", pick_json("GSAP")), false},
        AcceptCase{"pick_id_one_longer", pick_item("zuv-pick:gsap", pick_json("gsapx")), false},
        AcceptCase{"install_empty_object", pick_item("zuv-pick:gsap", pick_json("gsap"), "{}"),
                   false},
        AcceptCase{"install_text", pick_item("zuv-pick:gsap", pick_json("gsap"), R"("x")"), false},
        AcceptCase{"install_null", pick_item("zuv-pick:gsap", pick_json("gsap"), "null"), true},
        AcceptCase{"pick_null", pick_item("zuv-pick:gsap", "null"), false},
        AcceptCase{"no_pick", pick_item("zuv-pick:gsap", ""), false}),
    [](const ::testing::TestParamInfo<AcceptCase>& param) {
        return std::string(param.param.name);
    });

TEST(PickLoading, KeepsDocumentOrderAndRepeatedIds) {
    // The item without a pick drops out from between its neighbours, and the second "zuv-pick:b"
    // stays: loading neither sorts nor removes repeats.
    EXPECT_EQ(kept_ids({pick_item("zuv-pick:b", pick_json("b")), pick_item("zuv-pick:x", ""),
                        pick_item("zuv-pick:a", pick_json("a")),
                        pick_item("zuv-pick:b", pick_json("b"))}),
              (std::vector<std::string>{"zuv-pick:b", "zuv-pick:a", "zuv-pick:b"}));
}

// An item of the wrong form is merely left out, but a pick that lacks a required member makes the
// whole load fail, the valid first pick included.
TEST(PickLoading, AnUnreadableDocumentFailsWhole) {
    // The second pick lacks `about`.
    std::string broken = pick_json("b");
    // Cuts from the comma before `about` up to the comma before `setup`, so the rest is still
    // valid JSON and only the missing member can be at fault.
    broken.erase(broken.find(R"(,"about")"),
                 broken.find(R"(,"setup")") - broken.find(R"(,"about")"));
    const auto picks = load_builtin_picks(
        document({pick_item("zuv-pick:a", pick_json("a")), pick_item("zuv-pick:b", broken)}));
    ASSERT_FALSE(picks);
    // The column counts the bytes before the closing brace of the broken pick: 45 for the
    // document's opening, 396 for the first item, 1 for the comma, 156 up to the second pick and
    // 132 within it make 730. Changing any sample text above shifts it.
    EXPECT_EQ(picks.error(),
              "Bundled picks could not be read: missing field `about` at line 1 column 730");
}

TEST(PickLoading, BundleNeedsItems) {
    const auto bundle = read_bundle(R"({"source":"x"})");
    ASSERT_FALSE(bundle);
    // The document has 14 bytes, and the closing brace, where the missing member is noticed, is
    // not counted.
    EXPECT_EQ(bundle.error().to_string(), "missing field `items` at line 1 column 13");
    EXPECT_TRUE(read_bundle(R"({"items":[],"source":"x"})"));
}

// Merging looks at ids, so the other members can keep their defaults.
Item item_with_id(std::string id, std::string repo = "") {
    Item item;
    item.id = std::move(id);
    item.repo = std::move(repo);
    return item;
}

std::vector<std::string> ids_of(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// "zuv-pick:a" shares its repository with a catalogue item and is still added, since only ids are
// compared. "zuv-pick:b" is already there, so the incoming one is dropped and the catalogue's
// keeps its place. The added picks keep their own order.
TEST(PickMerging, PicksGoInFrontUnlessTheCatalogueHasTheirId) {
    std::vector<Item> items = {item_with_id("skill:o/r:x/SKILL.md", "o/r"),
                               item_with_id("zuv-pick:b"), item_with_id("mcp:io.x/y")};
    merge_builtin_picks(items, {item_with_id("zuv-pick:a", "o/r"), item_with_id("zuv-pick:b"),
                                item_with_id("zuv-pick:c")});
    EXPECT_EQ(ids_of(items),
              (std::vector<std::string>{"zuv-pick:a", "zuv-pick:c", "skill:o/r:x/SKILL.md",
                                        "zuv-pick:b", "mcp:io.x/y"}));
}

// Picks are not compared with each other: both copies of "zuv-pick:a" are new to the catalogue, so
// both go in.
TEST(PickMerging, RepeatedPicksAreComparedOnlyWithTheCatalogue) {
    std::vector<Item> items = {item_with_id("mcp:io.x/y")};
    merge_builtin_picks(items, {item_with_id("zuv-pick:a"), item_with_id("zuv-pick:a")});
    EXPECT_EQ(ids_of(items), (std::vector<std::string>{"zuv-pick:a", "zuv-pick:a", "mcp:io.x/y"}));
}

TEST(StartupPicks, UnreadableDocumentGivesOneWarningLineAndNoPicks) {
    Catalog catalog;
    catalog.items = {item_with_id("mcp:io.x/y")};
    std::ostringstream warnings;
    // The text breaks off after its tenth byte, inside the list, which gives column 10. The
    // failure ends as a line in the stream, and the catalogue keeps what it had.
    add_builtin_picks(catalog, R"({"items":[)", warnings);
    EXPECT_EQ(warnings.str(), "ZUV skills could not load the staff picks: Bundled picks could not "
                              "be read: EOF while parsing a list at line 1 column 10\n");
    EXPECT_EQ(ids_of(catalog.items), (std::vector<std::string>{"mcp:io.x/y"}));
}

TEST(StartupPicks, ReadableDocumentIsMergedSilently) {
    Catalog catalog;
    catalog.items = {item_with_id("mcp:io.x/y")};
    std::ostringstream warnings;
    add_builtin_picks(catalog, document({pick_item("zuv-pick:a", pick_json("a"))}), warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(ids_of(catalog.items), (std::vector<std::string>{"zuv-pick:a", "mcp:io.x/y"}));
}

// The shipped document: the data file the interface reads too, all of it kept by the program.
class ShippedPicks : public ::testing::Test {
protected:
    // Loads the picks anew for each test. A fatal failure in SetUp keeps the test body from
    // running, so the tests can rely on a loaded list.
    void SetUp() override {
        auto picks = load_builtin_picks(embedded_picks_document());
        ASSERT_TRUE(picks) << picks.error();
        picks_ = std::move(*picks);
    }
    std::vector<Item> picks_;
};

TEST_F(ShippedPicks, IsTheDataFileByteForByte) {
    // The bound is 1 MiB; a larger file would fail the read.
    const auto file = platform::read_file_bounded(
        zuv::testing::source_folder() / "data/staff-picks.json", 1 << 20);
    ASSERT_TRUE(file) << file.error().message();
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both documents in full.
    EXPECT_TRUE(*file == embedded_picks_document());
}

// read_bundle returns each item of the document, while load_builtin_picks leaves out those of the
// wrong form. Equal counts show that no shipped pick is dropped unnoticed.
TEST_F(ShippedPicks, SixteenPicksAllKept) {
    const auto bundle = read_bundle(embedded_picks_document());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->items.size(), 16u);
    EXPECT_EQ(picks_.size(), 16u);
}

TEST_F(ShippedPicks, PrettyPrintedWithOneSpaceAndCrLf) {
    const std::string_view text = embedded_picks_document();
    ASSERT_TRUE(text.ends_with("}\r\n"));
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        // ASSERT stops at the first bare line feed, which avoids one failure per line if the file
        // was saved with other line endings.
        ASSERT_EQ(text[at - 1], '\r') << "bare line feed at byte " << at;
    }
    // Same bytes as the document laid out again with one space of indentation, members in
    // document order.
    std::string relaid = nlohmann::ordered_json::parse(text).dump(1);
    std::string crlf;
    for (const char c : relaid) {
        // Line feeds inside JSON strings are escaped by dump, so each raw one here is a line end
        // of the layout and can become CR LF.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // dump ends without a line break, so the last one is added by hand.
    EXPECT_TRUE(crlf + "\r\n" == text);
    EXPECT_TRUE(
        text.starts_with("{\r\n \"source\": \"functions/_lib/secki.js\",\r\n \"items\": [\r\n"));
}

TEST_F(ShippedPicks, ItemsHaveTheFormOfPicks) {
    const nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(embedded_picks_document());
    const std::vector<std::string> member_order = {
        "id",   "name",    "description", "type",    "author",   "repo",  "source",
        "tags", "install", "featured",    "license", "category", "stars", "pick"};
    std::map<std::string, int> labels;
    int single_project_step_libraries = 0;
    // Member order is lost once an item is read into Item, so it is checked on the raw document.
    // All 14 members must be written, even where the value is null.
    for (const auto& raw : document["items"]) {
        std::vector<std::string> keys;
        for (const auto& member : raw.items()) {
            keys.push_back(member.key());
        }
        EXPECT_EQ(keys, member_order);
    }
    for (const Item& item : picks_) {
        // The loader keeps no item without a pick, so the optional has a value here.
        const PickInfo& pick = *item.pick;
        // Less the 9 bytes of "zuv-pick:", this leaves names of 3 to 17 bytes.
        EXPECT_TRUE(item.id.size() >= 12 && item.id.size() <= 26) << item.id;
        EXPECT_EQ(item.name, pick.id);
        EXPECT_EQ(item.description, pick.about.en.what) << item.id;
        EXPECT_TRUE(item.type == "skill" || item.type == "mcp") << item.id;
        EXPECT_EQ(std::ranges::count(item.repo, '/'), 1) << item.id;
        // The owner is the part before the slash: "o/r" gives "o". The check above makes sure
        // there is exactly one slash.
        EXPECT_EQ(item.author, item.repo.substr(0, item.repo.find('/')));
        EXPECT_EQ(item.source, "https://github.com/" + item.repo);
        EXPECT_TRUE(item.tags.empty());
        EXPECT_TRUE(item.featured);
        EXPECT_TRUE(std::ranges::find(category_keys, item.category) != category_keys.end());
        EXPECT_TRUE(item.stars.has_value()) << item.id;
        EXPECT_LE(pick.setup.size(), 6u) << item.id;
        for (const Plain* language : {&pick.about.en, &pick.about.tr}) {
            EXPECT_TRUE(language->does.size() == 3 || language->does.size() == 4) << item.id;
        }
        // operator[] starts a new label at 0, so the map ends up holding just the labels that
        // occur.
        ++labels[pick.label.en];
        if (pick.label.en == "Library") {
            EXPECT_EQ(pick.label.tr, "Kütüphane");
            EXPECT_TRUE(pick.agents.empty()) << item.id;
            // Adds 1 when the condition holds and 0 otherwise. The size is tested first, so
            // setup[0] is read only when there is a step.
            single_project_step_libraries +=
                pick.setup.size() == 1 && pick.setup[0].agent == "project";
        } else {
            EXPECT_EQ(pick.label.tr, pick.label.en);
        }
    }
    // The whole map is compared, so an unexpected label fails too. The counts add up to the 16
    // shipped picks.
    EXPECT_EQ(labels,
              (std::map<std::string, int>{
                  {"Skill", 6}, {"Plugin", 4}, {"Library", 3}, {"MCP", 2}, {"Platform", 1}}));
    EXPECT_EQ(single_project_step_libraries, 2);
}

} // namespace
} // namespace zuv::catalog
