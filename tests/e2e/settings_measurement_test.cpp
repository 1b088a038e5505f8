// Tool usage measurement in the real program, signed in against the fake site with a skill
// installed in Claude Code: switching measurement on in Settings › Reports registers this
// installation and sends its installs in a signed batch; a vote in the installed table reaches
// the site as a feedback event; "Delete data" asks first, then the site forgets the installation
// and the delete row goes. Pictures of the block, the dialog and the vote, in both themes, go to
// ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "page_waits.hpp"
#include "program_fixture.hpp"
#include "support/child_process.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* measurement_block = "document.querySelector('[data-measurement]')";
constexpr const char* measurement_switch =
    "document.querySelector('[aria-labelledby=\"measurement-switch-label\"]')";
constexpr const char* delete_row =
    "[...document.querySelectorAll('[data-measurement] .st-row')].find((row) => "
    "row.textContent.includes('Delete this installation’s data'))";
constexpr const char* delete_dialog =
    "document.querySelector('dialog.ag-measurement-dialog[open]')";

std::string block_text(WebDriverSession& page) {
    const json text =
        page.execute(std::string("return ") + measurement_block + "?.innerText ?? null;");
    return text.is_string() ? text.get<std::string>() : "(no measurement block)";
}

// Every event of the batches the site took, oldest first.
json site_events(const FakeSite& site) {
    json events = json::array();
    for (const MeasurementBatch& batch : site.measurement_batches()) {
        for (const json& event : json::parse(batch.events)) {
            events.push_back(event);
        }
    }
    return events;
}

