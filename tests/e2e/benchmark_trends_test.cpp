// The Benchmark tab's Trends and Field reports in the real program, signed in against the fake
// site, with three task reports waiting in the fake home's report inbox: Trends draws the fake
// market's index (its last 30 days) and agent race; "This desktop" counts the three reports
// once the summary has taken them into the outbox; the field_community view shows the site's
// results. Pictures in both themes go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* trends_section = "document.getElementById('benchmark-trends')";
constexpr const char* trends_chart = "document.querySelector('#benchmark-trends .bm-chart')";
constexpr const char* trends_note = "document.querySelector('#benchmark-trends .bm-chart-note')";
constexpr const char* field_community =
    "document.querySelector('#benchmark-field [data-view=\"community\"]')";
constexpr const char* field_local =
    "document.querySelector('#benchmark-field [data-view=\"local\"]')";

std::string visible_text_of(WebDriverSession& page, const std::string& element) {
    const json text = page.execute("return " + element + "?.innerText ?? null;");
    return text.is_string() ? text.get<std::string>() : std::string("(none)");
}

// Three finished tasks, two by Claude Code and one by Codex, as the report skill writes them.
void write_three_reports(const std::filesystem::path& home) {
    const std::filesystem::path inbox = home / ".zuv/reports/inbox";
    std::filesystem::create_directories(inbox);
    std::ofstream lines(inbox / "claude-20261219.jsonl");
    lines << json{{"agent", "claude"},
                  {"outcome", "completed"},
                  {"rating", 4},
                  {"skills", {"pdf-tools"}},
                  {"turns", 6}}
                 .dump()
          << "\n"
          << json{{"agent", "claude"},
                  {"outcome", "failed"},
                  {"rating", 2},
                  {"skills", {"pdf-tools"}},
                  {"turns", 9}}
                 .dump()
          << "\n"
          << json{{"agent", "codex"}, {"outcome", "completed"}, {"rating", 5}, {"turns", 3}}.dump()
          << "\n";
}

void trends_pictures(WebDriverSession& page, const std::string& element, const std::string& name) {
    if (!pictures_wanted()) {
        return;
    }
    page.execute(element + ".scrollIntoView({block: 'center'});");
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
}

TEST(BenchmarkTrends, TheFakeMarketsIndexAndRaceAndThisDesktopsThreeReports) {
    FakeSite site;
    ProgramFolders folders;
    write_three_reports(folders.home());
    WebDriverSession page(built_program("zuv-skills"), site_environment(folders, site.origin()),
                          folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"benchmark\"]')"));

    // The fake's index has 45 days from 1 November 2026; the trends_chart reads the last 30.
    ASSERT_TRUE(page_says(page, std::string(trends_chart) + " !== null", 30s))
        << visible_text_of(page, trends_section);
    EXPECT_EQ(page.execute(std::string("return ") + trends_chart + ".getAttribute('aria-label');"),
              "Power index over 30 days. Free ends at 68.0, paid at 70.0. Use the arrow keys to "
              "read each day.");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('#benchmark-trends "
                           ".bm-chart-days text')].map((t) => t.textContent);"),
              json({"Nov 16", "Nov 30", "Dec 15"}));
    // Seven agents of the fake, highest race first.
    const json race_values = page.execute("return [...document.querySelectorAll('#benchmark-trends "
                                          ".bm-race-value')].map((v) => v.textContent);");
    EXPECT_EQ(race_values, json({"72.0", "69.0", "66.0", "63.0", "60.0", "57.0", "54.0"}));
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('.bm-total dd')].map((d) => "
                           "d.textContent);"),
              json({"1.8K", "212", "36", "410", "27"}));

    // Reading a day by the keyboard.
    page.execute(std::string(trends_chart) + ".scrollIntoView({block: 'center'});" + trends_chart +
                 ".focus();");
    page.execute(std::string(trends_chart) + ".dispatchEvent(new KeyboardEvent('keydown', {key: "
                                             "'Home', bubbles: true}));");
    ASSERT_TRUE(
        page_says(page, std::string(trends_note) + "?.textContent === 'Nov 16Free 66.0Paid 66.0'"))
        << text_of(page, trends_note);
    for (int step = 0; step < 3; ++step) {
        page.execute(std::string(trends_chart) +
                     ".dispatchEvent(new KeyboardEvent('keydown', {key: "
                     "'ArrowRight', bubbles: true}));");
    }
    ASSERT_TRUE(
        page_says(page, std::string(trends_note) + "?.textContent === 'Nov 19Free 60.0Paid 69.0'"))
        << text_of(page, trends_note);
    ASSERT_NO_FATAL_FAILURE(trends_pictures(page, trends_chart, "benchmark-trends-selected"));

    // This desktop: the three reports, taken from the inbox by the summary.
    ASSERT_TRUE(page_says(
        page, std::string(field_local) + "?.querySelector('.bm-field-summary') != null", 30s))
        << visible_text_of(page, field_local);
    EXPECT_EQ(text_of(page, std::string(field_local) + ".querySelector('.bm-field-summary')"),
              "3 runs · task success 67% · rating 3.7/5");
    EXPECT_EQ(page.execute("return [..." + std::string(field_local) +
                           ".querySelectorAll('.bm-race-name')].map((n) => n.textContent);"),
              json({"Codex", "Claude Code"}));

    // The field_community: the site's results, read through the session-bound summary.
    const std::string community_summary =
        std::string(field_community) + ".querySelector('.bm-field-summary')";
    ASSERT_TRUE(page_says(
        page, std::string(field_community) + "?.querySelector('.bm-field-summary') != null", 30s))
        << visible_text_of(page, field_community);
    EXPECT_NE(text_of(page, community_summary).find("574 runs · 38 desktops"), std::string::npos)
        << visible_text_of(page, field_community);
    // The agent without a name that the site sent is not shown.
    EXPECT_EQ(page.execute("return [..." + std::string(field_community) +
                           ".querySelectorAll('.bm-race-name')].every((n) => "
                           "n.textContent.trim() !== '');"),
              true);
    ASSERT_NO_FATAL_FAILURE(trends_pictures(page, community_summary, "benchmark-field-community"));
    ASSERT_NO_FATAL_FAILURE(
        trends_pictures(page, std::string(field_local) + ".querySelector('.bm-field-summary')",
                        "benchmark-field-ready"));
}

} // namespace
} // namespace zuv::testing
