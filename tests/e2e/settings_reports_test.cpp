// Settings › Reports of the real program, signed in against the fake site, on a machine where
// Claude Code and Codex are found: turning "Collect task reports" on places the report skill
// where both agents read it and their rows say "On"; a report line an agent appends to the
// inbox shows in the local figures after "Check again"; with sharing on, "Send now" puts it on
// the site in one signed batch and the outbox counts it sent. An agent whose skills folder cannot
// be written names its failure in its row and in the error callout. Pictures of the section in both
// themes go to ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* section = "document.getElementById('settings-reports')";
constexpr const char* collect_switch =
    "document.querySelector('#settings-reports [aria-labelledby=\"reports-collect-label\"]')";
constexpr const char* collect_help =
    "document.querySelector('#settings-reports [aria-labelledby=\"reports-collect-label\"]')"
    ".closest('.st-row').querySelector('.st-row-help')";
constexpr const char* flash =
    "document.querySelector('#settings-reports .ag-messages [role=\"status\"]')";
constexpr const char* share_switch =
    "document.querySelector('#settings-reports [aria-labelledby=\"reports-upload-label\"]')";
constexpr const char* outbox = "document.querySelector('#settings-reports [data-outbox]')";
constexpr const char* callout_detail =
    "document.querySelector('#settings-reports .ag-messages [role=\"alert\"] .ag-banner-detail')";

// The task-report row of the agent `id`, as a script expression.
std::string report_row(const std::string& id) {
    return "document.querySelector('#settings-reports .ag-report-agent[data-agent=' + " +
           js(js(id)) + " + ']')";
}

// The value of the local figure `name` ("reports", "success", "rating", "tokens").
std::string figure(const std::string& name) {
    return "document.querySelector('#settings-reports [data-figure=' + " + js(js(name)) +
           " + '] dd')";
}

std::string section_text(WebDriverSession& page) {
    const json text = page.execute(std::string("return ") + section + "?.innerText ?? null;");
    return text.is_string() ? text.get<std::string>() : "(no reports section)";
}

// Pictures in both themes with `element` (a script expression; the section by default) at the top
// of the view; the light theme stays on.
void section_pictures(WebDriverSession& page, const std::string& name,
                      const std::string& element = section) {
    if (!pictures_wanted()) {
        return;
    }
    page.execute(element + ".scrollIntoView({block: 'start'});");
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
}

// The program started on a home where Claude Code and Codex are found, signed up, at Settings ›
// Reports once both agents have their row.
class SettingsReports : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folders.home() / ".claude");
        std::filesystem::create_directories(folders.home() / ".codex");
    }

    void open_reports() {
        page.emplace(built_program("zuv-skills"), site_environment(folders, site.origin()),
                     folders.root());
        ASSERT_NO_FATAL_FAILURE(enter_signed_up(*page, site));
        ASSERT_NO_FATAL_FAILURE(open_settings_at(*page, "reports"));
        ASSERT_TRUE(page_says(*page, report_row("claude") + " && " + report_row("codex")))
            << section_text(*page);
    }

    void turn_collect_on() {
        ASSERT_TRUE(page_says(*page, std::string(collect_switch) + "?.disabled === false", 10s));
        page->execute(std::string(collect_switch) + ".click();");
        // On once the answered setup is kept, done once the reload after it is.
        ASSERT_TRUE(page_says(*page, std::string(collect_switch) +
                                         ".getAttribute('aria-checked') === 'true' && " +
                                         collect_switch + ".getAttribute('aria-busy') === 'false'"))
            << section_text(*page);
    }

    std::filesystem::path inbox() const { return folders.home() / ".zuv/reports/inbox"; }

    FakeSite site;
    ProgramFolders folders;
    std::optional<WebDriverSession> page;
};

