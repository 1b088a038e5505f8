// The Today landing and the Collections storefront of the real program, signed in against the
// fake site. Collections takes its staff picks from the overview's featured picks and its
// charts from the site's live answers. With the site holding back its catalogue answers, the
// landing shows skeletons, settles after four seconds with what it has, and takes the leaders
// once the site answers. Walked with Tab, its story tiles and chart rows show the focus ring. Its
// cue scrolls to the results, which stay in sight when something ends in the scrolled page.
// Pictures in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_waits.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/areas/catalog_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The names of the rows of a chart, in order.
std::string chart_names(const std::string& kind) {
    return "[...document.querySelectorAll('[data-chart=\"" + kind +
           "\"] .co-chart-name')].map((b) => b.lastChild?.textContent ?? '')";
}

bool site_was_asked_for_stars(const FakeSite& site, const std::string& kind) {
    for (const LoggedRequest& request : site.requests()) {
        if (request.path() == "/api/catalog" &&
            request.target.find("sira=yildiz") != std::string::npos &&
            request.target.find("tur=" + kind) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void open_signed_in(WebDriverSession& page, FakeSite& site) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
}

void press_theme_switch(WebDriverSession& page) {
    page.execute("document.querySelector('button[aria-label^=\"Switch to\"]')?.click();");
}

std::map<std::string, std::string> program_environment(const ProgramFolders& folders,
                                                       const FakeSite& site) {
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    return environment;
}

TEST(TodayCollections, StaffPicksComeFromTheOverviewAndChartsFromTheSitesLiveAnswers) {
    FakeSite site;
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), program_environment(folders, site),
                          folders.root());
    open_signed_in(page, site);

    page.execute("document.querySelector('.dk-tab[data-tab=\"explore\"]').click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.co-screen .co-pick')"))
        << page.execute("return document.body.innerText;");
    // The overview's featured items are the official picks, which lead the staff picks.
    EXPECT_TRUE(page_says(
        page,
        "document.querySelector('.co-pick')?.getAttribute('data-item')?.startsWith('zuv-pick:')"));
    EXPECT_TRUE(page_says(page, "document.querySelectorAll('.co-pick').length === 3"));

    // The site's live rows: Weather and Runner are MCP servers, PDF Tools a skill; none of them
    // is in the embedded catalogue.
    ASSERT_TRUE(page_says(page, chart_names("mcp") + ".includes('Weather')", 20s))
        << page.execute("return " + chart_names("mcp") + ";");
    EXPECT_TRUE(page_says(page, chart_names("mcp") + ".includes('Runner')"));
    EXPECT_TRUE(page_says(page, chart_names("skill") + ".includes('PDF Tools')"))
        << page.execute("return " + chart_names("skill") + ";");
    EXPECT_TRUE(site_was_asked_for_stars(site, "mcp"));
    EXPECT_TRUE(site_was_asked_for_stars(site, "skill"));
    picture(page, "program-collections-light");
    press_theme_switch(page);
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    page.execute("document.querySelector('.co-charts')?.scrollIntoView({block: 'center'});");
    picture(page, "program-collections-charts-dark");
}

TEST(TodayCollections, TheLandingSettlesWithoutTheSiteAndTakesItsLeadersLater) {
    FakeSite site;
    ProgramFolders folders;
    // The landing settles by its own clock sooner than it would.
    WebDriverSession page(built_program("zuv-skills"),
                          with_page_waits(program_environment(folders, site), landing_settle_waits),
                          folders.root());
    // Every catalogue answer is held until the landing has settled without it (at most six
    // seconds; the program's requests wait seven), so that the leaders come later whatever the
    // machine's load.
    json items = json::array();
    for (const fake_site::CatalogEntry& entry : fake_site::catalog_fixture()) {
        items.push_back(entry.row);
    }
    site.force("/api/catalog",
               {.status = 200,
                .body = json{{"page", 1}, {"more", false}, {"items", items}}.dump(),
                .delay = 6s},
               every_answer);
    open_signed_in(page, site);

    ASSERT_TRUE(
        page_says(page, "document.querySelector('.ts-landing[aria-busy=\"true\"] .ui-skeleton')"))
        << page.execute("return document.body.innerText;");
    picture(page, "program-today-skeletons");
    // Settled by its own clock, with the overview's picks and the curated stories.
    ASSERT_TRUE(page_says(page, "document.querySelector('.ts-landing[data-ready] .ts-hero')", 20s))
        << page.execute("return document.querySelector('.ts-landing')?.outerHTML ?? null;");
    EXPECT_GT(site.count_of("/api/catalog"), 0U);
    site.release_delays();

    // The leaders arrive from the site: a trending list longer than the shown one replaces it.
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.ts-chart .ts-chart-name')].some((n) => "
                          "n.textContent === 'Weather')",
                          20s))
        << page.execute("return document.querySelector('.ts-landing')?.innerText ?? null;");
    picture(page, "program-today-light");
    press_theme_switch(page);
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    picture(page, "program-today-dark");
}

