/*
 * Saves downloaded installers into the updates folder of a temporary data folder, reads them back
 * as pending updates and cleans the folder. A saved download is a pair: the installer, named after
 * the normalised version and the architecture, and pending.json, which names it. The tests either
 * make that pair through save_downloaded_update or write it by hand, then look at what
 * load_pending_update accepts and which files are left.
 */
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/build_target.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_test_support.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app_update {
namespace {

namespace fs = std::filesystem;

using testing::entries_of;
using testing::read_text;
using testing::write_text;

// Throws on a text that does not parse, so a mistyped version fails the test at once.
ReleaseVersion running(const std::string& text) {
    return parse_release_version(text).value();
}

// The version goes into the handle as given, which lets tests pass untrimmed or invalid texts to
// the save.
UpdateHandle offer(const std::string& version, nlohmann::json manifest = nlohmann::json::object(),
                   std::optional<std::string> notes = std::nullopt) {
    return UpdateHandle{.version = version, .notes = std::move(notes), .manifest = manifest};
}

class SavedDownload : public ::testing::Test {
protected:
    zuv::testing::TempDir data;
    // Members are initialised in the order they are declared, so data has to stand above this
    // line.
    fs::path updates = data / "updates";
    std::string arch = target_arch;
};

// The same offer is seen twice: once as the Release returned by the save, once as the record
// loaded from disk.
TEST_F(SavedDownload, SavesTheInstallerUnderTheNormalisedVersionAndReadsItBack) {
    const nlohmann::json manifest = {{"version", " v1.4.0 "}, {"pub_date", "2026-12-01"}};
    auto saved = save_downloaded_update(data.path(), offer(" v1.4.0 ", manifest, "\n\nNotes "),
                                        "installer bytes");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (Release{.version = "1.4.0", .notes = "Notes", .date = "2026-12-01"}));
    const std::string file = "zuv-skills_1.4.0_" + arch;
    EXPECT_EQ(entries_of(updates), (std::set<std::string>{file, "pending.json"}));
    EXPECT_EQ(read_text(updates / file), "installer bytes");

    // The running version must be older than 1.4.0, or the saved download would not count as
    // pending.
    const auto pending = load_pending_update(updates, running("0.8.3"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->version, "1.4.0");
    EXPECT_EQ(pending->notes, "Notes");
    EXPECT_EQ(pending->file, file);
    // The manifest is kept as received: its version is still " v1.4.0 " although the record's own
    // version is normalised.
    EXPECT_EQ(pending->raw, manifest);
    // The record is pretty JSON with its optionals written as null.
    EXPECT_NE(read_text(updates / "pending.json").find("\n  \"notes\": \"Notes\",\n"),
              std::string::npos);
}

// The version is checked before the folder is touched, so after a refused save the 1.3.0 download
// can still be loaded.
TEST_F(SavedDownload, ABadVersionFailsAndLeavesTheEarlierDownloadInPlace) {
    ASSERT_TRUE(save_downloaded_update(data.path(), offer("1.3.0"), "old"));
    for (const char* bad : {"V1.4.0", "1.4"}) {
        auto saved = save_downloaded_update(data.path(), offer(bad), "new");
        ASSERT_FALSE(saved) << bad;
        EXPECT_EQ(saved.error(), "The update has an invalid version.");
        EXPECT_TRUE(load_pending_update(updates, running("0.8.3"))) << bad;
    }
}

// A successful save leaves nothing but its own pair: both the 1.3.0 installer and a stray file
// from elsewhere are gone.
TEST_F(SavedDownload, ASecondReleaseReplacesTheFirst) {
    ASSERT_TRUE(save_downloaded_update(data.path(), offer("1.3.0"), "old"));
    write_text(updates / "leftover.part", "x");
    ASSERT_TRUE(save_downloaded_update(data.path(), offer("1.4.0"), "new"));
    EXPECT_EQ(entries_of(updates),
              (std::set<std::string>{"zuv-skills_1.4.0_" + arch, "pending.json"}));
}

// A date that is missing or of the wrong type does not fail the save; it only leaves the release
// without a date. The last manifest is an array that merely contains the text "pub_date".
TEST_F(SavedDownload, DateOnlyFromAStringPubDateOfAnObjectManifest) {
    const std::vector<nlohmann::json> manifests = {nlohmann::json::object(),
                                                   {{"pub_date", 20261201}},
                                                   {{"pub_date", nullptr}},
                                                   nlohmann::json::array({"pub_date"})};
    for (const nlohmann::json& manifest : manifests) {
        auto saved = save_downloaded_update(data.path(), offer("1.4.0", manifest), "x");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->date, std::nullopt) << manifest.dump();
    }
}

struct PendingCase {
    std::string name;
    std::string record; // {file} stands for the expected installer name
    bool installer_present;
    bool found;
};

// Every row is loaded as running 1.0.0, so 1.0.1 is newer while 1.0.0 and 0.9.9 are not. The file
// name is compared with case, and against the name built from the normalised version: a record
// saying "v1.0.1" still matches an installer named with 1.0.1.
TEST_F(SavedDownload, APendingRecordCountsOnlyWhenNewerNamedRightAndInPlace) {
    const std::vector<PendingCase> cases = {
        {"valid", R"({"version":"1.0.1","file":"{file}","raw":{}})", true, true},
        {"not newer", R"({"version":"1.0.0","file":"{file}","raw":{}})", true, false},
        {"older", R"({"version":"0.9.9","file":"{file}","raw":{}})", true, false},
        {"installer missing", R"({"version":"1.0.1","file":"{file}","raw":{}})", false, false},
        {"file in other case",
         R"({"version":"1.0.1","file":"ZUV-skills_1.0.1_)" + arch + R"(","raw":{}})", true, false},
        {"version does not parse", R"({"version":"1.0","file":"{file}","raw":{}})", true, false},
        {"v-prefixed version names the normalised file",
         R"({"version":"v1.0.1","file":"{file}","raw":{}})", true, true},
        {"trailing text", R"({"version":"1.0.1","file":"{file}","raw":{}}x)", true, false},
    };
    const std::string file = "zuv-skills_1.0.1_" + arch;
    for (const PendingCase& c : cases) {
        // Clears the previous row's files; otherwise its installer would still be there for the
        // "installer missing" row.
        fs::remove_all(updates);
        std::string record = c.record;
        // The row that spells out its own file name has no placeholder and is written unchanged.
        // The 6 is the length of "{file}".
        if (const auto at = record.find("{file}"); at != std::string::npos) {
            record.replace(at, 6, file);
        }
        write_text(updates / "pending.json", record);
        if (c.installer_present) {
            write_text(updates / file, "x");
        }
        EXPECT_EQ(load_pending_update(updates, running("1.0.0")).has_value(), c.found) << c.name;
    }
}

// The record is valid and the name exists, so only a check for a regular file can turn this down.
TEST_F(SavedDownload, AFolderInPlaceOfTheInstallerIsNoSavedDownload) {
    const std::string file = "zuv-skills_1.0.1_" + arch;
    write_text(updates / "pending.json",
               R"({"version":"1.0.1","file":")" + file + R"(","raw":{}})");
    fs::create_directories(updates / file);
    EXPECT_FALSE(load_pending_update(updates, running("1.0.0")));
}

TEST_F(SavedDownload, CleaningKeepsTheRecordsFilesOrEmptiesTheFolderOfFiles) {
    const std::string file = "zuv-skills_1.0.1_" + arch;
    const Cached kept{.version = "1.0.1", .file = file, .raw = nullptr};
    // The contents are only "x", so pending.json would not parse here; it is kept because of the
    // record passed in, not because of what it holds.
    for (const std::string& name : {file, std::string("pending.json"), std::string("old.part"),
                                    std::string("zuv-skills_1.0.0_" + arch)}) {
        write_text(updates / name, "x");
    }
    fs::create_directories(updates / "sub");
    write_text(updates / "sub" / "inner", "x");

    clean_update_folder(updates, kept);
    EXPECT_EQ(entries_of(updates), (std::set<std::string>{file, "pending.json", "sub"}));

    // Without a record to keep, pending.json and the installer go as well, but a subfolder and its
    // contents stay.
    clean_update_folder(updates, std::nullopt);
    EXPECT_EQ(entries_of(updates), (std::set<std::string>{"sub"}));
    EXPECT_TRUE(fs::exists(updates / "sub" / "inner"));

    clean_update_folder(data / "missing", std::nullopt); // no folder: nothing to do
}

} // namespace
} // namespace zuv::app_update
