// Two accounts of the fake site meet on the people page of the real program: Ada finds Bea in
// the directory and by search, opens her profile and asks to connect, then opens Bea's profile
// again from a notification's "/u/" link; Bea accepts on Ada's profile, and Ada sees them
// connected. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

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

// Registration, the later sign-in and the planted notification all name an account by these
// addresses, so the test must use one constant per person throughout.
constexpr char ada_email[] = "ada@example.com";
constexpr char bea_email[] = "bea@example.com";
// Two small PNG pictures: a square for the avatar and a wide gradient for the cover.
const std::string avatar_png =
    "data:image/"
    "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAwAAAAMCAIAAADZF8uwAAABSUlEQVR42g3KkZIAIRgA4HuwIAgWgi"
    "AIFoLgHiGKoqCJfmoWgiaKmuAgDMNwsee4/fj7ORodg48lx10n0APsRH6SOOU+VZ6mzt/vz6vRa/"
    "BryeuuN9AX2Bv5m8Rb7rfKt6n3S1uj"
    "bfC2ZLtrB7qB7ch3Ervcu8rd1P7S0mgZvCxZ7lqBLmAr8pXEKveqcjW1vjQ1mgZPS6a7ZqAT2Ix8JjHLPaucTc0vDY2Gwc"
    "OS4a4R6AA2Ih9J"
    "jHKPKkdT40tdo25wt6S7qwfagfXIexK93L3K3lT/"
    "UtWoGlwtqe6qgVZgNfKaRC13rbI2Vb+UNcoGZ0uyu3KgGViOPCeRy52rzE3lLz0aPQY/"
    "ljzuegJ9gD2RP0k85X6qfJp6vgQagcFgCbgLAgVgEDkkAeWGKqEp+JLXyBvsLfHu8oF6YD5yn4Qvt6/SN+X/"
    "fv8BnBDs0TWQltsAAAAASUVO"
    "RK5CYII=";
