// Skill updates in the real program, signed in against the fake site, with the live skill
// "PDF Tools" installed in Claude Code before its developer announced a new version: the
// installed table marks the skill as updated, and its tool dialog and tool page show the
// version with "New" and "New since your install". Pictures of the table and the card, in both
// themes, go to ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"
#include "tool_page_steps.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The seeded record carries this item id, while the announcement below names the skill
// "k:pdf-tools". The marks appear only when the program connects the two.
constexpr const char* updates_pdf_item = "zuv-live:pdf-tools";
// A script expression, not a value: callers append to it and run it in the page. The record id in
// it has to equal the one that updates_seeded_store writes.
constexpr const char* updates_pdf_row =
    "document.querySelector('#settings-installed tr[data-record=\"rec-pdf-tools\"]')";
constexpr const char* updates_card = "document.querySelector('.sv-aside [data-card=\"updates\"]')";
// Asking for [open] keeps a closed dialog that is still in the page from satisfying a wait.
constexpr const char* updates_dialog_fact =
    "document.querySelector('dialog.dt-dialog[open] [data-fact=\"latest-update\"]')";

// A machine where the live skill was installed into Claude Code early in the year; the time is
// written without a zone, as older records are.
json updates_seeded_store(const std::filesystem::path& skill_folder) {
    // The tool page's "You installed it on Jan 2, 2026." is checked against this date, so the two
    // change together.
    const std::string at = "2026-01-02T10:00:00";
    // The record's path is the folder the test really creates, and the history holds the matching
    // install action with the same time, so both lists tell of one install.
    return {{"installed", json::array({{{"id", "rec-pdf-tools"},
                                        {"itemId", updates_pdf_item},
                                        {"agentId", "claude"},
                                        {"name", "PDF Tools"},
                                        {"type", "skill"},
                                        {"at", at},
                                        {"path", skill_folder.string()}}})},
            {"history", json::array({{{"id", "act-pdf-tools"},
                                      {"name", "PDF Tools"},
                                      {"agentId", "claude"},
                                      {"action", "install"},
                                      {"at", at}}})},
            {"favorites", json::array()}};
}

std::string updates_text_of(WebDriverSession& page, const std::string& element) {
    const json text = page.execute("return " + element + "?.innerText ?? null;");
    return text.is_string() ? text.get<std::string>() : "(missing)";
}

