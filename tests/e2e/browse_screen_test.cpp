// The Browse screen of the real program, signed in against the fake site: a live page of 24
// with the live badge and "Next" on to the second page's range; the site's catalogue made to
// answer 503 through the fake site's control API, so the next page is the bundled catalogue
// with its notice, and "Try live again" back to the site; a publisher filter answered by the
// bundled catalogue; the layout switch written to the stored preferences; the language switch of
// the top bar redrawing the cards at once, and a card's star kept on the account's site shelf.
// Pictures in both themes go to ZUV_SCREENSHOT_DIR when
// it is set.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Rows `first` to `first + 23` of a listing page of the site.
std::vector<json> rows_from(int first) {
    std::vector<json> rows;
    for (int n = first; n < first + 24; ++n) {
        const std::string name = "tool-" + std::to_string(n);
        rows.push_back(row(name, "Tool " + std::to_string(n),
                           {{"description", "Live tool number " + std::to_string(n)},
                            {"repo", "acme/live-tools"}}));
    }
    return rows;
}

// Makes every later answer of the site's listing a plain 503, through the control API.
void fail_listing(FakeSite& site) {
    httplib::Client control(site.origin());
    const json body = {{"path", "/api/catalog"}, {"status", 503}, {"body", "{}"}, {"times", 0}};
    const auto answer = control.Post("/__fake/force", body.dump(), "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
}

std::string click_button_script(const std::string& scope, const std::string& text) {
    return "[...document.querySelectorAll('" + scope +
           " button')].find((b) => b.textContent.trim() === " + json(text).dump() + ")?.click();";
}

constexpr const char* status_text = "document.querySelector('.br-status')?.textContent ?? ''";
constexpr const char* range_text = "document.querySelector('.br-pager-range')?.textContent ?? ''";
constexpr const char* settled = "document.querySelector('.br-results-wrap:not([aria-busy])')";

// The one favourite of the stored state, or nothing while there is not exactly one.
std::string browse_favourite(const ProgramFolders& folders) {
    std::ifstream file(folders.data_dir() / "state.json");
    const json state = file ? json::parse(file, nullptr, false) : json();
    const json favourites = state.is_object() ? state.value("favorites", json()) : json();
    return favourites.is_array() && favourites.size() == 1 && favourites[0].is_string()
               ? favourites[0].get<std::string>()
               : std::string();
}

std::string stored_layout(const ProgramFolders& folders) {
    std::ifstream file(folders.data_dir() / "state.json");
    if (!file) {
        return "";
    }
    const json state = json::parse(file, nullptr, false);
    return state.is_object() ? state.value("/preferences/layout"_json_pointer, std::string()) : "";
}

TEST(BrowseScreen, LivePagesOfflineFallbackPublisherFilterAndLayout) {
    FakeSite site;
    answer_listing(site, listing_body(1, true, rows_from(1), 480));
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "document.querySelector('.en-entry .en-card form')"));
    sign_up(page, site);
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-screen')"))
        << page.execute("return document.body.innerText;");

    // The first page: the site's 24 rows (after the official picks that match), live.
    ASSERT_TRUE(page_says(page, std::string(status_text) + ".startsWith('Live from ')"))
        << page.execute(std::string("return ") + status_text + ";");
    ASSERT_TRUE(page_says(page, settled));
    EXPECT_TRUE(page_says(page, "[...document.querySelectorAll('[role=\"listitem\"]')].some((e) => "
                                "e.getAttribute('aria-label') === 'Tool 24')"));
    picture(page, "program-browse-live-light");

    answer_listing(site, listing_body(2, true, rows_from(25), 480));
    page.execute(click_button_script(".br-pager", "Next"));
    ASSERT_TRUE(page_says(page, std::string(range_text) + ".startsWith('25–48')"))
        << page.execute(std::string("return ") + range_text + ";");
    EXPECT_TRUE(
        page_says(page, "document.querySelector('.br-pager-page')?.textContent === 'Page 2'"));

    // The site stops answering: the bundled catalogue stands in, said by the badge and the notice.
    fail_listing(site);
    page.execute(click_button_script(".br-pager", "Previous"));
    ASSERT_TRUE(page_says(page, std::string(status_text) + ".startsWith('Offline catalog')"))
        << page.execute(std::string("return ") + status_text + ";");
    EXPECT_TRUE(page_says(
        page, "document.querySelector('.br-offline')?.textContent.includes("
              "'could not be reached. You are browsing the catalog bundled with the app.')"));
    picture(page, "program-browse-offline-light");
    answer_listing(site, listing_body(1, true, rows_from(1), 480));
    page.execute(click_button_script(".br-offline", "Try live again"));
    ASSERT_TRUE(page_says(page, std::string(status_text) + ".startsWith('Live from ')"));
    EXPECT_TRUE(page_says(page, "!document.querySelector('.br-offline')"));

    // A publisher filter is answered by the bundled catalogue.
    page.execute("document.querySelector('.br-facet-button[data-facet=\"author\"]').click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-facet-option')"));
    page.execute("document.querySelector('.br-facet-option').click();");
    ASSERT_TRUE(
        page_says(page, std::string(status_text) + " === 'Offline catalog for this filter'"))
        << page.execute(std::string("return ") + status_text + ";");

    // The layout switch is stored with the preferences.
    page.execute("document.querySelector('.ui-segmented-item[title=\"List\"]').click();");
    EXPECT_TRUE(eventually([&] { return stored_layout(folders) == "list"; }, 10s))
        << stored_layout(folders);
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-results[data-layout=\"list\"]')"));
    picture(page, "program-browse-list-light");
    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]')?.click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    picture(page, "program-browse-list-dark");
}

