/*
 * Runs check_app_update against a fake site and examines everything a check may touch: the
 * returned result, the offer remembered in the state, the stamp in the update record, the updates
 * folder, the log and the busy flag. A test usually starts a state on a temporary data folder,
 * sets the site's reply, runs the check and then compares. States started in one test share that
 * folder, so what one check saves to disk is seen by the next state, while the remembered offer
 * belongs to a single state.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/build_target.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_check.hpp"
#include "app_update/update_status.hpp"
#include "app_update/update_test_support.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app_update {
namespace {

namespace fs = std::filesystem;
using testing::entries_of;
using testing::read_text;
using testing::write_text;

using CheckResult = std::expected<std::optional<Release>, std::string>;

CheckResult offers(Release release) {
    return CheckResult(std::optional<Release>(std::move(release)));
}
// Nothing to offer is still a success: the expected holds a value, and that value is an empty
// optional. ASSERT_TRUE on a check result therefore passes here too and does not prove that a
// release was offered.
CheckResult no_offer() {
    return CheckResult(std::optional<Release>());
}
// The unexpect tag selects the error side of the result.
CheckResult check_fails(std::string text) {
    return CheckResult(std::unexpect, std::move(text));
}

const std::string generic_key = std::string("linux-") + target_arch;
// The more specific of the two platform keys. On x86_64, for example, the generic key would be
// "linux-x86_64" and this one "linux-x86_64-user-binary".
const std::string kind_key = generic_key + "-user-binary";

// Fills only the generic platform entry, so checks using this manifest as it stands depend on the
// fallback from the specific key.
nlohmann::json manifest(const std::string& version) {
    return {{"version", version},
            {"platforms",
             {{generic_key, {{"url", "https://downloads.example/zuv"}, {"signature", "sig"}}}}}};
}

class UpdateCheck : public ::testing::Test {
protected:
    // Loads the state from the data folder afresh, so a second call in the same test picks up the
    // record that an earlier check saved there.
    std::shared_ptr<AppUpdateState> start(const std::string& endpoint) {
        UpdateCopy copy = testing::installed_copy(install_root / "bin");
        copy.manifestEndpoints = {endpoint};
        return load_update_state(data.path(), testing::version("0.8.3"), copy);
    }
    std::shared_ptr<AppUpdateState> start() { return start(site.origin() + "/app/latest.json"); }

    // Copies the offer out and gives up the lock on return, so a test can call this between checks
    // without holding the slot. In **slot the first star unwraps the result of locking and the
    // second reaches the guarded value.
    std::optional<UpdateHandle> remembered(AppUpdateState& state) {
        auto slot = state.lastChecked.lock();
        EXPECT_TRUE(slot);
        return slot ? **slot : std::nullopt;
    }

    std::string log() const { return read_text(data / "app-update.log"); }

    // A saved download of 0.9.0 in place.
    void save_download() {
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(save_downloaded_update(
            data.path(), UpdateHandle{.version = "0.9.0", .manifest = manifest("0.9.0")}, "x"));
    }

    zuv::testing::FakeSite site;
    zuv::testing::TempDir data;
    zuv::testing::TempDir install_root;
};

// The endpoint is a working one, so the package kind alone causes the refusal. It comes before any
// request, and it neither stamps the record nor leaves the busy flag set.
TEST_F(UpdateCheck, ACopyThatDoesNotUpdateItselfIsRefusedWithoutAsking) {
    const auto state =
        load_update_state(data.path(), testing::version("0.8.3"),
                          {.kind = config::PackageKind::none,
                           .programFile = std::nullopt,
                           .manifestEndpoints = {site.origin() + "/app/latest.json"}});
    EXPECT_EQ(check_app_update(*state), check_fails("Updates are off (not-installed)."));
    EXPECT_EQ(snapshot_update_record(*state).lastChecked, std::nullopt);
    EXPECT_TRUE(site.app_release_targets().empty());
    EXPECT_FALSE(state->busy.load());
}

// The first check is held open by a delayed reply, so that the second one surely meets it still
// running.
TEST_F(UpdateCheck, ASecondCheckIsRefusedWhileTheFirstWaitsAndAThirdRunsAfter) {
    const auto state = start();
    site.force("/app/latest.json", {.status = 204,
                                    .body = {},
                                    .headers = {},
                                    .content_type = "application/json",
                                    .delay = std::chrono::seconds(15)});
    // Written by the other thread and read only after join, so it needs no lock.
    CheckResult first;
    std::thread waiting([&] { first = check_app_update(*state); });
    // Waits until the site has seen the first request, which proves that the check is under way.
    // The loop gives up after 500 steps of 10 ms, about 5 seconds, well within the 15-second delay
    // of the reply.
    for (int i = 0; i < 500 && site.app_release_targets().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(site.app_release_targets().size(), 1U);
    EXPECT_EQ(check_app_update(*state), check_fails("An update check is already running."));
    // Ends the delay early, so the join does not have to sit out the full 15 seconds.
    site.release_delays();
    waiting.join();
    EXPECT_EQ(first, no_offer());
    site.set_app_release(200, manifest("0.9.0"));
    EXPECT_EQ(check_app_update(*state), offers(Release{.version = "0.9.0"}));
    // Two requests for three calls: the refused check never reached the site, and the log shows
    // that it was not recorded as a failure either.
    EXPECT_EQ(site.app_release_targets().size(), 2U);
    EXPECT_EQ(log().find("failed"), std::string::npos) << log();
}

// Begins with an offer and a saved download in place, so that there is something for the 204 reply
// to clear.
TEST_F(UpdateCheck, NoContentStampsTheCheckEmptiesTheFolderAndForgetsTheOffer) {
    const auto state = start();
    site.set_app_release(200, manifest("0.9.0"));
    ASSERT_TRUE(check_app_update(*state));
    ASSERT_TRUE(remembered(*state));
    save_download();

    site.set_app_release(204);
    // Taken before the check, which makes it a lower bound for the new stamp; the stamp is then
    // compared with the one written to app-update.json.
    const std::uint64_t before = now_in_milliseconds();
    EXPECT_EQ(check_app_update(*state), no_offer());
    const auto checked = snapshot_update_record(*state).lastChecked;
    ASSERT_TRUE(checked);
    EXPECT_GE(*checked, before);
    EXPECT_EQ(parse_update_record(read_text(data / "app-update.json"))->lastChecked, checked);
    EXPECT_EQ(entries_of(data / "updates"), (std::set<std::string>{}));
    EXPECT_EQ(remembered(*state), std::nullopt);
}

// Covers an equal version, the same with a prefix, a pre-release of the running version, which
// ranks below it, and an older one. The manifest has no platforms, so the version must be compared
// before an installer is looked for.
TEST_F(UpdateCheck, AReleaseNotNewerIsNoUpdateAndDropsTheSavedDownload) {
    const auto state = start();
    for (const char* version : {"0.8.3", "v0.8.3", "0.8.3-rc.1", "0.8.2"}) {
        // Needed in each round, because the check before it emptied the folder.
        save_download();
        site.set_app_release(200, nlohmann::json{{"version", version}}); // no platform needed
        EXPECT_EQ(check_app_update(*state), no_offer()) << version;
        EXPECT_EQ(entries_of(data / "updates"), (std::set<std::string>{})) << version;
    }
}

struct OfferCase {
    std::string name;
    nlohmann::json extra; // members added to the manifest
    Release release;
};

// Every row offers "v0.9.0" and expects "0.9.0". In the long notes the leading newline is trimmed
// first, then 2000 of the 2500 letters are kept. A pub_date that is not a string is dropped
// without failing the check, and a string is passed on with its time zone untouched.
TEST_F(UpdateCheck, TheOfferCarriesTheNormalisedVersionCleanedNotesAndTheDateAsWritten) {
    const std::vector<OfferCase> cases = {
        {"plain", nlohmann::json::object(), Release{.version = "0.9.0"}},
        {"blank notes", {{"notes", " \n\t "}}, Release{.version = "0.9.0"}},
        {"long notes",
         {{"notes", "\n" + std::string(2500, 'n')}},
         Release{.version = "0.9.0", .notes = std::string(2000, 'n')}},
        {"date null", {{"pub_date", nullptr}}, Release{.version = "0.9.0"}},
        {"date a number", {{"pub_date", 20261201}}, Release{.version = "0.9.0"}},
        {"date as written",
         {{"pub_date", "2026-12-01T10:00:00+03:00"}},
         Release{.version = "0.9.0", .date = "2026-12-01T10:00:00+03:00"}},
    };
    const auto state = start();
    for (const OfferCase& c : cases) {
        nlohmann::json document = manifest("v0.9.0");
        document.update(c.extra);
        site.set_app_release(200, document);
        EXPECT_EQ(check_app_update(*state), offers(c.release)) << c.name;
    }
    // Searches for a part of the log, because each line starts with its time and every row adds a
    // line.
    EXPECT_NE(log().find(" 0.9.0 is available (running 0.8.3)\n"), std::string::npos) << log();
}

// The manifest holds the generic, the specific and a foreign entry at once, so the address
// remembered shows which one was chosen.
TEST_F(UpdateCheck, TheInstallerOfThisPackageKindWinsOverTheGenericEntry) {
    const auto state = start();
    nlohmann::json document = manifest("0.9.0");
    document["platforms"][kind_key] = {{"url", "https://downloads.example/kind"},
                                       {"signature", "kind-sig"}};
    document["platforms"]["windows-x86_64"] = {{"url", "https://downloads.example/win"},
                                               {"signature", "win-sig"}};
    site.set_app_release(200, document);
    ASSERT_TRUE(check_app_update(*state));
    const auto handle = remembered(*state);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->url, "https://downloads.example/kind");
    EXPECT_EQ(handle->signature, "kind-sig");
    // The whole document is remembered, including the entries for other platforms.
    EXPECT_EQ(handle->manifest, document);
    EXPECT_EQ(handle->timeout, std::chrono::milliseconds(20000));

    // Without platforms, the top-level address serves.
    site.set_app_release(200, nlohmann::json{{"version", "0.9.1"},
                                             {"url", "https://downloads.example/top"},
                                             {"signature", "top-sig"}});
    ASSERT_TRUE(check_app_update(*state));
    EXPECT_EQ(remembered(*state)->url, "https://downloads.example/top");
}

TEST_F(UpdateCheck, TwoOffersInARowKeepTheSecond) {
    const auto state = start();
    site.set_app_release(200, manifest("0.9.0"));
    ASSERT_TRUE(check_app_update(*state));
    site.set_app_release(200, manifest("0.9.1"));
    ASSERT_TRUE(check_app_update(*state));
    EXPECT_EQ(remembered(*state)->version, "0.9.1");
}

// One reply from the site and the exact error text it must lead to; a row without a manifest tests
// the status alone.
struct FailureCase {
    std::string name;
    int status;
    std::optional<nlohmann::json> manifest;
    std::string error;
};

// All rows share one data folder, so a stamp wrongly saved by one row would also show up in the
// next.
TEST_F(UpdateCheck, AFailedCheckLogsOneLineAndChangesNothing) {
    const std::vector<FailureCase> cases = {
        {"no entry for this platform", 200,
         nlohmann::json{{"version", "0.9.0"},
                        {"platforms", {{"windows-x86_64", {{"url", "u"}, {"signature", "s"}}}}}},
         "None of the fallback platforms `" + kind_key + "` or `" + generic_key +
             "` were found in the response `platforms` object"},
        {"no url", 200, nlohmann::json{{"version", "0.9.0"}, {"signature", "s"}},
         "the `url` field was not set on the updater response"},
        {"no signature", 200, nlohmann::json{{"version", "0.9.0"}, {"url", "u"}},
         "the `signature` field was not set on the updater response"},
        {"not found", 404, std::nullopt, "Could not fetch a valid release JSON from the remote"},
    };
    for (const FailureCase& c : cases) {
        const auto state = start();
        save_download();
        site.set_app_release(c.status, c.manifest);
        // Removes what earlier rows logged, so that the comparison below also proves that exactly
        // one line was written.
        fs::remove(data / "app-update.log");
        EXPECT_EQ(check_app_update(*state), check_fails(c.error)) << c.name;
        // Skips the 20 characters of the time; the message starts with the space after it.
        EXPECT_EQ(log().substr(20), " check failed: " + c.error + "\n") << c.name;
        EXPECT_EQ(snapshot_update_record(*state).lastChecked, std::nullopt) << c.name;
        EXPECT_EQ(remembered(*state), std::nullopt) << c.name;
        // The two entries are the installer and pending.json, so a failed check leaves the saved
        // download alone.
        EXPECT_EQ(entries_of(data / "updates").size(), 2U) << c.name;
        EXPECT_FALSE(state->busy.load()) << c.name;
    }
}

TEST_F(UpdateCheck, ANetworkFailureLogsOneLineAndKeepsTheEarlierOffer) {
    const auto state = start();
    site.set_app_release(200, manifest("0.9.0"));
    ASSERT_TRUE(check_app_update(*state));
    const auto checked = snapshot_update_record(*state).lastChecked;

    std::optional<std::string> closed;
    {
        // The site lives only inside this block. Its address is copied out, and once the block
        // ends nothing is meant to answer there.
        zuv::testing::FakeSite gone;
        closed = gone.origin() + "/app/latest.json";
    }
    const auto unreachable = start(*closed);
    // The same data folder, with the offer of the first check remembered.
    {
        // A newly loaded state has no offer, so the first state's offer is put in by hand. The
        // block drops the lock before the check runs and before remembered() locks the slot again.
        auto slot = unreachable->lastChecked.lock();
        ASSERT_TRUE(slot);
        **slot = remembered(*state);
    }
    fs::remove(data / "app-update.log");
    const auto result = check_app_update(*unreachable);
    ASSERT_FALSE(result);
    // The wording of a network error is not fixed here; the log only has to carry the same text as
    // the returned error.
    EXPECT_EQ(log().substr(20), " check failed: " + result.error() + "\n");
    EXPECT_EQ(snapshot_update_record(*unreachable).lastChecked, checked);
    EXPECT_EQ(remembered(*unreachable)->version, "0.9.0");
}

// Placeholders are filled in both spellings: in plain braces and percent-encoded, where %7B and
// %7D stand for the braces. The encoded run in e thus becomes "linux-", the architecture, and
// "-user-binary-0.8.3".
TEST_F(UpdateCheck, ThePlaceholdersAreFilledInTheQueryAsked) {
    const auto state =
        start(site.origin() + "/app/latest.json?t={{target}}&a={{arch}}&k={{bundle_type}}"
                              "&v={{current_version}}&e=%7B%7Btarget%7D%7D-%7B%7Barch%7D%7D-"
                              "%7B%7Bbundle_type%7D%7D-%7B%7Bcurrent_version%7D%7D");
    ASSERT_TRUE(check_app_update(*state));
    const std::string arch = target_arch;
    EXPECT_EQ(site.app_release_targets(),
              std::vector<std::string>{"/app/latest.json?t=linux&a=" + arch +
                                       "&k=user-binary&v=0.8.3&e=linux-" + arch +
                                       "-user-binary-0.8.3"});
    const auto asked = site.requests().back();
    EXPECT_EQ(asked.header("Accept"), "application/json");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the version after the slash open.
    EXPECT_EQ(asked.header("User-Agent")->rfind("zuvskills-desktop/", 0), 0U);
}

// Plain http to a host that is not loopback fails the check with a fixed text, which is logged
// like any other failure.
TEST_F(UpdateCheck, AnEndpointInTheClearOutsideLoopbackIsRefused) {
    const auto state = start("http://updates.example/app/latest.json");
    const std::string text =
        "The configured updater endpoint must use a secure protocol like `https`.";
    EXPECT_EQ(check_app_update(*state), check_fails(text));
    EXPECT_EQ(log().substr(20), " check failed: " + text + "\n");
}

} // namespace
} // namespace zuv::app_update
