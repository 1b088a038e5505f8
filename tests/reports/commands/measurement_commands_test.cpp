// The measurement commands through the program's dispatcher on a fake home and data folder:
// switching on takes the inbox in once and rescans on every call, votes go only to items
// already shared, forgetting depends on the registration, a pending deletion refuses the
// switch, a poisoned lock is named, and a removal queues its uninstall.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "catalog/catalog.hpp"
#include "catalog/live/live_catalog.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_shared.hpp"
#include "reports/worker.hpp"
#include "reports/worker_wake.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A skill of the embedded catalogue that a folder named `folder` is found as.
struct KnownSkill {
    std::string itemId;
    // Starts with "k:" for the skills chosen here, with the folder's name after it.
    std::string key;
    std::string folder;
};

// Each test gets its own home, data folder and app. Tests act by calling commands by name, as the
// program would, and then check the answer's text and what was saved under the two folders.
class MeasurementCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_.setup(setup_options()));
        // The start-up step holds the reports lock while it runs: wait for it to be done.
        ASSERT_TRUE(app_.call("report_setup").ok);
        // The two skills are taken from the catalogue itself, so the tests do not depend on the
        // names it happens to hold.
        const WorkerContext& worker = shared().worker;
        for (const catalog::Item& item : worker.catalog->items) {
            if (item.type != "skill") {
                continue;
            }
            const auto key = measurement::resolve_measurement_key(*worker.keyIndex,
                                                                  *worker.liveCatalog, item.id);
            // Other items have no key, or one that does not name a folder, and could not be
            // planted.
            if (!key || !key->starts_with("k:")) {
                continue;
            }
            // Cuts off the two characters of the prefix: "k:abc" gives the folder "abc".
            const std::string folder = key->substr(2);
            // The way back has to agree as well: a scan sees only the folder's name, and if that
            // led to another key, the events would not carry the one the tests expect.
            if (measurement::lookup_catalogue_key(*worker.keyIndex, "skill", folder) == *key) {
                skills_.push_back({item.id, *key, folder});
            }
            if (skills_.size() == 2) {
                break;
            }
        }
        // The tests use the first two entries without asking again; a fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_EQ(skills_.size(), 2u) << "the embedded catalogue names too few skills";
    }

    // No reports worker: these tests read what the commands alone wrote.
    virtual app::SetupOptions setup_options() const {
        // SetUp calls this and not the constructor, so the version of a derived fixture is the one
        // used.
        return {.home = home_.path(), .data_dir = data_.path(), .reportsWorker = std::nullopt};
    }

    // Throws where an assertion might be expected, because gtest's fatal assertions work only in
    // functions that return void.
    ReportsShared& shared() {
        const auto found = app_.shell().states().get<ReportsShared>();
        if (!found || !found->reports) {
            throw std::logic_error("setup registered no reports state");
        }
        return *found;
    }
    // A state made anew over the same folders, apart from the one the app keeps behind its lock;
    // the tests thereby see what was saved.
    ReportsState state() const { return init_reports_state(home_.path(), data_.path()); }
    measurement::MeasurementState measurement() const {
        return measurement::load_measurement_state(state());
    }
    // The folder's place decides the agent: .claude/skills counts for claude and .agents/skills
    // for codex.
    void plant_skill(const fs::path& skills_folder, const KnownSkill& skill) const {
        testing::write_file(home_ / skills_folder / skill.folder / "SKILL.md",
                            "---\nname: x\n---\n");
    }
    // Puts a finished report where an agent would leave it, without any command being told.
    void report_line(const std::string& file) const {
        testing::write_file(reports_inbox_dir(home_.path()) / file,
                            R"({"agent":"codex","outcome":"completed"})"
                            "\n");
    }
    // Pass false to switch off; the answer is returned unchecked, as some tests expect a refusal.
    shell::Answer switch_on(bool enabled = true) {
        return app_.call("set_measurement_enabled", {{"enabled", enabled}});
    }
    // The queued events as (type, key, agent, via).
    std::vector<std::vector<std::string>> events() const {
        // Shows only the first skill of each event. A missing field throws and so fails the test
        // instead of passing unseen.
        std::vector<std::vector<std::string>> shown;
        for (const json& event : measurement().queue) {
            const json& skill = event.at("skills").at(0);
            shown.push_back(
                {event.at("type"), skill.at("id"), event.at("agent"), skill.at("installed_via")});
        }
        return shown;
    }

    // Members are destroyed in reverse order, so the app goes before the folders it works in, and
    // the environment goes last. Keep this order when adding members.
    const testing::DefaultAgentEnvironment environment_;
    const testing::TempDir home_;
    const testing::TempDir data_;
    app::HeadlessApp app_;
    std::vector<KnownSkill> skills_;
};