// The first card of the results, brought to the top of the window.
constexpr const char* first_card = "document.querySelector('.br-results [role=\"listitem\"]')";

void show_first_card(WebDriverSession& page) {
    page.execute_async("const done = arguments[arguments.length - 1];" + std::string(first_card) +
                       ".scrollIntoView({block: 'center', behavior: 'instant'});"
                       "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));");
}

TEST(BrowseScreen, TheLanguageSwitchRedrawsTheCardsAtOnce) {
    FakeSite site;
    answer_listing(site, listing_body(1, true, rows_from(1), 480));
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_TRUE(page_says(page, std::string(status_text) + ".startsWith('Live from ')", 20s))
        << page.execute(std::string("return ") + status_text + ";");
    ASSERT_TRUE(page_says(page, settled));
    const std::string install = std::string(first_card) + ".querySelector('.cc-install')";
    const std::string star = std::string(first_card) + ".querySelector('.cc-favorite')";
    ASSERT_TRUE(page_says(page, install + "?.textContent.trim() === 'Inspect'"))
        << page.execute("return " + install + "?.textContent ?? null;");

    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-title')?.textContent === 'Göz at'"));
    show_first_card(page);
    picture(page, "program-browse-switched-tr-light");
    EXPECT_TRUE(page_says(page, install + "?.textContent.trim() === 'İncele'", 0ms))
        << page.execute("return " + install + "?.textContent ?? null;");
    EXPECT_TRUE(page_says(page,
                          star + "?.getAttribute('aria-label') === " + std::string(first_card) +
                              ".getAttribute('aria-label') + ' favorilere ekle'",
                          0ms))
        << page.execute("return " + star + "?.getAttribute('aria-label') ?? null;");
    page.execute("document.querySelector('.dk-chrome [data-utility=\"theme\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    show_first_card(page);
    picture(page, "program-browse-switched-tr-dark");

    // A live card's star makes it a favourite, and the signed-in account's site shelf holds it
    // (the official picks before it stay local).
    page.execute("[...document.querySelectorAll('.br-results [role=\"listitem\"]')]"
                 ".find((e) => e.getAttribute('aria-label') === 'Tool 1')"
                 ".querySelector('.cc-favorite').click();");
    std::string favourite;
    ASSERT_TRUE(eventually(
        [&] {
            favourite = browse_favourite(folders);
            return !favourite.empty();
        },
        10s));
    json shelf;
    EXPECT_TRUE(eventually(
        [&] {
            shelf = invoke_in_page(page, "site_shelf").value("value", json());
            return shelf.is_array() && shelf.size() == 1 &&
                   shelf[0].value("localId", "") == favourite;
        },
        20s))
        << favourite << " " << shelf.dump();
}

} // namespace
} // namespace zuv::testing
