// The live records: the recent list's bound and carry-over rule, the cache files' names,
// form and acceptance, and the live slug of an id.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalog/catalog.hpp"
#include "catalog/live/live_fetch.hpp"
#include "catalog/live/live_records.hpp"
#include "live_samples.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using testing::live_record;
using testing::sample_item;

// The fixture gives each test its own temporary folder and a live catalogue over an empty Catalog.
// Records reach find_live_record in two ways: remember_live_record puts them into the recent list
// in memory, and store_live_record writes them to a file in the folder. A test that wants the file
// alone to answer calls open_live again, because a second catalogue on the same folder starts with
// an empty recent list.
class LiveRecords : public ::testing::Test {
protected:
    std::shared_ptr<LiveCatalog> open_live() {
        auto opened = new_live_catalog(data.path(), Catalog{});
        EXPECT_TRUE(opened.has_value());
        return *opened;
    }

    void write_file(const std::filesystem::path& path, const std::string& bytes) {
        // A cache file may be written before any record was stored, when its folder does not exist
        // yet.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read at once. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string read_file(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Must stay above live, whose initializer calls open_live and so needs the folder; members are
    // initialized in the order they are declared.
    zuv::testing::TempDir data;
    std::shared_ptr<LiveCatalog> live = open_live();
};

TEST_F(LiveRecords, RecentKeepsTheNewest512) {
    for (int i = 0; i < 512; ++i) {
        remember_live_record(*live, live_record("s" + std::to_string(i)));
    }
    // Remembering a listed id again moves it to the front without growing the list.
    remember_live_record(*live, live_record("s0"));
    // The list is full with s1 as its oldest entry, since s0 has just moved to the front. This one
    // therefore pushes out s1 and leaves s0 and s2.
    remember_live_record(*live, live_record("s512"));

    EXPECT_TRUE(find_live_record(*live, "zuv-live:s0").has_value());
    EXPECT_FALSE(find_live_record(*live, "zuv-live:s1").has_value());
    EXPECT_TRUE(find_live_record(*live, "zuv-live:s2").has_value());
    EXPECT_TRUE(find_live_record(*live, "zuv-live:s512").has_value());
    auto held = live->recent.lock();
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ((*held)->size(), recent_capacity);
    EXPECT_EQ((*held)->front().slug, "s512");
}

TEST_F(LiveRecords, AListingRowKeepsTheRecipeOfTheSameItem) {
    struct Case {
        const char* name;
        std::string slug;
        std::string repo;
        bool own_recipe;
        std::string resolved_source;
        bool carries; // the resolved recipe and source come over
    };
    // Differs from the source that live_record derives from the repo, so the checks can tell whose
    // source was kept.
    const std::string page = "https://github.com/acme/tools/tree/main/tool";
    const Case cases[] = {
        {"same slug and repo", "tool", "acme/tools", false, page, true},
        {"other repo", "tool", "acme/other", false, page, false},
        {"other slug", "tool-2", "acme/tools", false, page, false},
        {"own recipe", "tool", "acme/tools", true, page, false},
        // A damaged cache file's source is no page: the row keeps its own.
        {"source not an address", "tool", "acme/tools", false, "hti/st:p/gthub.com/acme", false},
        {"source not https", "tool", "acme/tools", false, "javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRecord resolved = live_record("tool");
        resolved.item.install = nlohmann::json{{"kind", "skill"}};
        resolved.item.source = c.resolved_source;
        // The catalogue is shared by all cases. This record has a recipe of its own, so it takes
        // nothing over from what the previous case left under the same id.
        remember_live_record(*live, resolved);

        LiveRecord row = live_record("tool", c.repo);
        // Only the slug field changes; the item's id stays "zuv-live:tool", so the row still meets
        // the resolved record and differs from it in the slug alone.
        row.slug = c.slug;
        if (c.own_recipe) {
            row.item.install = nlohmann::json{{"kind", "mcp"}};
        }
        const LiveRecord sent = row;
        remember_live_record(*live, row);

        const auto found = find_live_record(*live, "zuv-live:tool");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->slug, c.slug);
        EXPECT_EQ(found->item.repo, c.repo);
        // Recipe and source move together: both come from the resolved record or both stay as the
        // row had them.
        if (c.carries) {
            EXPECT_EQ(found->item.install, resolved.item.install);
            EXPECT_EQ(found->item.source, resolved.item.source);
        } else {
            EXPECT_EQ(found->item.install, sent.item.install);
            EXPECT_EQ(found->item.source, sent.item.source);
        }
    }
}

TEST_F(LiveRecords, AStoredRecordIsOneCompactFileNamedByItsIdsDigest) {
    LiveRecord first = live_record("tool");
    ASSERT_TRUE(store_live_record(*live, first).has_value());
    LiveRecord second = first;
    second.item.description = "Second.";
    ASSERT_TRUE(store_live_record(*live, second).has_value());

    // SHA-256 of "zuv-live:tool".
    const auto path = live_cache_path(*live, "zuv-live:tool");
    EXPECT_EQ(path.parent_path(), data / "live-items");
    // The 32 bytes of the digest make 64 hex digits, and ".json" adds 5 characters.
    EXPECT_EQ(path.filename().string().size(), 64U + 5U);
    // Storing the same id twice replaces the file, and nothing else is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "live-items"),
                            std::filesystem::directory_iterator()),
              1);
    const std::string bytes = read_file(path);
    std::string item_text;
    write_item(second.item, item_text);
    EXPECT_EQ(bytes, R"({"item":)" + item_text + R"(,"slug":"tool"})");

    // Found from the file by a catalogue that never saw it, and not put into its recent list.
    const auto fresh = open_live();
    EXPECT_EQ(find_live_record(*fresh, "zuv-live:tool"), second);
    // With the file gone the same catalogue finds nothing, which shows that the lookup before did
    // not keep the record in memory.
    std::filesystem::remove(path);
    EXPECT_FALSE(find_live_record(*fresh, "zuv-live:tool").has_value());
}

