// The top bar's theme toggle of the real program, signed in against the fake site: the choice is
// saved into the preferences of state.json through the program's command, and a restart of the
// program with the same folders shows it again.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// Made for polling while the program may be writing: a missing file, text that does not parse (the
// `false` turns parse exceptions off), or an absent preference all give null, which never equals
// "dark".
json saved_theme(const std::filesystem::path& state_file) {
    std::ifstream in(state_file);
    if (!in)
        return nullptr;
    const json state = json::parse(in, nullptr, false);
    if (state.is_discarded() || !state.contains("preferences"))
        return nullptr;
    return state.at("preferences").value("theme", json());
}

TEST(ThemePreference, TopBarToggleIsSavedIntoStateAndKeptAcrossARestart) {
    FakeSite site;
    ProgramFolders folders;
    // Both runs share this environment, so the second finds the folders and the site of the first.
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    const std::filesystem::path state_file = folders.data_dir() / "state.json";
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_TRUE(page_says(page, "document.querySelector('.en-entry .en-card form')"))
            << page.execute("return document.body.innerHTML;");
        sign_up(page, site);
        ASSERT_TRUE(page_says(page, main_frame_shown))
            << page.execute("return document.body.innerText;");
        // A click on a disabled button does nothing. While the toggle is missing the expression is
        // undefined, so the wait goes on.
        ASSERT_TRUE(page_says(page, std::string(theme_toggle) + "?.disabled === false"));
        // The click only flips the theme, so a page that began dark would end up light.
        ASSERT_FALSE(page.execute("return " + std::string(dark_page) + ";") == true);

        page.execute(std::string(theme_toggle) + ".click();");
        ASSERT_TRUE(page_says(page, dark_page));
        // The page may turn dark before the file is written, so the file is polled on its own.
        ASSERT_TRUE(eventually([&] { return saved_theme(state_file) == "dark"; }, 10s))
            << saved_theme(state_file).dump();
        picture(page, "program-theme-dark");
        // The first run has to end here: a second instance on the same data folder is refused
        // while the first holds its lock.
        page.close();
    }
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        // No click and no sign-up in this run, so the dark page can come only from what was kept.
        ASSERT_TRUE(page_says(page, dark_page))
            << page.execute("return document.documentElement.outerHTML.slice(0, 400);");
        // Hands over the preferences or the error, so the script ends either way.
        const json overview = page.execute_async(
            "const done = arguments[arguments.length - 1];"
            "window.__ZUV_SHELL__.invoke('overview', {}).then((o) => done(o.preferences), "
            "(e) => done(e));");
        EXPECT_EQ(overview.at("theme"), "dark");
        // Read again to show that the restart did not write another theme over the saved one.
        EXPECT_EQ(saved_theme(state_file), "dark");
    }
}

} // namespace
} // namespace zuv::testing
