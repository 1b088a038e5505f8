// The quick peek of the real program, signed in against the fake site: Shift+Space on the name
// of a live item without a recipe opens its peek with the item's description, whose Markdown
// link asks first and then hands the address to the desktop's default handler. The mouse resting
// on a name peeks; a click on the name opens the tool dialog and no peek follows over it. Pictures
// in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/desktop_handlers.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* shift_key = "\uE008";
constexpr const char* guide_address = "https://docs.example.org/notes/guide";

// A live row without a recipe: its peek has no document to read and shows the description.
json linked_row() {
    return row("linked-notes", "Linked Notes",
               {{"description", std::string("Keeps notes beside the code; see [the setup guide](") +
                                    guide_address + ") first."},
                {"repo", "carol/linked-notes"}});
}

constexpr const char* card_name =
    "[...document.querySelectorAll('.br-screen [role=\"listitem\"]')].find((card) => "
    "card.getAttribute('aria-label') === 'Linked Notes')?.querySelector('.cc-name')";
constexpr const char* settled_live =
    "document.querySelector('.br-status')?.textContent.startsWith('Live from ') &&"
    "document.querySelector('.br-results-wrap:not([aria-busy])')";
constexpr const char* peek = "document.querySelector('.qp-peek[data-item]')";
constexpr const char* link_dialog = "document.querySelector('dialog.dk-link-dialog[open]')";

// Scrolls the element into the middle of the window at once and answers whether, two frames
// later, it is wholly in sight and the page's height has not changed (parts of the landing
// above the results arrive late and push them down).
bool brought_into_sight(WebDriverSession& page, const std::string& element) {
    return page
        .execute_async("const done = arguments[arguments.length - 1];"
                       "const element = " +
                       element +
                       ";"
                       "const scroller = document.querySelector('.dk-scroll');"
                       "const height = scroller.scrollHeight;"
                       "element.scrollIntoView({block: 'center', behavior: 'instant'});"
                       "requestAnimationFrame(() => requestAnimationFrame(() => {"
                       "  const box = element.getBoundingClientRect();"
                       "  done(box.top >= 0 && box.bottom <= innerHeight &&"
                       "    scroller.scrollHeight === height);"
                       "}));")
        .get<bool>();
}

// Signs up and waits for the live page to settle, so that no later answer redraws the results
// under the peek, then brings the card into sight: the peek closes on the first scroll after it
// opened.
void sign_up_with_the_card_in_sight(WebDriverSession& page, FakeSite& site) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_TRUE(page_says(page, settled_live, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page, card_name)) << page.execute("return document.body.innerText;");
    ASSERT_TRUE(eventually([&] { return brought_into_sight(page, card_name); }, 20s));
}

// The peek lays out as tall as what it holds: its head row is as tall as the head's tallest
// part, not stretched to the peek's largest height.
constexpr const char* peek_fits_its_content =
    "(() => { const head = document.querySelector('.qp-peek .qp-head');"
    "  const tallest = Math.max(...[...head.children].map((e) => "
    "e.getBoundingClientRect().height));"
    "  return head.getBoundingClientRect().height - tallest < 1; })()";

std::string peek_link() {
    return std::string(peek) +
           "?.querySelector('.qp-document a[href=" + json(guide_address).dump() + "]')";
}

std::string dialog_button(const std::string& text) {
    return "[...(" + std::string(link_dialog) +
           "?.querySelectorAll('button') ?? [])].find((b) => " +
           "b.textContent.trim() === " + json(text).dump() + ")";
}