// The pieces are joined at compile time, so where one ends means nothing, but each character
// counts: the profile check compares the image's whole src with this string.
const std::string cover_png =
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAADAAAAAMCAIAAACr2KkGAAAFcklEQVR42g3OD+"
    "fCTAAA4PfjvEREREREREREFrnIRRZZZHnX"
    "rdat1q3Wrdat1q1/q9USEX2/9/"
    "d8gueff4VXTIjiwjMhPJJCmBLuaeGWEYKscM0Jl7xwLginonAsCX5Z4BXhUBW8mrCvC7uG"
    "4DYF1hK2bcHpCJuusO4Jdl+gA2GlCJYqLDVhoQumIRBTmFuCYQszR5i6gu4J2BcmZ0ELhHEojCJBfQvoIwy/gvIT/vvnX/"
    "CK"
    "gSgOngnwSIIwBe5pcMuAIAuuOXDJg3MBnIrgWAJ+"
    "GfAKOFSBVwP7Otg1gNsErAW2beB0wKYL1j1g9wEdgJUCLBUsNbDQgWkA"
    "YoK5BQwbzBwwdYHuAeyDyRloARiHYBQB9Q3QBwy/"
    "QPmBvxB8xWAUh88EfCRhmIL3NLxlYJCF1xy85OG5AE9FeCxBvwx5BR6q"
    "0KvBfR3uGtBtQtaC2zZ0OnDThesetPuQDuBKgZYKlxpc6NA0IDHh3IKGDWcOnLpQ9yD24eQMtQCOQziKoPqG6AOHX6j84F"
    "9I"
    "fMXEKC4+E+IjKYYp8Z4WbxkxyIrXnHjJi+eCeCqKx5Lol0VeEQ9V0auJ+"
    "7q4a4huU2QtcdsWnY646Yrrnmj3RToQV4poqeJS"
    "Exe6aBoiMcW5JRq2OHPEqSvqnoh9cXIWtUAch+IoEtW3iD7i8CsqP/"
    "EvJL1iUhSXngnpkZTClHRPS7eMFGSla0665KVzQToV"
    "pWNJ8ssSr0iHquTVpH1d2jUktymxlrRtS05H2nSldU+y+xIdSCtFslRpqUkLXTINiZjS3JIMW5o50tSVdE/"
    "CvjQ5S1ogjUNp"
    "FEnqW0IfafiVlJ/0F5JfMTmKy8+E/EjKYUq+p+VbRg6y8jUnX/"
    "LyuSCfivKxJPtlmVfkQ1X2avK+Lu8astuUWUvetmWnI2+6"
    "8ron232ZDuSVIluqvNTkhS6bhkxMeW7Jhi3PHHnqyronY1+enGUtkMehPIpk9S2jjzz8yspP/"
    "guhVwxFcfRMoEcShSl0T6Nb"
    "BgVZdM2hSx6dC+"
    "hURMcS8suIV9Chirwa2tfRroHcJmIttG0jp4M2XbTuIbuP6ACtFGSpaKmhhY5MAxETzS1k2GjmoKmLdA9h"
    "H03OSAvQOESjCKlvhD5o+EXKD/2F8CuGozh+JvAjicMUvqfxLYODLL7m8CWPzwV8KuJjCftlzCv4UMVeDe/"
    "reNfAbhOzFt62"
    "sdPBmy5e97Ddx3SAVwq2VLzU8ELHpoGJiecWNmw8c/DUxbqHsY8nZ6wFeBziUYTVN0YfPPxi5Yf/"
    "QuQVI1GcPBPkkSRhitzT"
    "5JYhQZZcc+SSJ+"
    "cCORXJsUT8MuEVcqgSr0b2dbJrELdJWIts28TpkE2XrHvE7hM6ICuFWCpZamShE9MgxCRzixg2mTlk6hLd"
    "I9gnkzPRAjIOySgi6pugDxl+ifIjfyH6itEoTp8J+kjSMEXvaXrL0CBLrzl6ydNzgZ6K9FiifpnyCj1UqVej+"
    "zrdNajbpKxF"
    "t23qdOimS9c9avcpHdCVQi2VLjW60KlpUGLSuUUNm84cOnWp7lHs08mZagEdh3QUUfVN0YcOv1T50b8Qe8VYFGfPBHskWZ"
    "hi"
    "9zS7ZViQZdccu+TZucBORXYsMb/"
    "MeIUdqsyrsX2d7RrMbTLWYts2czps02XrHrP7jA7YSmGWypYaW+jMNBgx2dxihs1mDpu6"
    "TPcY9tnkzLSAjUM2ipj6ZujDhl+m/NhfiL9iPIrzZ4I/kjxM8Xua3zI8yPJrjl/y/FzgpyI/"
    "lrhf5rzCD1Xu1fi+zncN7jY5"
    "a/FtmzsdvunydY/bfU4HfKVwS+VLjS90bhqcmHxuccPmM4dPXa57HPt8cuZawMchH0VcfXP04cMvV378v/"
    "8BxlhXLtOVyd0A"
    "AAAASUVORK5CYII=";

// The people page from the account menu, once its directory has listed someone.
void open_people(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    // Menu items are matched on their whole trimmed text, so an item that merely contains the word
    // is not taken.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === 'People')"));
    // Any card ends this wait, so a caller that needs one person must still wait for that card.
    // With nobody listed the wait runs out and the test fails. The text after << is evaluated only
    // on failure, so reading the page there costs a passing run nothing.
    ASSERT_TRUE(page_says(page, "document.querySelector('.pp-page .pp-card')", 20s))
        << page.execute("return document.body.innerText;");
}

// Builds a JavaScript expression and runs nothing itself. For "Bea Novak" it selects the card
// whose aria-label is "Bea Novak, open profile"; js() makes the script literal, and the inner
// double quotes are those of the CSS attribute value. The name therefore has to be free of double
// quotes and backslashes.
std::string card_of(const std::string& name) {
    return "document.querySelector('.pp-card-open[aria-label=' + " +
           js("\"" + name + ", open profile\"") + " + ']')";
}

