// The Benchmark tab of the real program, signed in against the fake site: the fake board's
// leader first on the podium and in the table; a search sent to the site's library search
// ("sira=kutuphane", seen in the fake's log) whose rows the table shows; a search with an agent
// filter whose full first page lets "Next" ask the site for page 2. Pictures in both themes go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

// Types `text` into the leaderboard's search box as the keyboard would.
std::string type_search(const std::string& text) {
    return "const input = document.querySelector('.bm-search input');"
           "Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, " +
           js(text) + ");input.dispatchEvent(new Event('input', {bubbles: true}));";
}

// The benchmark requests of the site's library search, in order.
std::vector<std::string> library_searches(const FakeSite& site) {
    std::vector<std::string> found;
    for (const std::string& target : site.targets()) {
        if (target.starts_with("/api/benchmark?") &&
            target.find("sira=kutuphane") != std::string::npos) {
            found.push_back(target);
        }
    }
    return found;
}

bool searched(const FakeSite& site, const std::string& target) {
    return eventually(
        [&] {
            const std::vector<std::string> searches = library_searches(site);
            return std::find(searches.begin(), searches.end(), target) != searches.end();
        },
        20s);
}

constexpr const char* row_titles =
    "[...document.querySelectorAll('.bm-row .bm-tool-title')].map((t) => t.textContent)";
constexpr const char* summary = "document.querySelector('.bm-summary')";

TEST(BenchmarkTab, TheFakeBoardsLeaderASearchAndTheSitesNextPage) {
    FakeSite site;
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), site_environment(folders, site.origin()),
                          folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"benchmark\"]')"));

    // The board: its leader on the top step and first in the table, 25 rows of 60.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.bm-step[data-place=\"1\"] .bm-step-title')"
                          "?.textContent === 'Deploy Helper 1'",
                          30s))
        << page.execute("return document.querySelector('.bm-screen')?.innerText ?? null;");
    ASSERT_TRUE(page_says(page, std::string(row_titles) + "[0] === 'Deploy Helper 1'"));
    EXPECT_EQ(text_of(page, "document.querySelector('.bm-pager-label')"), "1–25 of 60 tools");
    EXPECT_EQ(text_of(page, summary), "60 tools ranked");
    EXPECT_GE(site.count_of("/api/benchmark"), 2U);
    settled_picture(page, "benchmark-board-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "benchmark-board-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));

    // A search goes to the site's library search; the table shows its rows.
    page.execute(type_search("lint"));
    ASSERT_TRUE(searched(site, "/api/benchmark?sira=kutuphane&sayfa=1&q=lint"))
        << json(site.targets()).dump();
    ASSERT_TRUE(page_says(page, std::string(summary) + "?.textContent === 'Tools 1–6'"))
        << text_of(page, summary);
    const json titles = page.execute(std::string("return ") + row_titles + ";");
    ASSERT_EQ(titles.size(), 6U) << titles.dump();
    for (const json& title : titles) {
        EXPECT_NE(title.get<std::string>().find("Lint"), std::string::npos) << title;
    }

    // A search with an agent chosen: the site's full first page lets "Next" ask for page 2.
    page.execute(type_search("e"));
    ASSERT_TRUE(searched(site, "/api/benchmark?sira=kutuphane&sayfa=1&q=e"))
        << json(site.targets()).dump();
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.bm-agent')"));
    ASSERT_NO_FATAL_FAILURE(click(page,
                                  "[...document.querySelectorAll('[role=\"option\"]')].find((o) => "
                                  "o.textContent.trim() === 'Codex')"));
    ASSERT_TRUE(searched(site, "/api/benchmark?sira=kutuphane&sayfa=1&q=e&ajan=codex"))
        << json(site.targets()).dump();
    ASSERT_TRUE(page_says(page, std::string(summary) + "?.textContent === 'Tools 1–40'"))
        << text_of(page, summary);
    settled_picture(page, "benchmark-filtered-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "benchmark-filtered-dark");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".bm-pager", "Next")));
    ASSERT_TRUE(searched(site, "/api/benchmark?sira=kutuphane&sayfa=2&q=e&ajan=codex"))
        << json(site.targets()).dump();
    EXPECT_TRUE(page_says(page, std::string(summary) + "?.textContent === 'Tools 41–49'"))
        << text_of(page, summary);
    EXPECT_EQ(text_of(page, "document.querySelector('.bm-pager-label')"), "Page 2");
}

} // namespace
} // namespace zuv::testing
