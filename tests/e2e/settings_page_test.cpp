// The Settings page of the real program, signed in against the fake site and reached through
// the account menu: the catalogue layout is saved into state.json, "Open folder" hands the data
// folder to the desktop's default handler (a recording one, in the test's own XDG folders), the
// App updates section says why this copy does not update itself, and pictures of the page in
// both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/desktop_handlers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The preference as state.json holds it now; null while the file or the key is missing.
json saved_preference(const std::filesystem::path& state_file, const std::string& key) {
    const json state = json::parse(read_file(state_file), nullptr, false);
    if (!state.is_object() || !state.contains("preferences")) {
        return nullptr;
    }
    return state.at("preferences").value(key, json());
}

// The Settings row whose label is `label`, as a page expression.
std::string settings_row(const std::string& label) {
    return "[...document.querySelectorAll('.st-page .st-row')].find((row) => "
           "row.querySelector('.st-row-label')?.textContent.trim() === " +
           json(label).dump() + ")";
}

// The button of that row whose text is `text`.
std::string row_button(const std::string& label, const std::string& text) {
    return "[...(" + settings_row(label) +
           "?.querySelectorAll('button') ?? [])].find((button) => "
           "button.textContent.trim() === " +
           json(text).dump() + ")";
}

class SettingsPage : public ::testing::Test {
protected:
    void SetUp() override {
        std::map<std::string, std::string> environment = folders_.environment();
        environment["ZUV_PEERS_JSON"] = json{{"site", site_.origin()}}.dump();
        page_ = std::make_unique<WebDriverSession>(built_program("zuv-skills"), environment,
                                                   folders_.root());
        ASSERT_TRUE(page_says(*page_, "document.querySelector('.en-entry .en-card form')"))
            << page_->execute("return document.body.innerHTML;");
        sign_up(*page_, site_);
        ASSERT_TRUE(page_says(*page_, "document.querySelector('.dk-chrome')"))
            << page_->execute("return document.body.innerText;");

        page_->execute("document.querySelector('button[aria-label^=\"Account menu\"]').click();");
        const std::string settings_item =
            "[...document.querySelectorAll('[role=\"menuitem\"]')].find((item) => "
            "item.textContent.trim() === 'Settings')";
        ASSERT_TRUE(page_says(*page_, settings_item, 10s))
            << page_->execute("return document.body.innerText;");
        page_->execute(settings_item + ".click();");
        ASSERT_TRUE(page_says(*page_, settings_row("Catalog layout")))
            << page_->execute("return document.body.innerText;");
    }

    void click(const std::string& element) {
        ASSERT_TRUE(page_says(*page_, element + "?.disabled === false", 10s))
            << page_->execute("return document.body.innerText;");
        page_->execute(element + ".click();");
    }

    std::filesystem::path state_file() const { return folders_.data_dir() / "state.json"; }

    FakeSite site_;
    ProgramFolders folders_;
    // Installed before the program starts, so that its opener finds only this handler.
    RecordingDesktopHandler handler_{folders_.data_home(), folders_.config_home()};
    std::unique_ptr<WebDriverSession> page_;
};

TEST_F(SettingsPage, LayoutListIsSavedIntoState) {
    const std::string list = row_button("Catalog layout", "List");
    ASSERT_TRUE(page_says(*page_, list + "?.getAttribute('aria-pressed') === 'false'", 10s));
    ASSERT_NE(saved_preference(state_file(), "layout"), "list");

    click(list);
    EXPECT_TRUE(page_says(*page_, list + "?.getAttribute('aria-pressed') === 'true'", 10s));
    EXPECT_TRUE(eventually([&] { return saved_preference(state_file(), "layout") == "list"; }, 10s))
        << read_file(state_file());
}

TEST_F(SettingsPage, OpenFolderHandsTheDataFolderToTheDesktop) {
    ASSERT_TRUE(page_says(*page_, settings_row("Data folder"), 10s))
        << page_->execute("return document.body.innerText;");
    click(row_button("Data folder", "Open folder"));

    const std::vector<std::string> handed = handler_.wait_for_arguments(1, 30s);
    ASSERT_EQ(handed.size(), 1U) << page_->execute("return document.body.innerText;");
    const std::optional<std::filesystem::path> opened = opened_path(handed[0]);
    ASSERT_TRUE(opened) << handed[0];
    EXPECT_TRUE(std::filesystem::equivalent(*opened, folders_.data_dir())) << handed[0];
    EXPECT_FALSE(
        page_says(*page_, settings_row("Data folder") + "?.querySelector('.st-row-error')", 0ms));
}

// The test build is packaged as "none": its App updates section says why it does not update
// itself, and offers no check.
TEST_F(SettingsPage, AppUpdatesSayThisCopyWasNotInstalledWithTheSetup) {
    const std::string card = "document.querySelector('.st-page .au-card')";
    ASSERT_TRUE(page_says(*page_, card + "?.getAttribute('data-phase') === 'off'", 20s))
        << page_->execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(*page_,
                          card + "?.querySelector('.au-status')?.textContent.trim() === "
                                 "'Off: this copy was not installed with the ZUV setup.'",
                          10s))
        << page_->execute("return " + card + "?.innerText;");
    EXPECT_FALSE(page_says(*page_,
                           "[...(" + card +
                               "?.querySelectorAll('button') ?? [])].some((button) => "
                               "button.textContent.trim() === 'Check now')",
                           0ms))
        << page_->execute("return " + card + "?.innerText;");
}

TEST_F(SettingsPage, PicturesInLightAndDark) {
    const std::string light = row_button("Theme", "Light");
    const std::string dark = row_button("Theme", "Dark");
    const std::string theme_is = "document.documentElement.getAttribute('data-theme') === ";

    click(light);
    ASSERT_TRUE(page_says(*page_, theme_is + "'light'", 10s));
    ASSERT_TRUE(page_says(*page_, light + "?.getAttribute('aria-pressed') === 'true'", 10s));
    EXPECT_TRUE(eventually([&] { return saved_preference(state_file(), "theme") == "light"; }, 10s))
        << read_file(state_file());
    picture(*page_, "program-settings-light");

    click(dark);
    ASSERT_TRUE(page_says(*page_, theme_is + "'dark'", 10s));
    ASSERT_TRUE(page_says(*page_, dark + "?.getAttribute('aria-pressed') === 'true'", 10s));
    EXPECT_TRUE(eventually([&] { return saved_preference(state_file(), "theme") == "dark"; }, 10s))
        << read_file(state_file());
    picture(*page_, "program-settings-dark");
}

} // namespace
} // namespace zuv::testing
