// The developer portal of the real program against the fake site. Ada, an approved seller, has a
// paid skill that the team sent back with a note. She imports a skill folder through the
// desktop's folder picker: the folder holds a second SKILL.md, a hidden folder, a link and a
// binary file, and only the text beside the main SKILL.md comes in. After a restart of the
// program the draft is still there; she exports it into her Downloads folder, twice, and the
// second copy takes free names. The paid skill reads "Needs changes" with the team's note.
//
// A view under the driver's control never shows a file chooser (the driver answers for it), so
// the import runs in a start of the program without the driver, driven with the X server's
// pointer and keys: the driven start before it goes the same way by hand and notes what the
// screen shows where each input goes, each input of the start without the driver waits until the
// screen shows that, and the page's web storage on disk says when the draft is kept. Pictures of
// the home screen and of the view dialog in both themes, and of the folder picker and the
// imported draft, go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "hand_clicks.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "site_accounts.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char portal_skill_text[] = "---\nname: tidy-notes\ndescription: Keeps meeting notes "
                                     "tidy.\n---\n\n# Tidy notes\n\nSort the notes by date, "
                                     "then merge the duplicates.\n";
constexpr char portal_guide_text[] = "# Guide\n\nKeep every heading short.\n";
constexpr char portal_team_note[] = "Add an example of the finished release notes.";

// The skill folder to import, below `home`: the main SKILL.md, a guide beside it in a folder
// with a second SKILL.md, a hidden folder, a link to a file outside and a picture.
std::filesystem::path portal_skill_folder(const std::filesystem::path& home) {
    const std::filesystem::path folder = home / "skills" / "tidy-notes";
    write_file(folder / "SKILL.md", portal_skill_text);
    write_file(folder / "reference" / "guide.md", portal_guide_text);
    write_file(folder / "reference" / "SKILL.md", "# An older copy\n");
    write_file(folder / ".history" / "old.md", "# Before the rewrite\n");
    write_file(home / "elsewhere.md", "# Not part of the skill\n");
    std::filesystem::create_symlink(home / "elsewhere.md", folder / "elsewhere.md");
    write_file(folder / "logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    return folder;
}

// The drafts the page keeps in its web storage.
json portal_stored_drafts(WebDriverSession& page) {
    return json::parse(page.execute("return localStorage.getItem('zuv-dev-drafts-v1') ?? '[]';")
                           .get<std::string>());
}

std::string portal_row(const std::string& key) {
    return "document.querySelector('.dv-row[data-key=' + " + js("\"" + key + "\"") + " + ']')";
}

std::string portal_menu_item(const std::string& label) {
    return "[...document.querySelectorAll('[role=\"menuitem\"]')].find((i) => "
           "i.textContent.trim() === " +
           js(label) + ")";
}

constexpr const char* portal_account_trigger = "document.querySelector('.dk-account-trigger')";
constexpr const char* portal_import_trigger =
    "[...document.querySelectorAll('.dv-start')].find((b) => b.textContent.startsWith('Import'))";

// The portal's home screen from the account menu.
void portal_open_home(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, portal_account_trigger));
    ASSERT_NO_FATAL_FAILURE(click(page, portal_menu_item("Developer portal")));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-page[data-screen=\"home\"] h1')", 20s))
        << page.execute("return document.body.innerText;");
}

class DeveloperPortal : public HandDrivenProgram {};

