/*
 * Checks the state file from its text form up to loading and saving it in a data folder. The first
 * tests turn text into a store and back without touching the disk. The later ones put a state.json
 * in a temporary folder, load it into a workspace, change the store in memory and save it.
 * Throughout, a load must leave the file as it was, and a save that fails must leave the old
 * content in place.
 */
#include <string>

#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/optional_file.hpp"
#include "storage/store.hpp"
#include "storage/workspace.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using Written = std::expected<std::string, std::string>;
using test::read_text;
using test::write_text;

// A store with every kind of record, in the exact form the writer gives.
constexpr std::string_view full_store = R"({
  "installed": [
    {
      "id": "6f1c2a9e-0b7d-4c3e-9a51-2d8e4f6b7c10",
      "itemId": "skill:acme/tools:lint",
      "agentId": "claude",
      "name": "Lint",
      "type": "skill",
      "at": "2025-01-02T03:04:05.5Z",
      "path": "/home/u/.claude/skills/lint",
      "hash": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
      "revision": "clawhub:1.2.0",
      "key": null,
      "config": null,
      "archiveSha256": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
    },
    {
      "id": "7a2d3b0f-1c8e-4d4f-8b62-3e9f5a7c8d21",
      "itemId": "mcp:files",
      "agentId": "codex",
      "name": "Files \"quoted\" ağ",
      "type": "mcp",
      "at": "2025-01-02T03:04:06Z",
      "path": "/home/u/.codex/config.toml",
      "hash": null,
      "revision": null,
      "key": "zuv-0123456789abcdef",
      "config": {
        "args": [
          "-y",
          "files"
        ],
        "command": "npx",
        "env": {}
      },
      "createdMap": true,
      "disabled": true
    },
    {
      "id": "8b3e4c1a-2d9f-4e5a-9c73-4f0a6b8d9e32",
      "itemId": "skill:acme/tools:fmt",
      "agentId": "cursor",
      "name": "Fmt",
      "type": "skill",
      "at": "2025-01-02T03:04:07Z",
      "path": "/home/u/.cursor/skills/fmt",
      "hash": "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
      "revision": "0123456789abcdef0123456789abcdef01234567",
      "key": null,
      "config": null,
      "verified": false
    }
  ],
  "history": [
    {
      "id": "9c4f5d2b-3e0a-4f6b-8d84-5a1b7c9e0f43",
      "name": "Files \"quoted\" ağ",
      "agentId": "codex",
      "action": "disable",
      "at": "2025-01-02T03:04:08Z"
    }
  ],
  "favorites": [
    "skill:acme/tools:lint",
    "zuv-live:some-slug"
  ],
  "preferences": {
    "theme": "dark",
    "layout": "list",
    "target": "claude"
  },
  "pins": {
    "clawhub:acme/lint@1.2.0": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "clawhub:zed/fmt@0.1.0": "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd"
  }
})";

// What a default store is written as. There is no "pins" member, because an empty pin map is left
// out while the empty lists are kept.
constexpr std::string_view empty_store = R"({
  "installed": [],
  "history": [],
  "favorites": [],
  "preferences": {
    "theme": "system",
    "layout": "grid",
    "target": ""
  }
})";

// Reading and writing back must give the same bytes, which covers indentation, member order,
// escaped quotes, unescaped non-ASCII letters and the absence of a final line break.
TEST(StoreFile, RoundTripIsByteExact) {
    const auto store = read_store(full_store);
    ASSERT_TRUE(store.has_value()) << store.error().to_string();
    // The checks below index entries 1 and 2, so a wrong count has to stop the test first.
    ASSERT_EQ(store->installed.size(), 3u);
    EXPECT_TRUE(store->installed[1].createdMap);
    EXPECT_TRUE(store->installed[1].disabled);
    EXPECT_EQ(store->installed[2].verified, std::optional<bool>(false));
    EXPECT_EQ(write_store(*store), Written(full_store));
}

TEST(StoreFile, EmptyStoreLeavesPinsOutAndPinsAreWrittenInKeyOrder) {
    Store store;
    EXPECT_EQ(write_store(store), Written(empty_store));

    // Inserted out of order on purpose. The order is by byte, so the capital "Z" comes before "a",
    // and "z" comes last.
    store.pins["clawhub:zed/fmt@0.1.0"] = "d";
    store.pins["clawhub:Zed/fmt@0.1.0"] = "u";
    store.pins["clawhub:acme/lint@1.2.0"] = "b";
    const auto written = write_store(store);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->ends_with(R"(  "pins": {
    "clawhub:Zed/fmt@0.1.0": "u",
    "clawhub:acme/lint@1.2.0": "b",
    "clawhub:zed/fmt@0.1.0": "d"
  }
})")) << *written;
}

// A path on disk may hold any bytes, but JSON text must be UTF-8. The byte 0xff never occurs in
// UTF-8, so writing gives an error instead of altered text.
TEST(StoreFile, AnInstallPathThatIsNoUtf8IsNotWritten) {
    Store store;
    store.installed.push_back(Installed{.id = "i",
                                        .itemId = "x",
                                        .agentId = "a",
                                        .name = "n",
                                        .type = "skill",
                                        .at = "t",
                                        .path = "/home/\xff/skill"});
    EXPECT_EQ(write_store(store).error(), "path contains invalid UTF-8 characters");
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    std::string name;
    std::string text;
    std::string error; // empty: the text loads
};