TEST_F(SettingsReports, CollectingPlacesTheCopiesAndAnInboxLineShowsInTheFigures) {
    ASSERT_NO_FATAL_FAILURE(open_reports());
    EXPECT_EQ(
        page->execute(std::string("return ") + collect_switch + ".getAttribute('aria-checked');"),
        "false");
    EXPECT_TRUE(page_says(*page,
                          std::string(collect_help) +
                              ".textContent.endsWith('Not set up yet: nothing is added to "
                              "your agents until you turn this on.')",
                          5s))
        << section_text(*page);
    EXPECT_EQ(text_of(*page, report_row("claude") + ".querySelector('[data-report-state]')"),
              "Off");
    ASSERT_NO_FATAL_FAILURE(section_pictures(*page, "settings-reports-unset"));

    ASSERT_NO_FATAL_FAILURE(turn_collect_on());
    ASSERT_TRUE(page_says(*page, std::string(flash) +
                                     "?.textContent === 'Task reports are on. Start a new agent "
                                     "session to load the skill.'"))
        << section_text(*page);
    const std::filesystem::path claude_copy = folders.home() / ".claude/skills/zuv-report";
    const std::filesystem::path codex_copy = folders.home() / ".agents/skills/zuv-report";
    for (const auto& copy : {claude_copy, codex_copy}) {
        ASSERT_TRUE(std::filesystem::exists(copy / "SKILL.md")) << copy;
        EXPECT_TRUE(read_file(copy / "SKILL.md").starts_with("---\nname: zuv-report\n")) << copy;
    }
    for (const std::string id : {"claude", "codex"}) {
        EXPECT_TRUE(page_says(
            *page, report_row(id) + ".querySelector('[data-report-state]').textContent === 'On'",
            10s))
            << id << ": " << section_text(*page);
    }
    EXPECT_EQ(text_of(*page, report_row("claude") + ".querySelector('code')"),
              "~/.claude/skills/zuv-report");
    EXPECT_EQ(text_of(*page, figure("reports")), "0");

    // Claude Code finishes a task and appends its line, as the report skill tells it to.
    std::filesystem::create_directories(inbox());
    std::ofstream(inbox() / "claude-20261219.jsonl", std::ios::app)
        << json{{"agent", "claude"},
                {"outcome", "completed"},
                {"rating", 4},
                {"skills", {"pdf-tools"}},
                {"tokens", {{"input", 1200}, {"output", 300}}},
                {"turns", 6}}
               .dump()
        << "\n";
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(*page, button_with_text("#settings-reports", "Check again")));
    ASSERT_TRUE(page_says(*page, std::string(flash) + "?.textContent === 'Checked again.'"))
        << section_text(*page);
    EXPECT_EQ(text_of(*page, figure("reports")), "1");
    EXPECT_EQ(text_of(*page, figure("success")), "100%");
    EXPECT_EQ(text_of(*page, figure("rating")), "4 / 5");
    EXPECT_EQ(text_of(*page, figure("tokens")), "1,500");
    EXPECT_EQ(page->execute("return [...document.querySelectorAll('#settings-reports "
                            ".ag-skill-table tbody tr')].map((row) => [...row.children]"
                            ".map((cell) => cell.textContent));"),
              json::array({json::array({"pdf-tools", "1", "100%", "4", "1,500"})}));
    EXPECT_TRUE(
        page_says(*page, std::string(outbox) + "?.textContent === '1 waiting · 0 sent'", 5s))
        << section_text(*page);
    ASSERT_NO_FATAL_FAILURE(section_pictures(*page, "settings-reports-on"));

    // Sharing on, then "Send now": the site holds the one report, signed by this installation.
    ASSERT_NO_FATAL_FAILURE(click_enabled(*page, share_switch));
    ASSERT_TRUE(page_says(*page, std::string(flash) +
                                     "?.textContent === 'Sharing is on. Reports are sent every "
                                     "ten minutes.'"))
        << section_text(*page);
    EXPECT_EQ(
        page->execute(std::string("return ") + share_switch + ".getAttribute('aria-checked');"),
        "true");
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(*page, button_with_text("#settings-reports", "Send now")));
    ASSERT_TRUE(page_says(*page, std::string(flash) + "?.textContent === '1 report sent.'"))
        << section_text(*page);
    const std::vector<BenchmarkResultBatch> batches = site.benchmark_results();
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].accepted, 1U);
    EXPECT_EQ(batches[0].duplicate, 0U);
    EXPECT_FALSE(batches[0].install.empty());
    const json reports = json::parse(batches[0].reports);
    ASSERT_EQ(reports.size(), 1U) << batches[0].reports;
    EXPECT_EQ(reports[0].at("agent").at("name"), "claude");
    EXPECT_EQ(reports[0].at("outcome"), "completed");
    EXPECT_EQ(reports[0].at("rating"), 4);
    EXPECT_TRUE(page_says(
        *page,
        std::string(outbox) + "?.textContent.startsWith('0 waiting · 1 sent · last attempt ')", 5s))
        << section_text(*page);
    EXPECT_TRUE(page_says(*page, button_with_text("#settings-reports", "Send now") + ".disabled"));
    ASSERT_NO_FATAL_FAILURE(section_pictures(*page, "settings-reports-sent",
                                             "document.querySelector('#settings-reports "
                                             ".ag-figures').closest('.st-group')"));
}

TEST_F(SettingsReports, AnAgentWhoseFolderCannotBeWrittenNamesItsFailure) {
    // Codex writes its copy into ~/.agents/skills, which here is a file in the way.
    std::filesystem::create_directories(folders.home() / ".agents");
    std::ofstream(folders.home() / ".agents/skills") << "not a folder\n";
    ASSERT_NO_FATAL_FAILURE(open_reports());

    ASSERT_NO_FATAL_FAILURE(turn_collect_on());
    ASSERT_TRUE(page_says(*page, callout_detail)) << section_text(*page);
    const std::string detail = text_of(*page, callout_detail);
    EXPECT_TRUE(detail.starts_with("Error: Codex: ")) << detail;
    EXPECT_EQ(detail.find('\n'), std::string::npos) << detail;
    EXPECT_EQ(
        text_of(*page, "document.querySelector('#settings-reports .ag-messages .ag-banner-title')"),
        "That did not work.");
    const std::string codex_error =
        text_of(*page, report_row("codex") + ".querySelector('[data-report-status] "
                                             "[data-tone=\"danger\"]')");
    EXPECT_EQ("Error: Codex: " + codex_error, detail);
    EXPECT_EQ(text_of(*page, report_row("claude") + ".querySelector('[data-report-state]')"), "On");
    EXPECT_TRUE(std::filesystem::exists(folders.home() / ".claude/skills/zuv-report/SKILL.md"));
    ASSERT_NO_FATAL_FAILURE(section_pictures(*page, "settings-reports-error"));
}

} // namespace
} // namespace zuv::testing