// Opens the profile of the listed person `name` and waits until it shows.
void open_card(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(click(page, card_of(name)));
    // The optional chaining yields undefined while no profile is on the page, so the comparison is
    // simply false until the name appears and does not throw in between.
    ASSERT_TRUE(page_says(
        page, "document.querySelector('.pp-profile-name')?.textContent === " + js(name), 20s))
        << page.execute("return document.body.innerText;");
}

// The search is limited to the profile's action row, so a button with the same text elsewhere is
// not found. The expression serves both as something to click and as a condition to wait for.
std::string profile_button(const std::string& text) {
    return button_with_text(".pp-profile-actions", text);
}

// One browser session plays both people in turn, so each change of person needs a logout or a new
// sign-in. Bea has to exist before Ada opens the directory, because open_people fails on an empty
// one. The asserting helpers are wrapped because a failed ASSERT leaves only the function it
// stands in; the wrapper ends the test as well.
TEST(PeopleConnect, TwoAccountsFindEachOtherConnectAndSeeTheConnection) {
    // Locals are destroyed in reverse order, so the browser session ends before the folders and
    // the site that it works with.
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    // Bea joins first and fills in her profile.
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", bea_email));
    // The handle is set explicitly because the "@bea_novak" check and the "/u/bea_novak" link
    // below both depend on this exact value.
    const json handle = invoke_in_page(page, "site_people_handle", {{"handle", "bea_novak"}});
    ASSERT_EQ(handle.at("ok"), true) << handle.dump();
    // nlohmann::json makes a brace list an object only if each element is a two-item list starting
    // with a string. So "edit" becomes an object, while the two agent names stay an array. The
    // line break in the bio is deliberate test data: it has to come back unchanged on the profile.
    const json edited = invoke_in_page(page, "site_people_profile_update",
                                       {{"edit",
                                         {{"motto", "Agents for tidy repositories."},
                                          {"bio", "I build small agents.\nMostly for code review."},
                                          {"links", {"https://bea.example/blog"}},
                                          {"agents", {"claude", "codex"}}}}});
    ASSERT_EQ(edited.at("ok"), true) << edited.dump();
    // A braced list in a range-for needs elements of one type; both pairs deduce to a const char*
    // and a std::string, so a further kind has to be written the same way.
    for (const auto& [kind, data] :
         {std::pair{"avatar", avatar_png}, std::pair{"cover", cover_png}}) {
        const json uploaded =
            invoke_in_page(page, "site_people_picture_upload", {{"kind", kind}, {"data", data}});
        ASSERT_EQ(uploaded.at("ok"), true) << uploaded.dump();
    }
    // Bea's session has to end here, so that the next registration starts without anyone signed
    // in.
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);

    // Ada joins and finds her.
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", ada_email));
    // The reload starts the interface again with Ada signed in, and the wait keeps the first menu
    // click from coming before the main frame is there.
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(open_people(page));
    // open_people was content with any card; this waits for Bea's own.
    ASSERT_TRUE(page_says(page, card_of("Bea Novak")));
    settled_picture(page, "program-people-directory-light");

    // Calling the prototype's setter passes by any value property that a UI library has put on the
    // element itself, so the library notices the change when the event comes. The event has to
    // bubble to reach listeners placed higher in the document.
    page.execute("const input = document.querySelector('.pp-find-bar input');"
                 "const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "
                 "'value').set;"
                 "set.call(input, 'bea');"
                 "input.dispatchEvent(new Event('input', {bubbles: true}));");
    // The card alone would prove nothing, since the full directory already showed it before the
    // search. The results title with the typed query shows that the list now belongs to the
    // search.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('#pp-results-title')?.textContent === "
                          "'Results for “bea”' && " +
                              card_of("Bea Novak"),
                          20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-people-search-light");

    ASSERT_NO_FATAL_FAILURE(open_card(page, "Bea Novak"));
    // The "@" is added for display; the handle was set without it.
    EXPECT_EQ(text_of(page, "document.querySelector('.pp-profile-handle')"), "@bea_novak");
    EXPECT_EQ(text_of(page, "document.querySelector('.pp-profile-motto')"),
              "Agents for tidy repositories.");
    // Her pictures arrive through the program as the data URLs of what she uploaded.
    EXPECT_TRUE(page_says(page,
                          "document.querySelector('.pp-profile-avatar img')?.getAttribute('src') "
                          "=== " +
                              js(avatar_png) +
                              " && document.querySelector('.pp-cover-image')"
                              "?.getAttribute('src') === " +
                              js(cover_png),
                          20s))
        << page.execute("return document.querySelector('.pp-profile-head').outerHTML;");
    // The expected text includes the newline. textContent returns it whatever the styling, and the
    // white-space value printed on failure tells whether the break would also be visible.
    EXPECT_EQ(page.execute("return document.querySelector('.pp-bio').textContent;"),
              "I build small agents.\nMostly for code review.")
        << page.execute("return getComputedStyle(document.querySelector('.pp-bio')).whiteSpace;");

    // The notification that the site would send: Bea's profile by its "/u/" link.
    ASSERT_TRUE(site.notify(ada_email, "takip", "Bea Novak seni takip etmeye başladı.",
                            "https://zuvskills.example/u/bea_novak"));
    // The notification is put on the site before this click, because the refresh that follows the
    // request is what brings it to the bell.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, profile_button("Connect")));
    // Both signs are required: the status line reports the outcome, and the changed button shows
    // that the profile has taken on the new state.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-status')?.textContent === 'Request sent to "
                          "Bea Novak.' && " +
                              profile_button("Cancel request"),
                          20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-people-profile-light");
    // The theme is not switched back in this test, which is why the later pictures are the dark
    // ones.
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-people-profile-dark");

    // The connection refreshed the notifications: the bell has the new one, whose link opens
    // Bea's profile from another screen.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.nt-bell')?.getAttribute('aria-label') === "
                          "'Notifications, 1 unread'",
                          20s));
    // A missing button is passed over silently here; the wait that follows then fails.
    page.execute("[...document.querySelectorAll('.dk-tab, button')].find((b) => "
                 "b.textContent.trim() === 'Browse')?.click();");
    // Bea's profile is still open at this point. Unless it is gone first, the check after the
    // notification click would be met by the old view, even if the link did nothing.
    ASSERT_TRUE(page_says(page, "!document.querySelector('.pp-page')", 10s));
    page.execute("document.querySelector('.nt-bell').click();");
    // The row is found by the name in it, so the wording of the rest of the message does not
    // matter.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.nt-panel .nt-row')].find("
                                        "(row) => row.textContent.includes('Bea Novak'))"));
    // "Cancel request" shows that the profile opened from the link also knows about the pending
    // request, not just the name.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-profile-name')?.textContent === 'Bea "
                          "Novak' && " +
                              profile_button("Cancel request"),
                          20s))
        << page.execute("return document.body.innerText;");

    // Bea accepts on Ada's profile.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, bea_email));
    ASSERT_NO_FATAL_FAILURE(open_people(page));
    ASSERT_NO_FATAL_FAILURE(open_card(page, "Ada Lovelace"));
    // One pending request looks different from each side: the asker gets "Cancel request", the
    // person asked gets "Accept request".
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, profile_button("Accept request")));
    ASSERT_TRUE(page_says(page, profile_button("Connected"), 20s))
        << page.execute("return document.body.innerText;");

    // Ada sees the connection.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, ada_email));
    ASSERT_NO_FATAL_FAILURE(open_people(page));
    settled_picture(page, "program-people-directory-dark");
    ASSERT_NO_FATAL_FAILURE(open_card(page, "Bea Novak"));
    ASSERT_TRUE(page_says(page, profile_button("Connected"), 20s))
        << page.execute("return document.body.innerText;");
    // A substring search, since the line may hold other details beside the count.
    EXPECT_EQ(text_of(page, "document.querySelector('.pp-profile-meta')").find("1 connection") !=
                  std::string::npos,
              true)
        << text_of(page, "document.querySelector('.pp-profile-meta')");
    settled_picture(page, "program-people-connected-dark");
}

