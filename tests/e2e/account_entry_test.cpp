// The entry screen of the real program against the fake site: creating an account, confirming
// it with the link from the fake's outbox, signing out from the account menu and signing in
// again, each time reaching the main frame; the password checklist of a new account, which marks
// no rule met before anything is typed. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// Clicks the first button inside `scope` whose trimmed text equals `text` exactly. `text` is
// quoted as JSON, so quotes in it are fine, but `scope` is pasted into a single-quoted script
// string and must hold no single quotes. When no button matches, `?.` turns the click into a
// silent no-op, so callers wait for the click's effect afterwards.
void click_button(WebDriverSession& page, const std::string& scope, const std::string& text) {
    page.execute("[...document.querySelectorAll('" + scope +
                 " button')].find((b) => b.textContent.trim() === " + json(text).dump() +
                 ")?.click();");
}

// One program and one site serve the whole run, and each stage needs the one before: the last
// sign-in works with the account created and confirmed earlier. The waits between stages are
// therefore ASSERTs, which stop the test at the first stage that fails.
TEST(AccountEntry, SignsUpVerifiesSignsOutAndSignsInAgain) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, entry_shown)) << page.execute("return document.body.innerHTML;");
    picture(page, "program-entry");

    click_button(page, ".en-card", "Create account");
    // The sign-in form takes an email and a password too, so only the name field proves that the
    // form has changed before the fields are filled.
    ASSERT_TRUE(page_says(page, "document.querySelector('.en-card input[name=\"name\"]')", 5s));
    fill(page, "name", "Ada Lovelace");
    fill(page, "email", " Ada@Example.com ");
    fill(page, "password", "a quiet harbour at dawn");
    submit(page);
    ASSERT_TRUE(page_says(page, "document.querySelector('.ac-form[data-step=\"verify\"]')"))
        << page.execute("return document.querySelector('.en-card').innerText;");
    EXPECT_EQ(page.execute("return document.querySelector('.ac-banner').textContent;"),
              "Account created. One more step: verify your email.");

    // The outbox is read once, without waiting, so this must come after the verify step has
    // appeared. The emptiness check guards `back()`, which is undefined on an empty vector.
    const std::vector<SentMail> mails = site.outbox();
    ASSERT_FALSE(mails.empty());
    const std::string link = mails.back().link;
    // The whole link goes into the token field, as a user would paste it from the mail.
    fill(page, "token", link);
    picture(page, "program-entry-verify");
    submit(page);
    ASSERT_TRUE(page_says(page, main_frame_shown))
        << page.execute("return document.querySelector('.en-card')?.innerText ?? '';");

    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-account-trigger')", 10s))
        << page.execute("return document.body.innerText;");
    picture(page, "program-main-frame");
    page.execute("document.querySelector('.dk-account-trigger').click();");
    // The menu's items are looked up only after the trigger's click, and the click below has no
    // `?.`, so the item must exist by then.
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('[role=menuitem]')].find((item) => "
                          "item.textContent.trim() === 'Sign out')",
                          5s));
    page.execute("[...document.querySelectorAll('[role=menuitem]')].find((item) => "
                 "item.textContent.trim() === 'Sign out').click();");
    ASSERT_TRUE(page_says(page, entry_shown));

    fill(page, "email", "ada@example.com");
    fill(page, "password", "a quiet harbour at dawn");
    submit(page);
    ASSERT_TRUE(page_says(page, main_frame_shown))
        << page.execute("return document.querySelector('.en-card')?.innerText ?? '';");
    // A rejected call resolves to null here, and `at()` on null throws, which fails the test.
    const json session = page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "window.__ZUV_SHELL__.invoke('site_session', {}).then(done, () => done(null));");
    EXPECT_EQ(session.at("user").at("email"), "ada@example.com");
    EXPECT_EQ(session.at("user").at("emailVerified"), true);
    // Exactly one login request: signing up and confirming reached the main frame without one.
    EXPECT_EQ(site.count_of("/api/auth/login"), 1U);
}

// The rules of the password checklist with their met marks, as "rule:met" texts.
constexpr const char* checklist_marks =
    "[...document.querySelectorAll('.en-card .ac-checklist li')].map((row) => "
    "row.dataset.rule + ':' + row.hasAttribute('data-met')).join(' ')";

TEST(AccountEntry, TheNewPasswordChecklistMarksNoRuleMetBeforeAnythingIsTyped) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, entry_shown)) << page.execute("return document.body.innerHTML;");
    click_button(page, ".en-card", "Create account");
    // The marks below are read once, without polling, so all three rows must be present first.
    ASSERT_TRUE(page_says(page,
                          "document.querySelectorAll('.en-card .ac-checklist li').length "
                          "=== 3",
                          5s));
    picture(page, "program-entry-checklist-empty-light");
    EXPECT_EQ(page.execute(std::string("return ") + checklist_marks + ";"),
              "length:false guess:false email:false");

    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]').click();");
    // The theme attribute is awaited so that the picture isn't taken while the page is still
    // light.
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    picture(page, "program-entry-checklist-empty-dark");
    // Once there is a password and an address, the e-mail rule is judged.
    fill(page, "email", "ada@example.com");
    fill(page, "password", "a quiet harbour at dawn");
    // Polled, since the marks follow the typing; each rule must flip from false to true.
    EXPECT_TRUE(page_says(
        page, std::string(checklist_marks) + " === 'length:true guess:true email:true'", 5s))
        << page.execute(std::string("return ") + checklist_marks + ";");
}

} // namespace
} // namespace zuv::testing
