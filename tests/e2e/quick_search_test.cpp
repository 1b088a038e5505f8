// The quick search of the real program, signed in against the fake site: Ctrl+K from the
// keyboard opens it with its field focused, and what is typed there is searched in the site's
// live catalogue, whose matching row shows in the dialog, in sight. Pictures go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The fake site's catalogue has "Runner" ("Runs project scripts", from bob/runner-mcp); the
// program's embedded catalogue has neither the words nor the repository, so the row can only
// come from the site's live answer.
constexpr const char* typed_search = "project scripts";
// The row must be where the user sees it: the point at its centre hits the row itself, which
// a row clipped away by a collapsed dialog does not.
constexpr const char* runner_row_shown =
    "[...document.querySelectorAll('.cp-dialog .cp-row')].some((row) => {"
    "  const box = row.getBoundingClientRect();"
    "  const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);"
    "  return row.querySelector('.cp-row-name')?.textContent.trim() === 'Runner' &&"
    "    row.querySelector('.cp-row-meta')?.textContent.includes('bob/runner-mcp') &&"
    "    box.height > 0 && row.contains(hit);"
    "})";

bool site_was_searched_for(const FakeSite& site, const std::string& first_word) {
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "GET" && request.path() == "/api/catalog" &&
            request.target.find("q=" + first_word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(QuickSearch, ControlKOpensItAndTypingShowsTheSitesLiveRow) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_FALSE(page_says(page, quick_search_dialog, 0ms));

    page.press_keys({std::string(WebDriverSession::control_key), "k"});
    ASSERT_TRUE(page_says(page, quick_search_dialog, 10s))
        << page.execute("return document.body.innerText;");
    const std::string field =
        std::string(quick_search_dialog) + "?.querySelector('" + quick_search_field + "')";
    ASSERT_TRUE(page_says(page, "document.activeElement === " + field, 10s))
        << page.execute("return document.activeElement?.outerHTML ?? null;");

    page.type_text(typed_search);
    ASSERT_TRUE(page_says(page, field + "?.value === " + json(typed_search).dump(), 10s));
    ASSERT_TRUE(page_says(page, runner_row_shown))
        << page.execute("return " + std::string(quick_search_dialog) + "?.textContent ?? null;");
    EXPECT_TRUE(site_was_searched_for(site, "project"));
    picture(page, "program-quick-search-live");
}

} // namespace
} // namespace zuv::testing
