// app_update_download through the dispatcher against the fake site: what it refuses before
// asking, the saved download it reuses, the progress events, the statuses and the size cap.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/download_progress.hpp"
#include "app_update/saved_download.hpp"
#include "update_commands_fixture.hpp"

namespace zuv::app_update {
namespace {

using json = nlohmann::json;
using testing::ok;
using testing::refused;

// Both check and download answer with this for 0.9.1. The notes and date have to match what
// offer() publishes, because the tests compare the whole answer.
const std::string release_091 =
    R"({"version":"0.9.1","notes":"Release 0.9.1","date":"2026-12-10T09:00:00Z"})";

// The size decides which progress events can occur. The fill letter lets a test tell two programs
// apart once they are on disk.
std::string program_of(std::size_t size, char fill = 'p') {
    return std::string(size, fill);
}

// Feeds the counter directly, without a server. Pieces of 16384 bytes reach 131072 after exactly
// eight and 262144 after sixteen, so the events fall on round marks. Of 300000 bytes, 37856 remain
// after the second event. That is too few for a third by distance, so it appears when the total is
// announced and is absent when it is not.
TEST(DownloadProgress, AnEventEvery128KiBAndOneAtTheAnnouncedTotal) {
    const struct {
        const char* name;
        std::uint64_t size;
        std::optional<std::uint64_t> total;
        std::vector<std::uint64_t> events;
    } cases[] = {
        {"announced", 300000, 300000, {131072, 262144, 300000}},
        {"not announced", 300000, std::nullopt, {131072, 262144}},
        {"small and not announced", 100000, std::nullopt, {}},
        {"small and announced", 100000, 100000, {100000}},
    };
    for (const auto& each : cases) {
        // A counter adds up what it is given, so each case needs a new one.
        ProgressCounter counter("0.9.1");
        std::vector<std::uint64_t> events;
        for (std::uint64_t sent = 0; sent < each.size; sent += 16384) {
            // The last piece is cut to what remains: after eighteen full pieces (294912 bytes) it
            // is 5088. A full one would carry the count to 311296, past the announced 300000.
            if (auto event =
                    counter.add(std::min<std::uint64_t>(16384, each.size - sent), each.total)) {
                EXPECT_EQ(event->version, "0.9.1");
                EXPECT_EQ(event->total, each.total);
                events.push_back(event->downloaded);
            }
        }
        EXPECT_EQ(events, each.events) << each.name;
    }
}

class UpdateDownload : public testing::UpdateCommands {};

// The site does have a release here, so zero download requests shows that the refusal comes from
// the missing check and not from an empty site.
TEST_F(UpdateDownload, WithoutACheckItAsksFirstAndLogsNothing) {
    auto copy = start();
    offer("0.9.1", program_of(1000));
    EXPECT_EQ(copy->call("app_update_download"), refused("Check for updates first."));
    EXPECT_EQ(download_requests(), 0U);
    EXPECT_FALSE(std::filesystem::exists(data / "app-update.log"));
}

TEST_F(UpdateDownload, ASignedReleaseIsSavedWithItsEventsAndLogged) {
    auto copy = start();
    const std::string bytes = program_of(300000);
    offer("0.9.1", bytes);
    ASSERT_EQ(copy->call("app_update_check"), ok(release_091));
    EXPECT_EQ(copy->call("app_update_download"), ok(release_091));

    // However the pieces arrive (at most 16 KiB each), three events: two 128 KiB apart and the
    // last at the announced total.
    const std::vector<json> events = copy->progress();
    ASSERT_EQ(events.size(), 3U) << json(events).dump();
    // Before the piece that triggered the event the count was still below 131072, and a piece adds
    // at most 16384, so the first event lies below 147456.
    EXPECT_GE(events[0]["downloaded"].get<std::uint64_t>(), 131072U);
    EXPECT_LT(events[0]["downloaded"].get<std::uint64_t>(), 131072U + 16384U);
    // The distance runs from the previous event, not from multiples of 128 KiB. Even with the
    // latest possible marks the second event comes by 294910, before the end at 300000. At most
    // 37856 bytes then remain, so the third event can come from the announced total alone.
    EXPECT_GE(events[1]["downloaded"].get<std::uint64_t>(),
              events[0]["downloaded"].get<std::uint64_t>() + 131072U);
    EXPECT_EQ(events[2], (json{{"version", "0.9.1"}, {"downloaded", 300000}, {"total", 300000}}));
    EXPECT_EQ(events[0]["total"], 300000);

    const std::string file = "zuv-skills_0.9.1_" + std::string(target_arch);
    EXPECT_EQ(testing::read_text(data / "updates" / file), bytes);
    // Comparing the whole folder also shows that no partial file is left beside the program and
    // its record.
    EXPECT_EQ(testing::entries_of(data / "updates"), (std::set<std::string>{file, "pending.json"}));
    EXPECT_EQ(log_messages(),
              (std::vector<std::string>{"0.9.1 is available (running 0.8.3)",
                                        "0.9.1 downloaded and verified (300000 bytes)"}));
    // The manifest was asked for earlier, by the check, so the last request is the one for the
    // program.
    const auto request = site.requests().back();
    EXPECT_EQ(request.header("Accept"), "application/octet-stream");
}

// Without a declared length the total is null and the counter cannot know which piece is the last,
// so the bytes after the second event pass without one.
TEST_F(UpdateDownload, AnUnannouncedLengthGivesNoFinalEvent) {
    auto copy = start();
    offer("0.9.1", program_of(300000), {.declare_length = false});
    ASSERT_TRUE(copy->call("app_update_check").ok);
    EXPECT_EQ(copy->call("app_update_download"), ok(release_091));
    const std::vector<json> events = copy->progress();
    ASSERT_EQ(events.size(), 2U) << json(events).dump();
    for (const json& event : events) {
        EXPECT_EQ(event["total"], nullptr);
        EXPECT_LT(event["downloaded"].get<std::uint64_t>(), 300000U);
    }

    // A small one of that kind sends none at all.
    auto again = start();
    // A different version from the one saved above. The saved 0.9.1 could be answered without a
    // request, and then the empty progress would prove nothing about small downloads.
    offer("0.9.2", program_of(100000), {.declare_length = false});
    ASSERT_TRUE(again->call("app_update_check").ok);
    ASSERT_TRUE(again->call("app_update_download").ok);
    EXPECT_TRUE(again->progress().empty());
}

TEST_F(UpdateDownload, TheSameSavedVersionIsAnsweredWithoutARequestAfterARestart) {
    offer("0.9.1", program_of(5000));
    {
        // The block ends the first copy before the second starts, so the second can know of the
        // download from the disk alone.
        auto first = start();
        ASSERT_TRUE(first->call("app_update_check").ok);
        ASSERT_EQ(first->call("app_update_download"), ok(release_091));
    }
    auto copy = start();
    ASSERT_TRUE(copy->call("app_update_check").ok);
    EXPECT_EQ(copy->call("app_update_download"), ok(release_091));
    // The count covers both runs: the one request is the first copy's.
    EXPECT_EQ(download_requests(), 1U);
    EXPECT_TRUE(copy->progress().empty());
}

TEST_F(UpdateDownload, ASavedDownloadOfAnotherVersionIsReplacedEitherWay) {
    auto copy = start();
    const struct {
        std::string saved;
        std::string offered;
    } cases[] = {{"0.9.0", "0.9.1"}, {"0.9.1", "0.9.0"}};
    for (const auto& each : cases) {
        offer(each.saved, program_of(2000, 's'));
        ASSERT_TRUE(copy->call("app_update_check").ok);
        ASSERT_TRUE(copy->call("app_update_download").ok);
        offer(each.offered, program_of(3000, 'o'));
        ASSERT_TRUE(copy->call("app_update_check").ok);
        const shell::Answer answer = copy->call("app_update_download");
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.value()["version"], each.offered);
        const auto saved = load_pending_update(data / "updates", testing::version("0.8.3"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->version, each.offered);
        // The 3000 letters o can come from the second offer alone; the first saved 2000 letters s.
        EXPECT_EQ(testing::read_text(data / "updates" / saved->file), program_of(3000, 'o'));
        // Two entries are the new program and pending.json, so the replaced program file is gone.
        EXPECT_EQ(testing::entries_of(data / "updates").size(), 2U);
    }
}

TEST_F(UpdateDownload, FailedDownloadsAreAnsweredLoggedAndSaveNothing) {
    const zuv::testing::UpdateSigner other("other-update");
    const struct {
        const char* name;
        // Runs after offer(), so it can override what the site serves or lower the limit of the
        // copy under test.
        std::function<void(testing::RunningCopy&)> arrange;
        std::string text;
        // Whether progress went out before the failure. A 404 or a declared length over the cap
        // stops before the body; the other two cases fail after at least 128 KiB has arrived.
        bool events;
    } cases[] = {
        {"404",
         [this](testing::RunningCopy&) {
             site.force("/app/download/zuv-skills-0.9.1",
                        {.status = 404, .body = "gone", .content_type = "text/plain"});
         },
         "Download request failed with status: 404 Not Found", false},
        {"a declared length over the cap",
         [](testing::RunningCopy& copy) { copy.state->downloadLimit = 200000; },
         "The update is larger than the limit of 200000 bytes.", false},
        {"a longer body than the cap",
         [this](testing::RunningCopy& copy) {
             // With no declared length the cap can only be noticed while reading. The first event
             // comes below 147456 bytes, so it is sent before 200000 is passed.
             copy.state->downloadLimit = 200000;
             site.set_app_download("zuv-skills-0.9.1",
                                   {.bytes = program_of(300000), .declare_length = false});
         },
         "The update is larger than the limit of 200000 bytes.", true},
        {"another key",
         [this, &other](testing::RunningCopy&) {
             // The manifest describes the same bytes but is signed with the other key. The check
             // still succeeds, and the refusal comes once the program has been downloaded.
             site.set_app_release(200,
                                  release_manifest("0.9.1", program_of(300000), other, "0.9.1"));
         },
         "The signature was created with a different key than the one provided", true},
    };
    for (const auto& each : cases) {
        // Each case starts without a saved download or a log; otherwise the last log line could
        // belong to the case before. Neither call minds a path that does not exist.
        std::filesystem::remove_all(data / "updates");
        std::filesystem::remove(data / "app-update.log");
        auto copy = start();
        offer("0.9.1", program_of(300000));
        each.arrange(*copy);
        ASSERT_TRUE(copy->call("app_update_check").ok) << each.name;
        EXPECT_EQ(copy->call("app_update_download"), refused(each.text)) << each.name;
        EXPECT_EQ(log_messages().back(), "download failed: " + each.text) << each.name;
        EXPECT_FALSE(load_pending_update(data / "updates", testing::version("0.8.3"))) << each.name;
        EXPECT_EQ(!copy->progress().empty(), each.events) << each.name;
        // The failure path has to clear the flag as well, not just the successful one.
        EXPECT_FALSE(copy->state->busy.load()) << each.name;
    }
    // After a failure the next call asks again.
    auto copy = start();
    offer("0.9.1", program_of(4000));
    ASSERT_TRUE(copy->call("app_update_check").ok);
    // The site counts requests across all the copies of this test, so the one new request is
    // measured against the count so far.
    const std::size_t before = download_requests();
    EXPECT_EQ(copy->call("app_update_download"), ok(release_091));
    EXPECT_EQ(download_requests(), before + 1);
}

} // namespace
} // namespace zuv::app_update