class ReadStore : public ::testing::TestWithParam<ReadCase> {};

// Each case places its text as state.json in a fresh folder and loads it the way a caller would,
// so the prefix added by load_store is checked together with the reader's message and position.
TEST_P(ReadStore, LoadsOrFailsWithTheReadersText) {
    const ReadCase& c = GetParam();
    testing::TempDir home;
    const fs::path data = home / "data";
    fs::create_directories(data);
    write_text(data / "state.json", c.text);

    const auto workspace = load_store(home.path(), data, nullptr);
    if (c.error.empty()) {
        EXPECT_TRUE(workspace.has_value()) << workspace.error();
    } else {
        ASSERT_FALSE(workspace.has_value());
        EXPECT_EQ(workspace.error(), "Kurulum kaydı okunamadı: " + c.error);
    }
    // Checked for both outcomes: neither a refused text nor an accepted one with unknown keys or
    // odd spacing may be normalised on disk.
    EXPECT_EQ(read_text(data / "state.json"), c.text) << "the file is never rewritten";
}

// Leaves out path, so that one case can miss it and another can append it. The 70 characters count
// towards the expected columns, so changing them shifts those numbers.
const std::string required_record_fields =
    R"("id":"a","itemId":"b","agentId":"c","name":"d","type":"skill","at":"t")";

// Columns count from 1 and name the last character the reader had taken. In DuplicateKey, column
// 23 is the closing quote of the second "history". In MissingRequiredField, 15 opening characters
// and 70 of fields give 85, just before the closing brace. Adding the path and the flag up to the
// end of "yes" gives 114. The nesting limit counts the outer object: with 127 arrays the depth is
// 128 and loads, while the 128th array is refused at column 5 + 128 = 133.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadStore,
    ::testing::Values(
        ReadCase{"Empty", "", "EOF while parsing a value at line 1 column 0"},
        ReadCase{"WhiteSpaceOnly", "  \n  ", "EOF while parsing a value at line 2 column 2"},
        ReadCase{"EmptyObject", "{}", ""},
        ReadCase{"UnknownKeyIgnored", R"({"favorites":["a"],"extra":{"x":[1,{"y":null}]}})", ""},
        ReadCase{"DuplicateKey", R"({"history":[],"history":[]})",
                 "duplicate field `history` at line 1 column 23"},
        ReadCase{"NullIsNotMissing", R"({"installed":null})",
                 "invalid type: null, expected a sequence at line 1 column 17"},
        ReadCase{"WrongTypeDeepInside",
                 "{\"installed\":[{" + required_record_fields +
                     R"(,"path":"/p","disabled":"yes"}]})",
                 "invalid type: string \"yes\", expected a boolean at line 1 column 114"},
        ReadCase{"MissingRequiredField", "{\"installed\":[{" + required_record_fields + "}]}",
                 "missing field `path` at line 1 column 85"},
        ReadCase{"FavoriteThatIsNoText", R"({"favorites":[1]})",
                 "invalid type: integer `1`, expected a string at line 1 column 15"},
        ReadCase{"PreferencesArrayTooLong", R"({"preferences":["a","b","c","d"]})",
                 "invalid length 4, expected fewer elements in array at line 1 column 32"},
        ReadCase{"Nesting128", "{\"x\":" + std::string(127, '[') + std::string(127, ']') + "}", ""},
        ReadCase{"Nesting129", "{\"x\":" + std::string(128, '[') + std::string(128, ']') + "}",
                 "recursion limit exceeded at line 1 column 133"},
        ReadCase{"TrailingGarbage", "{} x", "trailing characters at line 1 column 4"},
        ReadCase{"TrailingWhiteSpace", "{}\r\n\t ", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& param_info) { return param_info.param.name; });

TEST(StoreFile, LoadedValuesKeepOrderAndUntestedPreferences) {
    // The preferences are given as an array, which fills theme, layout and target in that order.
    // One element sets only the theme, and the rest keep their defaults.
    const auto store =
        read_store(R"({"pins":{},"favorites":["b","a","b"],"preferences":["neon"],"history":[]})");
    ASSERT_TRUE(store.has_value()) << store.error().to_string();
    // Favorites are a list and not a set: the repeated "b" stays, and nothing is sorted.
    EXPECT_EQ(store->favorites, (std::vector<std::string>{"b", "a", "b"}));
    // An unknown theme such as "neon" is kept as text, so code that uses the preferences cannot
    // assume a known word.
    EXPECT_EQ(store->preferences, (Preferences{.theme = "neon", .layout = "grid", .target = ""}));
    // In the object form members are matched by name, the unknown "x" is skipped and missing ones
    // take their defaults.
    const auto keyed = read_store(R"({"preferences":{"target":"codex","x":1}})");
    ASSERT_TRUE(keyed.has_value());
    EXPECT_EQ(keyed->preferences,
              (Preferences{.theme = "system", .layout = "grid", .target = "codex"}));
}