// The item `text` of the "More" menu of the open profile.
void choose_more(WebDriverSession& page, const std::string& text) {
    // A profile has to be open already, as the "More" button is looked for among its actions. The
    // menu's items are searched for in the whole document, by exact trimmed text.
    ASSERT_NO_FATAL_FAILURE(click(page, profile_button("More")));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === " +
                                            js(text) + ")"));
}

// The match is exact, so callers pass the full sentence with its final period.
std::string status_is(const std::string& text) {
    return "document.querySelector('.pp-status')?.textContent === " + js(text);
}

// The report comes before the block, because blocking takes Bea out of the directory from which
// her profile was opened.
TEST(PeopleConnect, AProfileIsReportedAndBlockedAndLeavesTheDirectory) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    // Filled in by the registration helper through a reference, as functions that use ASSERT must
    // return void. It is compared with the id in the report later.
    std::string bea_id;
    ASSERT_NO_FATAL_FAILURE(register_bea_then_ada(page, site, bea_id));
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(open_people(page));
    ASSERT_NO_FATAL_FAILURE(open_card(page, "Bea Novak"));

    // The report reaches the site as a report of the person, with the trimmed note.
    ASSERT_NO_FATAL_FAILURE(choose_more(page, "Report"));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open] .sk-report')", 10s));
    // The value "spam" is what the site should receive as the reason. The spaces around the note
    // are there so that the check of the request can tell a trimmed note from an untrimmed one.
    page.execute("document.querySelector('dialog[open] input[value=\"spam\"]').click();"
                 "const note = document.querySelector('dialog[open] textarea');"
                 "Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')"
                 ".set.call(note, '  Sends the same link to everyone.  ');"
                 "note.dispatchEvent(new Event('input', {bubbles: true}));");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Send report")));
    // This wait has to come before the request log is read: the thanks appear once the report has
    // arrived, so the log then holds it.
    ASSERT_TRUE(page_says(page, status_is("Thanks. Your report reached the ZUV team."), 20s))
        << page.execute("return document.body.innerText;");
    // Stays empty if no report was posted, which the assertion after the loop turns into a clear
    // failure. With several reports the last one would be kept.
    std::optional<json> report;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "POST" && request.path() == "/api/reports") {
            report = json::parse(request.body);
        }
    }
    ASSERT_TRUE(report.has_value());
    // The whole object is compared, so an extra or missing field fails, while the order of keys
    // does not matter. The added parentheses keep the macro from splitting its arguments at the
    // commas inside the braces.
    EXPECT_EQ(*report, (json{{"id", bea_id},
                             {"kind", "kisi"},
                             {"note", "Sends the same link to everyone."},
                             {"reason", "spam"}}));

    // After the question, the block holds on the site: Bea leaves Ada's directory.
    ASSERT_NO_FATAL_FAILURE(choose_more(page, "Block"));
    // The menu item only opens the question. The button with the same text is looked for inside
    // the open dialog, so the two cannot be confused.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Block")));
    ASSERT_TRUE(page_says(page, status_is("You blocked Bea Novak."), 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".pp-profile-back", "All people")));
    // Bea was the only other account, so with her blocked the list is empty; Ada's own account
    // does not count as listed for her.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-empty')?.textContent === 'Nobody is listed "
                          "yet.'",
                          20s))
        << page.execute("return document.body.innerText;");
}

} // namespace
} // namespace zuv::testing