TEST(PeekLink, ShiftSpaceOpensTheDescriptionWhoseLinkGoesToTheDesktopAfterTheConfirmation) {
    FakeSite site;
    answer_listing(site, listing_body(1, false, {linked_row()}, 1));
    ProgramFolders folders;
    // Installed before the program starts, so that its opener finds only this handler.
    RecordingDesktopHandler handler(folders.data_home(), folders.config_home());
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(sign_up_with_the_card_in_sight(page, site));

    // Shift+Space on the focused name, from the keyboard.
    page.execute("(" + std::string(card_name) + ").focus({preventScroll: true});");
    ASSERT_TRUE(page_says(page, "document.activeElement === " + std::string(card_name)));
    page.press_keys({shift_key, " "});
    ASSERT_TRUE(page_says(page, peek)) << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page, peek_link()))
        << page.execute("return " + std::string(peek) + "?.innerHTML ?? null;");
    EXPECT_TRUE(page_says(page, std::string(peek) +
                                    ".querySelector('.qp-document').textContent.includes("
                                    "'Keeps notes beside the code; see the setup guide first.')"))
        << page.execute("return " + std::string(peek) + ".innerText;");
    EXPECT_TRUE(page_says(page, peek_fits_its_content, 0ms)) << page.execute(
        "return JSON.stringify(" + std::string(peek) + ".getBoundingClientRect());");
    picture(page, "program-peek-description-light");

    // The link asks before it leaves; nothing is handed to the desktop before the answer.
    page.execute("(" + peek_link() + ").click();");
    ASSERT_TRUE(page_says(page, link_dialog)) << page.execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(page, std::string(link_dialog) +
                                    ".textContent.includes('This opens docs.example.org in your "
                                    "web browser')"));
    EXPECT_TRUE(handler.arguments().empty());
    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]')?.click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    picture(page, "program-peek-link-confirm-dark");
    page.execute("(" + dialog_button("Open in browser") + ").click();");

    const std::vector<std::string> handed = handler.wait_for_arguments(1, 30s);
    ASSERT_EQ(handed.size(), 1U) << page.execute("return document.body.innerText;");
    EXPECT_EQ(handed[0], guide_address);
    EXPECT_TRUE(page_says(page, "!" + std::string(link_dialog)));
}

// The middle of the element of the script expression, in the viewport's CSS pixels.
std::pair<int, int> middle_of(WebDriverSession& page, const std::string& element) {
    const json box = page.execute("const box = (" + element +
                                  ").getBoundingClientRect();"
                                  "return [Math.round(box.left + box.width / 2),"
                                  "  Math.round(box.top + box.height / 2)];");
    return {box.at(0).get<int>(), box.at(1).get<int>()};
}

// Waits in the page until a timer set now, due after the peek's 600 ms, has run and two frames
// were drawn: a peek that was still to open has opened by then.
void past_the_peek_delay(WebDriverSession& page) {
    page.execute_async("const done = arguments[arguments.length - 1];"
                       "setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => "
                       "done(true))), 700);");
}

// Rests the mouse on the name until its peek opens, then moves it away to the window's left edge
// and waits for the peek to close. A part of the landing that arrives late can still move the
// card after it was measured, so the card is brought into sight and measured again each time.
void peek_by_resting_on_the_name(WebDriverSession& page) {
    const bool peeked = eventually(
        [&] {
            if (!brought_into_sight(page, card_name)) {
                return false;
            }
            const std::pair<int, int> name = middle_of(page, card_name);
            page.move_mouse_to(name.first, name.second);
            const bool opened = page_says(page, peek, 3s);
            page.move_mouse_to(2, name.second);
            return opened;
        },
        30s);
    ASSERT_TRUE(peeked) << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page, std::string("!") + peek));
}

// Moves the mouse onto the name and clicks it there, where it then rests: the tool dialog opens,
// and once the peek's delay has passed there is still no peek over it. Escape closes the dialog.
void click_name_and_look(WebDriverSession& page, const std::string& picture_name) {
    ASSERT_TRUE(eventually([&] { return brought_into_sight(page, card_name); }, 20s));
    const std::pair<int, int> name = middle_of(page, card_name);
    page.move_mouse_to(name.first, name.second);
    page.click_mouse();
    past_the_peek_delay(page);
    picture(page, picture_name);
    ASSERT_TRUE(page_says(page, tool_dialog)) << page.execute("return document.body.innerText;");
    past_the_peek_delay(page);
    EXPECT_TRUE(page_says(page, std::string("!") + peek, 0ms))
        << page.execute("return " + std::string(peek) + "?.outerHTML ?? null;");
    page.press_keys({"\uE00C"});
    ASSERT_TRUE(page_says(page, std::string("!") + tool_dialog));
}

TEST(PeekLink, AClickOnANameOpensTheToolDialogWithNoPeekOverIt) {
    FakeSite site;
    answer_listing(site, listing_body(1, false, {linked_row()}, 1));
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(sign_up_with_the_card_in_sight(page, site));

    // The mouse resting on the name peeks; moved away, the peek closes.
    ASSERT_NO_FATAL_FAILURE(peek_by_resting_on_the_name(page));

    ASSERT_NO_FATAL_FAILURE(click_name_and_look(page, "program-name-click-dialog-light"));
    page.move_mouse_to(2, 2);
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    ASSERT_NO_FATAL_FAILURE(click_name_and_look(page, "program-name-click-dialog-dark"));
}

} // namespace
} // namespace zuv::testing