TEST_F(DeveloperPortal, ImportsAFolderKeepsItThroughARestartExportsItAndShowsTheTeamsNote) {
    const std::filesystem::path skill_folder = portal_skill_folder(folders.home());
    const std::filesystem::path downloads = folders.home() / "Downloads";
    std::string product_id;
    NotedHandWay to_chooser;
    {
        WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
        ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
        ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", "ada@example.com"));
        ASSERT_EQ(site.control("/__fake/developer",
                               json{{"email", "ada@example.com"}, {"status", "onayli"}}),
                  200);
        const json created =
            invoke_in_page(page, "site_submit_paid",
                           {{"submission",
                             {{"title", "Release notes"},
                              {"summary", "Writes release notes from the log."},
                              {"price", 30},
                              {"agents", {"claude"}},
                              {"files", {{{"path", "SKILL.md"}, {"content", "# Release notes\n"}}}},
                              {"images", json::array()},
                              {"claims", nullptr}}}});
        ASSERT_EQ(created.at("ok"), true) << created.dump();
        product_id = created.at("value").at("id").get<std::string>();
        ASSERT_EQ(
            site.control("/__fake/product",
                         json{{"id", product_id}, {"status", "red"}, {"note", portal_team_note}}),
            200);
        ASSERT_NO_FATAL_FAILURE(refresh_without_companion(page));

        // The way to the folder picker by hand: the account menu and its portal entry, the
        // import button and its folder entry.
        HandWay way(page, display);
        ASSERT_NO_FATAL_FAILURE(way.start());
        ASSERT_NO_FATAL_FAILURE(way.click("account menu", portal_account_trigger));
        ASSERT_NO_FATAL_FAILURE(way.click("portal entry", portal_menu_item("Developer portal")));
        ASSERT_NO_FATAL_FAILURE(way.click("import button", portal_import_trigger));
        ASSERT_NO_FATAL_FAILURE(
            way.aim_click("folder entry", portal_menu_item("Choose a skill folder…")));
        to_chooser = way.noted();
        page.close();
    }
    {
        // The same way without the driver, and the folder picked by its typed path.
        HandStart hand;
        ASSERT_NO_FATAL_FAILURE(choose_by_hand(to_chooser, skill_folder.string() + "/",
                                               "program-developer-portal-folder-picker", hand));
        // The draft is kept once the page's web storage on disk holds it.
        ASSERT_TRUE(eventually(
            [&] { return hand_storage_holds(folders, "Keeps meeting notes tidy."); }, 30s))
            << hand.program->standard_error();
        screen_picture(display, to_chooser.geometry, "program-developer-portal-imported");
        ASSERT_NO_FATAL_FAILURE(close_hand_start(hand));
    }

    WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
    ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(portal_open_home(page));

    // The draft came through the restart with the guide beside it, and nothing else of the
    // folder: the second SKILL.md and the picture were left out, the engine lists neither the
    // hidden folder nor the link.
    const json stored = portal_stored_drafts(page);
    ASSERT_EQ(stored.size(), 1U) << stored.dump();
    EXPECT_EQ(stored.at(0).at("title"), "Tidy notes");
    EXPECT_EQ(stored.at(0).at("summary"), "Keeps meeting notes tidy.");
    ASSERT_EQ(stored.at(0).at("files").size(), 1U) << stored.dump();
    EXPECT_EQ(stored.at(0).at("files").at(0).at("path"), "reference/guide.md");
    EXPECT_EQ(stored.at(0).at("files").at(0).at("content"), portal_guide_text);
    const std::string draft_key = "d:" + stored.at(0).at("id").get<std::string>();

    // The skill the team sent back comes first.
    ASSERT_TRUE(page_says(page, portal_row("p:" + product_id), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('.dv-row')].map((r) => "
                           "r.dataset.key + ' ' + r.querySelector('.dv-status').dataset.status);"),
              (json{"p:" + product_id + " changes", draft_key + " draft"}));
    EXPECT_EQ(text_of(page, portal_row("p:" + product_id) + ".querySelector('.dv-status')"),
              "Needs changes");
    // Signed in, the Updates section follows the list.
    EXPECT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.dv-home h2')].map((h) => "
                          "h.textContent).join('|') === 'Your skills|Updates'",
                          10s));
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-developer-portal-home"));

    // The team's note in the view dialog.
    ASSERT_NO_FATAL_FAILURE(click(page, button_named("Fix: Release notes")));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open] .dv-view-note')", 10s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, "document.querySelector('dialog[open] .dv-view-note p')"),
              portal_team_note);
    EXPECT_EQ(text_of(page, "document.querySelector('dialog[open] .dv-status')"), "Needs changes");
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-developer-portal-view"));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text("dialog[open] footer", "Close")));
    ASSERT_TRUE(page_says(page, "!document.querySelector('dialog[open]')", 10s));

    // The export, twice: the second copy of each file takes a free name.
    ASSERT_NO_FATAL_FAILURE(click(page, button_named("Continue: Tidy notes")));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-page[data-screen=\"flow\"]')", 10s));
    const std::set<std::string> once{"tidy-notes-SKILL.md", "guide.md"};
    const std::set<std::string> twice{"tidy-notes-SKILL.md", "guide.md", "tidy-notes-SKILL (2).md",
                                      "guide (2).md"};
    // The names are taken before the files are written: a file counts once its text is there.
    const auto exported_in_full = [&](const std::set<std::string>& wanted) {
        if (file_names_in(downloads) != wanted) {
            return false;
        }
        return std::ranges::all_of(wanted, [&](const std::string& name) {
            const std::string text = read_file(downloads / name);
            return name.starts_with("guide")
                       ? text == portal_guide_text
                       : text.find("then merge the duplicates.") != std::string::npos;
        });
    };
    for (const std::set<std::string>* wanted : {&once, &twice}) {
        ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".dv-flow-bar", "More actions")));
        ASSERT_NO_FATAL_FAILURE(click(page, portal_menu_item("Export SKILL.md")));
        EXPECT_TRUE(page_says(page,
                              "document.body.innerText.includes('SKILL.md and 1 file are "
                              "downloading.')",
                              10s))
            << page.execute("return document.body.innerText;");
        // Each export's two files arrive; the second export's beside the first, under free names.
        EXPECT_TRUE(eventually([&] { return exported_in_full(*wanted); }, 20s))
            << json(file_names_in(downloads)).dump() << "\n"
            << page.driver_log();
    }
    EXPECT_EQ(read_file(downloads / "guide.md"), portal_guide_text);
    EXPECT_EQ(read_file(downloads / "guide (2).md"), portal_guide_text);
    const std::string exported = read_file(downloads / "tidy-notes-SKILL.md");
    EXPECT_TRUE(exported.starts_with("---\nname: tidy-notes\n")) << exported;
    EXPECT_NE(exported.find("Sort the notes by date, then merge the duplicates."),
              std::string::npos)
        << exported;
    EXPECT_EQ(read_file(downloads / "tidy-notes-SKILL (2).md"), exported);
}

} // namespace
} // namespace zuv::testing
