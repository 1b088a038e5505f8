// The tool dialog of the real program, signed in against the fake site: a live item without an
// install recipe, opened from the quick search, is checked against its page on the site and
// then shows the install card; with a folder in place of state.json the favourite button's
// failure toast lies above the still-open modal dialog. Pictures go to ZUV_SCREENSHOT_DIR when
// it is set.

#include <chrono>
#include <filesystem>
#include <map>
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

// "Weather" is a live item of the fake site; its listing row carries no recipe, its page does.
constexpr const char* weather_row =
    "[...document.querySelectorAll('.cp-dialog .cp-row')].find((row) => "
    "row.querySelector('.cp-row-name')?.textContent.trim() === 'Weather')";
constexpr const char* install_card_with_recipe =
    "document.querySelector('dialog.dt-dialog[open] .dt-install-title')?.textContent === "
    "'Install to'";
// The toast must be what the user sees at its centre, above the modal dialog.
constexpr const char* toast_on_top =
    "[...document.querySelectorAll('.ui-toast')].some((toast) => {"
    "  const box = toast.getBoundingClientRect();"
    "  const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);"
    "  return box.height > 0 && toast.contains(hit) &&"
    "    document.querySelector('dialog.dt-dialog')?.open === true;"
    "})";

bool site_page_was_read(const FakeSite& site, const std::string& slug) {
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "GET" && request.path() == "/k/" + slug) {
            return true;
        }
    }
    return false;
}

TEST(ToolDialog, ChecksALiveItemsRecipeThenShowsTheInstallCardAndAFailedFavouriteToastOnTop) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));

    page.press_keys({std::string(WebDriverSession::control_key), "k"});
    const std::string field =
        std::string("document.querySelector('.cp-dialog ") + quick_search_field + "')";
    ASSERT_TRUE(page_says(page, "document.activeElement === " + field, 10s));
    page.type_text("Forecasts");
    ASSERT_TRUE(page_says(page, weather_row)) << page.execute("return document.body.innerText;");
    page.execute("(" + std::string(weather_row) + ").click();");

    ASSERT_TRUE(page_says(page, tool_dialog)) << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page, install_card_with_recipe))
        << page.execute("return " + std::string(tool_dialog) + "?.innerText ?? null;");
    EXPECT_TRUE(site_page_was_read(site, "weather"));
    picture(page, "program-tool-dialog-recipe");

    // A folder where state.json was: the favourite cannot be saved.
    const std::filesystem::path state_file = folders.data_dir() / "state.json";
    std::filesystem::remove_all(state_file);
    std::filesystem::create_directories(state_file);
    page.execute("document.querySelector('dialog.dt-dialog[open] .dt-favorite').click();");
    ASSERT_TRUE(page_says(page, toast_on_top)) << page.execute("return document.body.innerText;");
    picture(page, "program-tool-dialog-favourite-failed");
}

} // namespace
} // namespace zuv::testing
