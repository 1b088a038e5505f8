// Pruning the source cache: which files count, which go first, and what is never touched.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "source/github_fetch.hpp"
#include "source/source_cache.hpp"
#include "source_fixture.hpp"

namespace zuv::source {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The 64-bit type makes products such as 100 * mib 64-bit too, matching the size parameter of
// make_file.
constexpr std::uint64_t mib = 1024 * 1024;

// A file of `size` bytes (sparse: only its length matters here) last written at `age` before
// the test's reference time.
void make_file(const fs::path& path, std::uint64_t size, std::chrono::hours age) {
    // The file has to exist before it can be resized. The temporary stream closes at the end of
    // this statement, so no late flush can disturb the length or time set below.
    std::ofstream(path, std::ios::binary).put('x');
    fs::resize_file(path, size);
    // The time is set last because writing and resizing both update it. Each call reads the clock
    // anew, so two files made with the same age can still differ slightly.
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// Lists direct entries only, with folders and links included by their own names. The sorted set
// makes comparisons independent of the order in which the directory is read.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Each test gets a freshly filled cache folder and its own `removed` list, which the remover
// callbacks fill in the order they are called.
class CachePrune : public SourceFixture {
protected:
    void SetUp() override {
        fs::create_directories(cache_dir());
        // 50 MiB of cache files, oldest first: a.json (10 h) ... e.json (6 h), 10 MiB each.
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            // The letter gives the age: 'a' is 10 - 0 = 10 hours, 'c' is 10 - 2 = 8 and 'e' is 10
            // - 4 = 6.
            make_file(cache_dir() / (std::string(name) + ".json"), 10 * mib,
                      std::chrono::hours(10 - (name[0] - 'a')));
        }
        // Never counted and never touched, however large and old.
        make_file(cache_dir() / ".tmpAbC123", 100 * mib, 100h);
        // The extension match is case-sensitive, so this name does not count.
        make_file(cache_dir() / "notes.JSON", 100 * mib, 100h);
        make_file(cache_dir() / "notes.json.bak", 100 * mib, 100h);
        make_file(data.path() / "outside.json", 100 * mib, 100h);
        // A folder may carry a matching name too; neither it nor the file inside may be counted.
        fs::create_directory(cache_dir() / "folder.json");
        make_file(cache_dir() / "folder.json" / "inner.json", 100 * mib, 100h);
        // This comes after inner.json is made, since adding an entry updates the folder's time. At
        // 200 hours it would be the first to go if folders were considered.
        fs::last_write_time(cache_dir() / "folder.json", fs::file_time_type::clock::now() - 200h);
        // Following the link would reach a 100 MiB file that is 100 hours old, so counting it
        // would change which files go.
        fs::create_symlink(data.path() / "outside.json", cache_dir() / "link.json");
    }

    std::vector<std::string> removed;
};

TEST_F(CachePrune, DeletesTheOldestJsonFilesUntilLessThanTheBudgetRemains) {
    prune_source_cache(cache_dir(),
                       [&](const fs::path& file) -> std::expected<void, std::error_code> {
                           removed.push_back(file.filename().string());
                           fs::remove(file);
                           return {};
                       });
    // 50 MiB less 10 MiB is 40 MiB, below 48 MiB.
    EXPECT_EQ(removed, std::vector<std::string>{"a.json"});
    // The whole listing is compared, so an unexpected deletion or a leftover new file fails as
    // well.
    EXPECT_EQ(names_in(cache_dir()),
              (std::set<std::string>{"b.json", "c.json", "d.json", "e.json", ".tmpAbC123",
                                     "notes.JSON", "notes.json.bak", "folder.json", "link.json"}));
    EXPECT_TRUE(fs::exists(cache_dir() / "folder.json" / "inner.json"));
    EXPECT_TRUE(fs::exists(data.path() / "outside.json"));
}

TEST_F(CachePrune, AFileThatCannotBeDeletedIsPassedOverForTheNextOldest) {
    prune_source_cache(
        cache_dir(), [&](const fs::path& file) -> std::expected<void, std::error_code> {
            // Recording happens before the refusal, so `removed` holds attempts here, not just
            // completed deletions.
            removed.push_back(file.filename().string());
            // The refused file still takes up its 10 MiB, so the total stays at 50 MiB and b.json
            // must go to reach 40. Subtracting the size despite the error would stop the pruning
            // too early.
            if (file.filename() == "a.json") {
                return std::unexpected(std::make_error_code(std::errc::permission_denied));
            }
            fs::remove(file);
            return {};
        });
    EXPECT_EQ(removed, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_TRUE(fs::exists(cache_dir() / "a.json"));
    EXPECT_FALSE(fs::exists(cache_dir() / "b.json"));
}

TEST_F(CachePrune, EqualTimesKeepTheListingsOrderAndBelowTheBudgetNothingGoes) {
    // Exactly 48 MiB is not below the budget: one file goes.
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        // The files from SetUp are cleared so that the six files of 8 MiB below make exactly 48
        // MiB.
        fs::remove(cache_dir() / (std::string(name) + ".json"));
    }
    // One instant is taken for all six files, because the separate clock readings in make_file
    // would leave tiny differences and hide the tie.
    const auto same_time = fs::file_time_type::clock::now() - 1h;
    std::vector<std::string> listed;
    for (int i = 0; i < 6; ++i) {
        const fs::path file = cache_dir() / ("same" + std::to_string(i) + ".json");
        make_file(file, 8 * mib, 1h);
        fs::last_write_time(file, same_time);
    }
    // Directory order is unspecified, so the expected victim is read from an actual listing, taken
    // once all files exist and before any is removed.
    for (const auto& entry : fs::directory_iterator(cache_dir())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("same")) {
            listed.push_back(name);
        }
    }
    const auto remover = [&](const fs::path& file) -> std::expected<void, std::error_code> {
        removed.push_back(file.filename().string());
        fs::remove(file);
        return {};
    };
    prune_source_cache(cache_dir(), remover);
    EXPECT_EQ(removed, std::vector<std::string>{listed.front()});
    prune_source_cache(cache_dir(), remover); // 40 MiB: nothing to do
    EXPECT_EQ(removed.size(), 1U);
}