// The install exists on disk and in state.json before the program starts, and the version is
// announced only after sign-up. That order makes 2.0.0 newer than the install, which "New since
// your install" depends on.
TEST(SkillUpdates, AnAnnouncedVersionMarksTheInstalledSkillAndShowsOnItsDialogAndPage) {
    FakeSite site;
    ProgramFolders folders;
    const std::filesystem::path skill_folder = folders.home() / ".claude/skills/pdf-tools";
    std::filesystem::create_directories(skill_folder);
    write_file(skill_folder / "SKILL.md", "---\nname: pdf-tools\n---\n");
    // The program has not run yet, so the test makes the data folder itself before it writes the
    // state there.
    std::filesystem::create_directories(folders.data_dir());
    write_file(folders.data_dir() / "state.json", updates_seeded_store(skill_folder).dump(2));
    // Declared after the site and the folders, so it is destroyed before them and never outlives
    // the server and the files it uses.
    WebDriverSession page(built_program("zuv-skills"), site_environment(folders, site.origin()),
                          folders.root());
    // A failed ASSERT inside a helper only leaves the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));

    // The developer announces 2.0.0; the site measures it.
    const json announced = invoke_in_page(
        page, "site_announce_update",
        {{"skill", "k:pdf-tools"}, {"version", "2.0.0"}, {"note", "Fills forms faster."}});
    // Checked before the value is read, because `at` throws on a missing key and would hide the
    // answer that this message prints.
    ASSERT_EQ(announced.at("ok"), true) << announced.dump();
    EXPECT_EQ(announced.at("value").at("version"), "2.0.0");
    // Gives the announced version its two scores, 71 before and 74.36 after, which the tool page's
    // card shows at the end. Skill and version must be those of the announcement.
    ASSERT_EQ(site.control("/__fake/updates", json{{"skill", "k:pdf-tools"},
                                                   {"version", "2.0.0"},
                                                   {"status", "yayinda"},
                                                   {"state", "olcum"},
                                                   {"before", 71},
                                                   {"after", 74.36}}),
              200);

    // The installed table marks the skill, with the sentence describing its name button.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "installed"));
    // The `?.` lets the wait run while the row is not drawn yet: the expression is then undefined
    // instead of an error.
    const std::string marker =
        std::string(updates_pdf_row) + "?.querySelector('[data-update-note]')";
    ASSERT_TRUE(page_says(page, marker, 30s))
        << updates_text_of(page, "document.getElementById('settings-installed')");
    const json sentence = page.execute("return " + marker + ".getAttribute('title');");
    ASSERT_TRUE(sentence.is_string());
    // Only the start is compared, since the date that follows depends on when the test runs.
    EXPECT_TRUE(sentence.get<std::string>().starts_with("Version 2.0.0 was published on "))
        << sentence.dump();
    // Follows the button's aria-describedby to the element it names, whose text must equal the
    // marker's title. A dangling id gives null, which never equals the sentence.
    EXPECT_EQ(page.execute("const button = " + std::string(updates_pdf_row) +
                           ".querySelector('button.it-name');"
                           "return document.getElementById(button.getAttribute('aria-describedby'))"
                           "?.textContent ?? null;"),
              sentence);
    // An instant scroll leaves no animation under way when the pictures are taken.
    page.execute("document.getElementById('settings-installed').scrollIntoView({block: 'start', "
                 "behavior: 'instant'});");
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "skill-updates-installed"));

    // The tool dialog's fact, from the quick search.
    page.press_keys({std::string(WebDriverSession::control_key), "k"});
    // The constant is spliced into the quoted selector, so it must be a plain CSS selector without
    // single quotes.
    const std::string field =
        std::string("document.querySelector('.cp-dialog ") + quick_search_field + "')";
    // Keys typed before the field has the focus could go elsewhere, so the focus is waited for
    // first.
    ASSERT_TRUE(page_says(page, "document.activeElement === " + field, 10s));
    // These words are not in the name "PDF Tools", so the row has to be found by other text. It is
    // then picked by its exact name, whatever else matches.
    page.type_text("Reads and fills");
    const std::string pdf_row =
        "[...document.querySelectorAll('.cp-dialog .cp-row')].find((row) => "
        "row.querySelector('.cp-row-name')?.textContent.trim() === 'PDF Tools')";
    ASSERT_TRUE(page_says(page, pdf_row)) << page.execute("return document.body.innerText;");
    page.execute("(" + pdf_row + ").click();");
    ASSERT_TRUE(page_says(page, updates_dialog_fact, 30s))
        << updates_text_of(page, "document.querySelector('dialog.dt-dialog[open]')");
    // The fact's value; the badge, the version and the note's title are all read from this one
    // element.
    const std::string fact_value = std::string(updates_dialog_fact) + ".querySelector('dd')";
    EXPECT_EQ(page.execute("return " + fact_value + ".querySelector('.ui-badge')?.textContent;"),
              "New");
    // textContent joins the badge and the version without a space: "New" and "2.0.0 · " read
    // "New2.0.0 · ". What follows the dot is left unchecked.
    EXPECT_TRUE(page.execute("return " + fact_value + ".textContent;")
                    .get<std::string>()
                    .starts_with("New2.0.0 · "));
    // The note given with the announcement comes back as the tooltip of the value.
    EXPECT_EQ(page.execute("return " + fact_value + ".getAttribute('title');"),
              "Fills forms faster.");

    // The tool page's card, after the About card.
    page.execute("document.querySelector('dialog.dt-dialog[open] .dt-full').click();");
    ASSERT_TRUE(page_says(page, updates_card, 30s))
        << page.execute("return document.body.innerText;");
    // Joining the names checks the order and the set at once: an extra, missing or moved card
    // changes the string.
    EXPECT_EQ(
        page.execute("return [...document.querySelectorAll('.sv-aside > .sv-card')].map((card) => "
                     "card.getAttribute('data-card')).join(',');"),
        "about,updates,before-installing");
    // Two texts run together here as well, the label and the sentence with the seeded install
    // date.
    EXPECT_EQ(page.execute("return " + std::string(updates_card) +
                           ".querySelector('.up-fresh').textContent;"),
              "New since your installYou installed it on Jan 2, 2026.");
    EXPECT_EQ(page.execute("return " + std::string(updates_card) +
                           ".querySelector('.up-version').textContent;"),
              "2.0.0");
    // The difference is 74.36 - 71 = 3.36, shown with one decimal as +3.4, while the scores keep
    // their own digits.
    EXPECT_EQ(page.execute("return " + std::string(updates_card) +
                           ".querySelector('.up-score').textContent;"),
              "71 → 74.36 (+3.4)");
    page.execute(std::string(updates_card) +
                 ".scrollIntoView({block: 'center', behavior: 'instant'});");
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "skill-updates-tool-card"));
}

} // namespace
} // namespace zuv::testing
