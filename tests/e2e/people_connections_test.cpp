// The connection lists of the people page in the real program against the fake site: Ada asks
// Bea to connect; Bea finds the request under "Requests to you", accepts it there, and Ada is
// then among her connections. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The people page from the account menu, then its Connections tab with the list `list`.
void open_connection_list(WebDriverSession& page, const std::string& list) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === 'People')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')]"
                                        ".find((t) => t.textContent.trim() === 'Connections')"));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".pp-connections", list)));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-connections-list, .pp-connections "
                          ".pp-empty')",
                          20s))
        << page.execute("return document.body.innerText;");
}

std::string listed_names() {
    return "[...document.querySelectorAll('.pp-connection-name-text')].map((n) => "
           "n.textContent).join(',')";
}

TEST(PeopleConnections, BeaAcceptsAdasRequestFromTheRequestsToHer) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    std::string bea_id;
    ASSERT_NO_FATAL_FAILURE(register_bea_then_ada(page, site, bea_id));
    const json asked =
        invoke_in_page(page, "site_people_connect", {{"user", bea_id}, {"action", "request"}});
    ASSERT_EQ(asked.at("ok"), true) << asked.dump();

    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, "bea@example.com"));
    ASSERT_NO_FATAL_FAILURE(open_connection_list(page, "Requests to you"));
    ASSERT_TRUE(page_says(page, listed_names() + " === 'Ada Lovelace'", 20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-people-requests-light");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_named("Accept: Ada Lovelace")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-connections .pp-empty')?.textContent === "
                          "'Nobody has asked to connect with you.'",
                          20s))
        << page.execute("return document.body.innerText;");

    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".pp-connections", "Connected")));
    ASSERT_TRUE(page_says(page, listed_names() + " === 'Ada Lovelace'", 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-people-connected-list-dark");
}

} // namespace
} // namespace zuv::testing