// Answers are compared as text, so the order of the fields matters too.
constexpr const char* status_on = R"({"enabled":true,"deletionPending":false,"registered":false})";
constexpr const char* status_off =
    R"({"enabled":false,"deletionPending":false,"registered":false})";

TEST_F(MeasurementCommands, SwitchingOnTwiceTakesTheInboxInOnceAndRescansEachTime) {
    EXPECT_EQ(app_.call("get_measurement_status").text, status_off);
    // Asking for the status must not create the file; nothing is saved until the user has chosen.
    EXPECT_FALSE(fs::exists(data_ / "reports" / "measurement.json"));
    report_line("codex-1.jsonl");
    plant_skill(".claude/skills", skills_[0]);

    shell::Answer answer = switch_on();
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, status_on);
    // The report written while sharing was off is taken in, unshared.
    EXPECT_EQ(read_outbox(state()).size(), 1u);
    // The planted folder has no record in the app's store, so the install is marked "elle";
    // compare the removal test below, where a record exists.
    EXPECT_EQ(events(), (std::vector<std::vector<std::string>>{
                            {"install", skills_[0].key, "claude", "elle"}}));

    // This report comes while sharing is already on. The outbox stays at one entry below, since
    // only the change from off to on takes the inbox in.
    report_line("codex-2.jsonl");
    plant_skill(".agents/skills", skills_[1]);
    answer = switch_on();
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, status_on);
    EXPECT_EQ(read_outbox(state()).size(), 1u);
    // The rescan adds the new skill alone; the first is already known and is not queued a second
    // time.
    EXPECT_EQ(events(), (std::vector<std::vector<std::string>>{
                            {"install", skills_[0].key, "claude", "elle"},
                            {"install", skills_[1].key, "codex", "elle"}}));
    EXPECT_EQ(app_.call("get_measurement_status").text, status_on);

    // Off keeps the queue and rescans nothing.
    fs::remove_all(home_ / ".claude/skills" / skills_[0].folder);
    // The first skill's folder is gone by now, so a rescan here would queue an uninstall and make
    // the queue three long.
    answer = switch_on(false);
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, status_off);
    EXPECT_EQ(measurement().queue.size(), 2u);
}

TEST_F(MeasurementCommands, VotesGoOnlyToItemsAlreadyShared) {
    shell::Answer answer =
        app_.call("measurement_feedback", {{"itemId", skills_[0].itemId}, {"useful", true}});
    ASSERT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), "Measurement sharing is off.");

    ASSERT_TRUE(switch_on().ok);
    // Sharing is on but no skill is planted yet. The null agent is accepted as if it had been left
    // out, so the refusal is about the missing install.
    answer = app_.call("measurement_feedback",
                       {{"itemId", skills_[0].itemId}, {"useful", true}, {"agentId", nullptr}});
    ASSERT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), "No shared install or use was found for this skill.");

    // Installed by hand after sharing was switched on: the vote's own rescan finds it.
    plant_skill(".agents/skills", skills_[0]);
    struct Vote {
        json args;
        std::string agent;
        bool useful;
    };
    // The skill is installed for codex only. A known agent is taken in lower case even so,
    // "Claude" as claude; an unknown or absent one falls back to codex, where the install was
    // found. The last case names the skill by its key instead of its item id.
    const Vote votes[] = {
        {{{"itemId", skills_[0].itemId}, {"useful", true}, {"agentId", "Claude"}}, "claude", true},
        {{{"itemId", skills_[0].itemId}, {"useful", false}, {"agentId", "no-such-agent"}},
         "codex",
         false},
        {{{"itemId", skills_[0].key}, {"useful", true}}, "codex", true},
    };
    for (const Vote& vote : votes) {
        answer = app_.call("measurement_feedback", vote.args);
        ASSERT_TRUE(answer.ok) << vote.args << answer.text;
        EXPECT_EQ(answer.text, "null");
        // Events are added at the end, so the last one belongs to the vote just cast.
        const json last = measurement().queue.back();
        EXPECT_EQ(last.at("type"), "feedback") << vote.args;
        EXPECT_EQ(last.at("agent"), vote.agent) << vote.args;
        EXPECT_EQ(last.at("useful"), vote.useful) << vote.args;
        EXPECT_EQ(last.at("skills").at(0).at("id"), skills_[0].key) << vote.args;
    }
    // The install before the three votes.
    EXPECT_EQ(measurement().queue.size(), 4u);
}

