// The real program with WEBKIT_DISABLE_COMPOSITING_MODE=1, the usual way round trouble with a
// graphics driver, against the fake site: signing out and opening the Community tab leave the
// program running, the page answering and showing what was asked for.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

constexpr char community_tab[] = "document.querySelector('.dk-tab[data-tab=\"community\"]')";

class EngineWithoutCompositing : public ::testing::Test {
protected:
    std::map<std::string, std::string> program_environment() const {
        std::map<std::string, std::string> environment = site_environment(folders, site.origin());
        environment["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
        return environment;
    }

    FakeSite site;
    ProgramFolders folders;
    WebDriverSession page{built_program("zuv-skills"), program_environment(), folders.root()};
};

TEST_F(EngineWithoutCompositing, SigningOutAndOpeningCommunityKeepTheProgramRunning) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(click(page, community_tab));
    ASSERT_TRUE(
        page_says(page, std::string(community_tab) + "?.getAttribute('aria-current') === 'page'"));
    ASSERT_NO_FATAL_FAILURE(settle(page));
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-tab[data-tab=\"library\"]')"));
    ASSERT_NO_FATAL_FAILURE(settle(page));

    page.execute("document.querySelector('.dk-account-trigger').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=menuitem]')]"
                                        ".find((item) => item.textContent.trim() === 'Sign out')"));
    ASSERT_TRUE(page_says(page, entry_shown));
    ASSERT_NO_FATAL_FAILURE(settle(page));
    EXPECT_EQ(page.execute("return document.querySelector('.dk-chrome') === null;"), true);
}

} // namespace
} // namespace zuv::testing