TEST_F(LiveRecords, TheDigestIsSha256OfTheIdBytes) {
    // The well-known digest of "abc" pins the algorithm. The id has no live prefix, so the path
    // depends on the bytes alone.
    EXPECT_EQ(live_cache_path(*live, "abc").filename(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.json");
}

TEST_F(LiveRecords, ACacheFileIsAcceptedOnlyWhenItHoldsOneRecordOfThatId) {
    const std::string id = "zuv-live:tool";
    std::string item_text;
    write_item(live_record("tool").item, item_text);
    std::string other_item;
    write_item(live_record("other").item, other_item);
    std::string huge_item;
    LiveRecord huge = live_record("tool");
    // The description alone is as long as the limit, so the record around it must go over, though
    // it is otherwise well formed.
    huge.item.description.assign(live_body_limit, 'd');
    write_item(huge.item, huge_item);
    // The slug is passed as JSON text with its quotes.
    const auto record = [](const std::string& item, const std::string& slug) {
        return R"({"item":)" + item + R"(,"slug":)" + slug + "}";
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    // The id inside the item must be the one asked for, while the slug may differ from it. The
    // limit applies to the record and not to the file: blanks may run past it after the closing
    // brace, but a record that itself runs past it is refused.
    const Case cases[] = {
        {"record", record(item_text, R"("tool")"), true},
        {"extra key", R"({"seen":1,"item":)" + item_text + R"(,"slug":"tool","more":[1]})", true},
        {"white space after", record(item_text, R"("tool")") + " \n\t\r", true},
        {"document before the cut, blanks after",
         record(item_text, R"("tool")") + std::string(live_body_limit, ' '), true},
        {"slug unlike the id", record(item_text, R"("other")"), true},
        {"another item's id", record(other_item, R"("other")"), false},
        {"empty slug", record(item_text, R"("")"), false},
        {"slug of 161 bytes", record(item_text, "\"" + std::string(161, 's') + "\""), false},
        {"slug with a dot", record(item_text, R"("to.ol")"), false},
        {"not JSON", "item: tool", false},
        {"text after the document", record(item_text, R"("tool")") + "x", false},
        {"item twice", R"({"item":)" + item_text + R"(,"item":)" + item_text + R"(,"slug":"tool"})",
         false},
        {"no slug", R"({"item":)" + item_text + "}", false},
        {"larger than 2 MiB", record(huge_item, R"("tool")"), false},
    };
    // All cases overwrite this one file, and none is remembered in memory. If an accepted record
    // were kept, the refused cases after it would still find it.
    const auto path = live_cache_path(*live, id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path, c.bytes);
        EXPECT_EQ(find_live_record(*live, id).has_value(), c.accepted);
        // A refused file stays as it was.
        EXPECT_EQ(read_file(path), c.bytes);
    }
}

TEST_F(LiveRecords, ASlugIsNotJudgedInMemoryOnlyFromAFile) {
    LiveRecord odd = live_record("tool");
    odd.slug = "not a slug";
    remember_live_record(*live, odd);
    ASSERT_TRUE(store_live_record(*live, odd).has_value());
    // Memory answers here; the new catalogue on the next line has only the file and refuses the
    // slug for its spaces.
    EXPECT_EQ(find_live_record(*live, "zuv-live:tool"), odd);
    EXPECT_FALSE(find_live_record(*open_live(), "zuv-live:tool").has_value());
}

TEST_F(LiveRecords, StoringFailsWithTheWritersTextWhenTheFolderCannotBeMade) {
    // A plain file already holds the folder's name, so the folder cannot be created.
    write_file(data / "live-items", "a file where the folder goes");
    auto stored = store_live_record(*live, live_record("tool"));
    ASSERT_FALSE(stored.has_value());
    EXPECT_FALSE(stored.error().empty());
}

TEST_F(LiveRecords, TheSlugOfAnId) {
    // This id has no live prefix, so its slug can come only from the remembered record.
    LiveRecord picked{sample_item("zuv-pick:starter"), "starter-kit"};
    remember_live_record(*live, picked);
    remember_live_record(*live, LiveRecord{sample_item("zuv-live:"), "bare"});
    const std::string slug160(160, 'a');
    struct Case {
        std::string id;
        std::optional<std::string> slug;
    };
    // A valid slug after the prefix is taken from the id itself; otherwise a remembered record
    // supplies it, and without one there is none. The longest slug has 160 bytes, so one more "a"
    // gives none, and the prefix matches by exact case.
    const Case cases[] = {
        {"zuv-live:a", "a"},
        {"zuv-live:Tool_2-x", "Tool_2-x"}, // no record needed
        {"zuv-live:" + slug160, slug160},
        {"zuv-live:", "bare"}, // no live id: the record's slug
        {"zuv-live:" + slug160 + "a", std::nullopt},
        {"zuv-live:to.ol", std::nullopt},
        {"ZUV-LIVE:tool", std::nullopt},
        {"zuv-pick:starter", "starter-kit"},
        {"skill:acme/tools:x/SKILL.md", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(live_slug_for_id(*live, c.id), c.slug);
    }
}

} // namespace
} // namespace zuv::catalog