TEST_F(MeasurementCommands, APendingDeletionRefusesTheSwitch) {
    // The file is written by hand, as a deletion still open from an earlier run would leave it.
    testing::write_file(data_ / "reports" / "measurement.json", R"({"deletion_pending": true})");
    const shell::Answer answer = switch_on();
    ASSERT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), "Wait for the measurement deletion to finish.");
    // The refusal changes nothing: the deletion is still to be done and sharing stays off.
    EXPECT_TRUE(measurement().deletion_pending);
    EXPECT_FALSE(measurement().enabled);
}

TEST_F(MeasurementCommands, TheCommandsWakeTheWorkerOnlyWhenTheySucceed) {
    WorkerWake& wake = *shared().wake;
    // Reads whether a wake-up is pending and then uses it up with a wait of no length, so that the
    // next call tells only of commands made after this one.
    const auto taken = [&wake] {
        const bool pending = wake.pending();
        wake.wait_for(std::chrono::milliseconds(0));
        return pending;
    };
    ASSERT_TRUE(switch_on().ok);
    EXPECT_TRUE(taken());
    plant_skill(".claude/skills", skills_[0]);
    // Two successful commands follow without a look in between. Their wake-ups merge into one,
    // which is why a single take clears them and the failed vote below leaves none.
    ASSERT_TRUE(switch_on().ok);
    ASSERT_TRUE(
        app_.call("measurement_feedback", {{"itemId", skills_[0].itemId}, {"useful", true}}).ok);
    EXPECT_TRUE(taken());
    ASSERT_FALSE(app_.call("measurement_feedback", {{"itemId", "nowhere"}, {"useful", true}}).ok);
    EXPECT_FALSE(taken());

    // The file's presence alone counts as registered here, whatever it holds, so forgetting leaves
    // a deletion to be done and has work for the worker.
    testing::write_file(data_ / "reports" / "install.bin", "sealed");
    ASSERT_TRUE(app_.call("measurement_forget").ok);
    EXPECT_TRUE(taken());
    ASSERT_FALSE(switch_on().ok); // refused while the deletion is pending
    EXPECT_FALSE(taken());
}

TEST_F(MeasurementCommands, ForgettingLeavesADeletionPendingOnlyWhenRegistered) {
    struct Case {
        bool registered;
        const char* status;
    };
    // The order matters, as both cases run on the same folders: the registered one leaves a
    // deletion pending, which would refuse the switch in any case after it.
    const Case cases[] = {
        {false, R"({"enabled":false,"deletionPending":false,"registered":false})"},
        {true, R"({"enabled":false,"deletionPending":true,"registered":true})"},
    };
    for (const Case& c : cases) {
        if (c.registered) {
            testing::write_file(data_ / "reports" / "install.bin", "sealed");
        }
        // Forgetting empties the inventory, so in the second round the same folder is found as new
        // again.
        plant_skill(".claude/skills", skills_[0]);
        ASSERT_TRUE(switch_on().ok);
        // Upload is switched on first, so that finding it off afterwards shows that forgetting
        // reset it.
        ASSERT_TRUE(save_report_settings(
            state(), ReportSettings{.upload = true, .collect = std::nullopt, .off_agents = {}}));
        testing::write_file(data_ / "reports" / "measurement-projects.json", R"(["/p"])");

        const shell::Answer answer = app_.call("measurement_forget");
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.text, c.status);
        const measurement::MeasurementState after = measurement();
        EXPECT_TRUE(after.inventory.empty());
        EXPECT_TRUE(after.queue.empty());
        EXPECT_FALSE(load_report_settings(state()).upload);
        EXPECT_FALSE(fs::exists(data_ / "reports" / "measurement-projects.json"));
        // The status asked for afterwards has to match the command's own answer, which shows that
        // the answer was saved and not just returned.
        EXPECT_EQ(app_.call("get_measurement_status").text, c.status);
    }
}