TEST(StoreFile, MissingFileIsTheEmptyStoreAndStaysMissing) {
    testing::TempDir home;
    // Neither of the two nested folders exists yet, so the load has to create the whole chain.
    const fs::path data = home / "roaming" / "com.zuvskills.desktop";
    const auto workspace = load_store(home.path(), data, nullptr);
    ASSERT_TRUE(workspace.has_value()) << workspace.error();
    EXPECT_EQ(workspace->store, Store{});
    EXPECT_EQ(workspace->store.preferences, default_preferences());
    EXPECT_EQ(workspace->home, home.path());
    EXPECT_EQ(workspace->dataDir, data);
    EXPECT_TRUE(fs::is_directory(data));
    // The data folder is open to its owner alone.
    EXPECT_EQ(test::mode_of(data), fs::perms::owner_all);
    // Loading creates the folder but not the file, which first appears with a save.
    EXPECT_FALSE(fs::exists(data / "state.json"));
}

TEST(StoreFile, UnreadableFilesAreErrorsAndStayAsTheyAre) {
    testing::TempDir home;
    const fs::path data = home / "data";
    // A folder in the file's place makes reading fail with something other than "not found", which
    // must not pass for an empty store.
    fs::create_directories(data / "state.json");
    EXPECT_EQ(load_store(home.path(), data, nullptr).error(),
              std::make_error_code(std::errc::is_a_directory).message());
    // Removes the folder, which is empty, so that a regular file can take the name.
    fs::remove(data / "state.json");

    // Larger than the cap: refused without reading it all.
    { std::ofstream(data / "state.json") << "{}"; }
    // Grows the file to 16777217 bytes, one more than the limit. The stream above is closed at the
    // end of its block, before the size changes.
    fs::resize_file(data / "state.json", state_file_size_limit + 1);
    EXPECT_EQ(load_store(home.path(), data, nullptr).error(),
              "state.json is larger than 16777216 bytes");
    // The refused file keeps its size, so it was neither cut nor replaced.
    EXPECT_EQ(fs::file_size(data / "state.json"), state_file_size_limit + 1);

    write_text(home / "file", "x");
    // The parent of the data folder is a regular file, so the folder cannot be created and the
    // load reports that error.
    EXPECT_EQ(load_store(home.path(), home / "file" / "data", nullptr).error(),
              std::make_error_code(std::errc::not_a_directory).message());
}

TEST(StoreFile, SaveWritesWholeFilesAndSnapshotsSeeOldThenNew) {
    testing::TempDir home;
    const fs::path data = home / "data";
    auto workspace = load_store(home.path(), data, nullptr);
    ASSERT_TRUE(workspace.has_value());

    // Nothing has been saved yet, so this snapshot also reads a missing file as an empty store.
    const auto before = load_workspace_snapshot(home.path(), data, nullptr);
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(before->store.favorites.empty());

    workspace->store.favorites.push_back("skill:a");
    ASSERT_TRUE(save_store(*workspace));
    const std::string saved = read_text(data / "state.json");
    // The file holds exactly what write_store gives, with nothing added before or after.
    EXPECT_EQ(saved, write_store(workspace->store).value());
    // After a save state.json stands alone in the folder, so no helper file stays behind.
    EXPECT_EQ(test::names_in(data), std::set<std::string>{"state.json"});

    const auto after = load_workspace_snapshot(home.path(), data, nullptr);
    ASSERT_TRUE(after.has_value());
    // A snapshot taken after the save reads the new content from disk, without any link to the
    // workspace that wrote it.
    EXPECT_EQ(after->store.favorites, std::vector<std::string>{"skill:a"});
    EXPECT_TRUE(before->store.favorites.empty()) << "a snapshot is a copy";
}

TEST(StoreFile, AFailedSaveLeavesTheOldFile) {
    testing::TempDir home;
    const fs::path data = home / "data";
    auto workspace = load_store(home.path(), data, nullptr);
    ASSERT_TRUE(workspace.has_value());
    workspace->store.favorites.push_back("skill:a");
    // A good save first, so that there is old content to lose.
    ASSERT_TRUE(save_store(*workspace));
    const std::string old = read_text(data / "state.json");

    // The path ends in 0xc3, the first byte of a two-byte sequence whose second byte is absent.
    // That is invalid UTF-8, so the store cannot be turned into text.
    workspace->store.installed.push_back(Installed{.id = "i",
                                                   .itemId = "x",
                                                   .agentId = "a",
                                                   .name = "n",
                                                   .type = "skill",
                                                   .at = "t",
                                                   .path = "/bad/\xc3"});
    EXPECT_FALSE(save_store(*workspace).has_value());
    // The favorite saved earlier is still on disk, so the failed save neither emptied nor partly
    // overwrote the file. The entry that cannot be written remains in the store in memory.
    EXPECT_EQ(read_text(data / "state.json"), old);
}

} // namespace
} // namespace zuv::storage