// Presses Tab until the focused element matches `selector`, at most `presses` times.
bool tab_to(WebDriverSession& page, const std::string& selector, int presses) {
    for (int pressed = 0; pressed < presses; ++pressed) {
        page.press_keys({"\uE004"});
        if (page.execute("return document.activeElement?.matches(" + json(selector).dump() +
                         ") ?? false;") == true) {
            return true;
        }
    }
    return false;
}

// Whether the focused element draws an outline, by its computed style.
constexpr const char* focus_ring_drawn =
    "(() => { const style = getComputedStyle(document.activeElement);"
    "  return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0; })()";

TEST(TodayCollections, TheLandingsStoryTilesAndChartRowsShowTheFocusRing) {
    FakeSite site;
    ProgramFolders folders{Motion::full};
    // A display of its own, whose window manager gives the one window the input focus: the
    // engine matches :focus-visible only in a focused window, and on the shared display the
    // windows of the checks running beside this one take the focus.
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    std::map<std::string, std::string> environment = program_environment(folders, site);
    for (const auto& [name, value] : display.environment()) {
        environment[name] = value;
    }
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    open_signed_in(page, site);
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.ts-landing[data-ready] .ts-tile') && "
                          "document.querySelector('.ts-landing .ts-chart-row')",
                          20s))
        << page.execute("return document.querySelector('.ts-landing')?.innerText ?? null;");

    for (const bool dark : {false, true}) {
        const std::string theme = dark ? "dark" : "light";
        if (dark) {
            // The walk starts again from the theme switch in the top bar, above the landing.
            press_theme_switch(page);
            ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === "
                                        "'dark'"));
            page.execute("document.querySelector('button[aria-label^=\"Switch to\"]').focus();");
        }
        ASSERT_TRUE(tab_to(page, ".ts-tile", 80))
            << page.execute("return document.activeElement?.outerHTML ?? null;");
        picture(page, "program-today-tile-focus-" + theme);
        EXPECT_TRUE(page_says(page, focus_ring_drawn, 0ms))
            << page.execute("return getComputedStyle(document.activeElement).outline;");
        ASSERT_TRUE(tab_to(page, ".ts-chart-row", 40))
            << page.execute("return document.activeElement?.outerHTML ?? null;");
        picture(page, "program-today-chart-row-focus-" + theme);
        EXPECT_TRUE(page_says(page, focus_ring_drawn, 0ms))
            << page.execute("return getComputedStyle(document.activeElement).outline;");
    }
}

// The fold of the landing, and whether the results' top lies inside the window.
constexpr const char* fold_value =
    "getComputedStyle(document.querySelector('.ts-landing')).getPropertyValue('--ts-fold')";
constexpr const char* results_in_sight =
    "document.getElementById('browse-results').getBoundingClientRect().top < innerHeight";

TEST(TodayCollections, TheCueScrollsToTheResultsAndTheyStayInSight) {
    FakeSite site;
    ProgramFolders folders{Motion::full};
    WebDriverSession page(built_program("zuv-skills"), program_environment(folders, site),
                          folders.root());
    open_signed_in(page, site);
    ASSERT_TRUE(page_says(page, "document.querySelector('.ts-landing[data-ready] .ts-cue')", 20s))
        << page.execute("return document.querySelector('.ts-landing')?.innerText ?? null;");

    for (const bool dark : {false, true}) {
        if (dark) {
            page.execute("document.querySelector('.dk-scroll').scrollTo({top: 0, behavior: "
                         "'instant'});");
            press_theme_switch(page);
            ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === "
                                        "'dark'"));
        }
        page.execute("document.querySelector('.ts-landing .ts-cue').click();");
        // Once the scroll has brought the results into sight and come to rest (the same offset
        // two frames apart; a loaded engine can show that while its smooth scroll is still under
        // way, so the results' place is waited for too), a transition that ends in the scrolled
        // page has the fold measured again.
        ASSERT_TRUE(eventually(
            [&] {
                return page
                    .execute_async(
                        std::string("const done = arguments[arguments.length - 1];"
                                    "const scroller = document.querySelector('.dk-scroll');"
                                    "const at = scroller.scrollTop;"
                                    "requestAnimationFrame(() => requestAnimationFrame(() => "
                                    "done(scroller.scrollTop === at && ") +
                        results_in_sight + ")));")
                    .get<bool>();
            },
            20s))
            << page.execute(
                   "return document.getElementById('browse-results').getBoundingClientRect().top;");
        page.execute_async("const done = arguments[arguments.length - 1];"
                           "document.querySelector('.dk-scroll').dispatchEvent("
                           "new Event('transitionend', {bubbles: true}));"
                           "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));");
        picture(page, std::string("program-today-cue-results-") + (dark ? "dark" : "light"));
        // The landing fills at most the first screen, however far the page is scrolled.
        EXPECT_TRUE(
            page_says(page, std::string("parseFloat(") + fold_value + ") <= innerHeight", 0ms))
            << page.execute(std::string("return ") + fold_value + ";");
        EXPECT_TRUE(page_says(page, results_in_sight, 0ms)) << page.execute(
            "return document.getElementById('browse-results').getBoundingClientRect().top;");
    }
}

} // namespace
} // namespace zuv::testing