TEST_F(MeasurementCommands, APoisonedLockIsNamedByEveryCommand) {
    try {
        // The guard is released while the exception unwinds the block, and that is what marks the
        // lock as poisoned; an ordinary release would not.
        auto held = shared().reports->lock();
        throw std::runtime_error("a holder fails");
    } catch (const std::runtime_error&) {
    }
    // The vote names an item that does not exist, yet the answer is about the lock: access to the
    // reports is settled before the arguments are looked at.
    for (const auto& [command, args] :
         {std::pair<std::string, json>{"get_measurement_status", json::object()},
          {"set_measurement_enabled", {{"enabled", true}}},
          {"measurement_feedback", {{"itemId", "x"}, {"useful", true}}},
          {"measurement_forget", json::object()}}) {
        const shell::Answer answer = app_.call(command, args);
        ASSERT_FALSE(answer.ok) << command;
        EXPECT_EQ(answer.value(), "Could not access reports.") << command;
    }
}

TEST_F(MeasurementCommands, ARemovalQueuesTheUninstallOfTheRemovedSkill) {
    const fs::path folder = home_ / ".claude/skills" / skills_[0].folder;
    plant_skill(".claude/skills", skills_[0]);
    // Taken from the planted files, so the record below describes the folder as it really is.
    const auto hash = installer::skill_fingerprint(folder, {home_.path(), data_.path()});
    ASSERT_TRUE(hash) << hash.error();
    auto workspace = storage::load_store(home_.path(), data_.path(), nullptr);
    ASSERT_TRUE(workspace) << workspace.error();
    // This record is what makes the skill one the app installed: its agent and path point to the
    // planted folder.
    workspace->store.installed.push_back(
        storage::Installed{.id = "6f1d2c3b-4a5e-4f60-8a7b-9c0d1e2f3a4b",
                           .itemId = skills_[0].itemId,
                           .agentId = "claude",
                           .name = skills_[0].folder,
                           .type = "skill",
                           .at = "2026-01-01T00:00:00Z",
                           .path = folder.string(),
                           .hash = *hash});
    ASSERT_TRUE(storage::save_store(*workspace));
    ASSERT_TRUE(switch_on().ok);
    ASSERT_TRUE(app_.call("overview").ok);
    // The same kind of folder as in the first test, but with a record in the store, so it is
    // marked "uygulama".
    EXPECT_EQ(events(), (std::vector<std::vector<std::string>>{
                            {"install", skills_[0].key, "claude", "uygulama"}}));

    // The id is that of the install record, not of the catalogue item.
    const shell::Answer answer =
        app_.call("remove_item", {{"id", "6f1d2c3b-4a5e-4f60-8a7b-9c0d1e2f3a4b"}});
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_FALSE(fs::exists(folder));
    // No measurement command was called since the removal, so the removal itself queued the
    // uninstall. It keeps the mark of its install.
    EXPECT_EQ(events(), (std::vector<std::vector<std::string>>{
                            {"install", skills_[0].key, "claude", "uygulama"},
                            {"uninstall", skills_[0].key, "claude", "uygulama"}}));
}

