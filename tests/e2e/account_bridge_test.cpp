// Signing up from the page of the real program, through the bridge, against the fake site: the
// page's "site-session" listener hears of the new user before the call resolves.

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

using nlohmann::json;

TEST(AccountBridge, SignUpTellsThePagesListenerBeforeTheCallResolves) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());

    const json account = {{"name", "Ada Lovelace"},
                          {"email", "Ada@Example.com"},
                          {"password", "correct horse battery"},
                          {"locale", "en"}};
    // The listener notes each payload and whether the call had resolved by then.
    const json outcome = page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const shell = window.__ZUV_SHELL__;"
        "const heard = [];"
        "let resolved = false;"
        "shell.listen('site-session', (event) => heard.push({resolved, payload: event.payload}))"
        "  .then(() => shell.invoke('site_register', " +
        account.dump() +
        "))"
        "  .then((me) => { resolved = true; done({ok: true, me, heard}); },"
        "        (error) => done({ok: false, error, heard}));");

    ASSERT_EQ(outcome.at("ok"), true) << outcome.dump();
    EXPECT_EQ(outcome.at("me").at("user").at("email"), "ada@example.com");
    // The first event is the sign-up's own; the interface, now signed in, may ask for the user
    // again by itself, and each answer is told to the listener too.
    const json& heard = outcome.at("heard");
    ASSERT_GE(heard.size(), 1U) << outcome.dump();
    EXPECT_EQ(heard[0].at("resolved"), false);
    EXPECT_EQ(
        heard[0].at("payload"),
        (json{{"signedIn", true}, {"user", outcome.at("me").at("user")}, {"protected", true}}));

    EXPECT_EQ(site.count_of("/api/auth/signup"), 1U);
    EXPECT_GE(site.count_of("/api/me"), 1U);
    const json session = page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "window.__ZUV_SHELL__.invoke('site_session', {}).then(done, () => done(null));");
    EXPECT_EQ(session.at("user").at("email"), "ada@example.com");
}

} // namespace
} // namespace zuv::testing