bool has_event_of_type(const FakeSite& site, const std::string& type) {
    for (const json& event : site_events(site)) {
        if (event.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

// Pictures in both themes with `element` (a script expression) in the middle of the view; the
// light theme stays on.
void pictures_of(WebDriverSession& page, const std::string& element, const std::string& name) {
    if (!pictures_wanted()) {
        return;
    }
    page.execute(element + ".scrollIntoView({block: 'center', behavior: 'instant'});");
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
}

// A catalogue skill whose name no other item shares, so that measurement has a key for it.
constexpr const char* pdf_item_id =
    "skill:composiohq/awesome-claude-skills:composio-skills/api2pdf-automation/SKILL.md";
constexpr const char* pdf_name = "api2pdf-automation";

// The store of a machine where that skill was installed into Claude Code.
json seeded_store(const std::filesystem::path& skill_folder) {
    const std::string at = "2026-12-02T10:00:00Z";
    return {{"installed", json::array({{{"id", "rec-pdf"},
                                        {"itemId", pdf_item_id},
                                        {"agentId", "claude"},
                                        {"name", pdf_name},
                                        {"type", "skill"},
                                        {"at", at},
                                        {"path", skill_folder.string()}}})},
            {"history", json::array({{{"id", "act-pdf"},
                                      {"name", pdf_name},
                                      {"agentId", "claude"},
                                      {"action", "install"},
                                      {"at", at}}})},
            {"favorites", json::array()}};
}

TEST(SettingsMeasurement, SwitchingOnVotingAndDeletingEachReachTheSite) {
    FakeSite site;
    ProgramFolders folders;
    const std::filesystem::path skill_folder = folders.home() / ".claude/skills" / pdf_name;
    std::filesystem::create_directories(skill_folder);
    write_file(skill_folder / "SKILL.md", std::string("---\nname: ") + pdf_name + "\n---\n");
    std::filesystem::create_directories(folders.data_dir());
    write_file(folders.data_dir() / "state.json", seeded_store(skill_folder).dump(2));
    // A task Claude Code finished with the skill, waiting in the reports inbox.
    const std::filesystem::path inbox = folders.home() / ".zuv/reports/inbox";
    std::filesystem::create_directories(inbox);
    write_file(
        inbox / "claude-20261219.jsonl",
        json{{"agent", "claude"}, {"outcome", "completed"}, {"rating", 5}, {"skills", {pdf_name}}}
                .dump() +
            "\n");
    WebDriverSession page(
        built_program("zuv-skills"),
        with_page_waits(site_environment(folders, site.origin()), measurement_poll_waits),
        folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    const std::string record_id = "rec-pdf";

    // Measurement on: the site registers this installation and takes its installs.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "reports"));
    ASSERT_TRUE(page_says(page, std::string(measurement_switch) + "?.disabled === false", 15s))
        << block_text(page);
    EXPECT_EQ(page.execute(std::string("return ") + measurement_switch +
                           ".getAttribute('aria-checked');"),
              "false");
    // Never registered and off: nothing to delete.
    EXPECT_EQ(page.execute(std::string("return Boolean(") + delete_row + ");"), false)
        << block_text(page);
    page.execute(std::string(measurement_switch) + ".click();");
    ASSERT_TRUE(page_says(page, std::string(measurement_switch) +
                                    ".getAttribute('aria-checked') === 'true'"))
        << block_text(page);
    ASSERT_TRUE(eventually([&] { return has_event_of_type(site, "install"); }, 60s))
        << site_events(site).dump();
    ASSERT_EQ(site.measurement_installs().size(), 1U);
    const std::string install = site.measurement_installs()[0].install;
    for (const MeasurementBatch& batch : site.measurement_batches()) {
        EXPECT_EQ(batch.install, install);
    }
    // The finished task offers its skill for a vote.
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('[data-measurement] .ag-recent-name')]"
                          ".some((name) => name.textContent === 'api2pdf-automation')",
                          15s))
        << block_text(page);
    ASSERT_NO_FATAL_FAILURE(pictures_of(page, measurement_block, "settings-measurement-on"));

    // A vote in the installed table reaches the site as a feedback event.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "installed"));
    page.execute("[...document.querySelectorAll('#settings-installed button')].find((b) => "
                 "b.textContent.trim() === 'Refresh').click();");
    const std::string row = "document.querySelector('#settings-installed tr[data-record=' + " +
                            js(js(record_id)) + " + ']')";
    const std::string useful =
        row + "?.querySelector('button[aria-label=\"api2pdf-automation was useful\"]')";
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, useful));
    ASSERT_TRUE(page_says(page, useful + "?.getAttribute('aria-pressed') === 'true'"))
        << page.execute("return " + row + "?.innerText ?? null;");
    EXPECT_EQ(text_of(page, row + ".querySelector('.measurement-feedback [role=\"status\"]')"),
              "Feedback saved.");
    ASSERT_TRUE(eventually([&] { return has_event_of_type(site, "feedback"); }, 60s))
        << site_events(site).dump();
    for (const json& event : site_events(site)) {
        if (event.value("type", "") == "feedback") {
            EXPECT_EQ(event.at("useful"), true) << event.dump();
        }
    }
    page.execute("document.activeElement?.blur();");
    ASSERT_NO_FATAL_FAILURE(pictures_of(page, row, "installed-vote"));

    // "Delete data" asks first; once confirmed the site forgets this installation.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "reports"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, std::string(delete_row) + "?.querySelector('button')"));
    ASSERT_TRUE(page_says(page, delete_dialog));
    ASSERT_TRUE(page_says(page, "document.activeElement?.textContent.trim() === 'Cancel'"));
    ASSERT_NO_FATAL_FAILURE(pictures_of(page, delete_dialog, "settings-measurement-delete"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog.ag-measurement-dialog", "Delete data")));
    ASSERT_TRUE(page_says(page, std::string("!") + delete_dialog)) << block_text(page);
    ASSERT_TRUE(eventually([&] { return !site.measurement_deletions().empty(); }, 60s));
    EXPECT_EQ(site.measurement_deletions(), std::vector<std::string>{install});
    // The queued deletion is done: the status poll finds nothing left to delete.
    ASSERT_TRUE(page_says(page, std::string("!") + delete_row, 60s)) << block_text(page);
    EXPECT_EQ(page.execute(std::string("return ") + measurement_switch +
                           ".getAttribute('aria-checked');"),
              "false");
}

} // namespace
} // namespace zuv::testing