// The same commands with the reports worker running against the fake site. Its period is far
// longer than a test, so every cycle after the first is one that a command's wake-up started.
class MeasurementWithWorker : public MeasurementCommands {
protected:
    void SetUp() override {
        MeasurementCommands::SetUp();
        // The worker runs one cycle on starting. Waiting for it makes the count begin at 1, so a
        // test can tell the cycle its command caused from the first.
        wait_for_cycles(1);
    }
    void TearDown() override {
        // The next cycle ends the thread, before the folders and the site go.
        std::size_t before = 0;
        {
            // The flag and the count are handled under one lock, so the next cycle to be counted
            // is sure to see the flag and end the worker.
            std::lock_guard lock(cycles_->mutex);
            cycles_->stopping = true;
            before = cycles_->count;
        }
        // Without the wake-up the worker would sleep out its period of an hour and the wait below
        // would hang.
        shared().wake->signal();
        wait_for_cycles(before + 1);
    }
    // Runs from the base SetUp, when the members of this class already exist, so the site and the
    // counter can be used here.
    app::SetupOptions setup_options() const override {
        app::SetupOptions options = MeasurementCommands::setup_options();
        options.peers.site = site_.origin();
        options.reportsWorker = WorkerOptions{
            .period = std::chrono::hours(1),
            .nowMs = {},
            .site = {},
            .keys = keys_,
            .afterCycle =
                [cycles = cycles_](WorkerCycle) {
                    // Runs on the worker's thread, hence the lock. Returning false ends the
                    // worker. The counter is held through a shared pointer, so it outlives the
                    // fixture if the callback does.
                    std::lock_guard lock(cycles->mutex);
                    ++cycles->count;
                    cycles->changed.notify_all();
                    return !cycles->stopping;
                },
        };
        return options;
    }
    // Waits for at least this many cycles in all, not for new ones, so a cycle that ended before
    // the call is not missed. There is no time limit.
    void wait_for_cycles(std::size_t count) const {
        std::unique_lock lock(cycles_->mutex);
        cycles_->changed.wait(lock, [&] { return cycles_->count >= count; });
    }

    struct Cycles {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t count = 0;
        bool stopping = false;
    };
    zuv::testing::FakeSite site_;
    const testing::TempDir config_;
    // A key file in a separate folder, shared with the worker, keeps the test away from the user's
    // real keys.
    std::shared_ptr<platform::KeyFileStore> keys_ =
        std::make_shared<platform::KeyFileStore>(config_.path());
    std::shared_ptr<Cycles> cycles_ = std::make_shared<Cycles>();
};

TEST_F(MeasurementWithWorker, SwitchingOnSendsTheInstallsSignedAndForgettingDeletesThem) {
    plant_skill(".claude/skills", skills_[0]);
    ASSERT_TRUE(switch_on().ok);
    // The first cycle was the start; the second is the one the switch woke, and it both registers
    // and sends.
    wait_for_cycles(2);
    const auto installs = site_.measurement_installs();
    ASSERT_EQ(installs.size(), 1u);
    const auto batches = site_.measurement_batches();
    ASSERT_EQ(batches.size(), 1u);
    // The batch has to carry the id under which the install was registered just before.
    EXPECT_EQ(batches[0].install, installs[0].install);
    // The site keeps the events as the text it received, so they are parsed here.
    const json events = json::parse(batches[0].events);
    ASSERT_EQ(events.size(), 1u) << events;
    EXPECT_EQ(events[0].at("type"), "install");
    EXPECT_EQ(events[0].at("skills").at(0).at("id"), skills_[0].key);
    // What has been sent leaves the queue, so a later cycle does not send it again.
    EXPECT_TRUE(measurement().queue.empty());
    EXPECT_EQ(app_.call("get_measurement_status").text,
              R"({"enabled":true,"deletionPending":false,"registered":true})");

    // The command only notes the deletion and answers at once; the request to the site is left to
    // the cycle it wakes.
    const shell::Answer forgotten = app_.call("measurement_forget");
    ASSERT_TRUE(forgotten.ok) << forgotten.text;
    EXPECT_EQ(forgotten.text, R"({"enabled":false,"deletionPending":true,"registered":true})");
    wait_for_cycles(3);
    EXPECT_EQ(site_.count_of("/api/olcum/sil"), 1u);
    EXPECT_EQ(site_.measurement_deletions(), std::vector<std::string>{installs[0].install});
    EXPECT_TRUE(site_.measurement_batches().empty());
    // The identity may go only after the site has confirmed, since the deletion request is made in
    // its name.
    EXPECT_FALSE(fs::exists(data_ / "reports" / std::string(install_bin_file)));
    EXPECT_FALSE(fs::exists(data_ / "reports" / std::string(install_json_file)));
    // With the identity gone the status is neither pending nor registered, the same as before
    // sharing was ever switched on.
    EXPECT_EQ(app_.call("get_measurement_status").text, status_off);
}

} // namespace
} // namespace zuv::reports