TEST_F(CachePrune, StoringAReplyPrunesFirstAndDoesNotCountTheNewFile) {
    github.answer_json("/repos/o/r", R"({"v":1})");
    // The fixture's options are kept except for the remover, which lets the test see deletions
    // made from inside the fetch.
    SourceClientOptions counting = options();
    counting.remove = [&](const fs::path& file) -> std::expected<void, std::error_code> {
        removed.push_back(file.filename().string());
        fs::remove(file);
        return {};
    };
    auto with_remover =
        build_source_client(data.path(), false, read_source_peers(peer_config()), counting);
    // The client is dereferenced below, so a failed build has to end the test here.
    ASSERT_TRUE(with_remover.has_value());
    const auto url = url::parse_url(github.base() + "/repos/o/r");
    ASSERT_TRUE(github_fetch(*with_remover, *url).has_value());
    EXPECT_EQ(removed, std::vector<std::string>{"a.json"});
    // The cache file is found by the serialized form of the URL, the same form the fetch is
    // expected to store under.
    EXPECT_TRUE(fs::exists(source_cache_file(cache_dir(), url->serialize())));
}

// An exception from listing the absent folder would fail this test, and the remover must not be
// called at all.
TEST(CachePruneFolder, AMissingFolderIsNoFailure) {
    testing::TempDir data;
    int calls = 0;
    prune_source_cache(data.path() / "absent",
                       [&](const fs::path&) -> std::expected<void, std::error_code> {
                           ++calls;
                           return {};
                       });
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace zuv::source
