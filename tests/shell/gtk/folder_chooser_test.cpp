// File inputs in folder mode: an input that accepts "inode/directory" gets the folder the
// picker chose, listed by the engine with each file's path inside it, without hidden entries;
// a cancelled picker changes nothing. Only "inode/directory" among the accepted types asks
// for a folder.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/folder_chooser.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

constexpr const char* folder_inputs_page =
    "<!doctype html><input id=folder type=file webkitdirectory accept=\"inode/directory\">";

// Clicks the input and answers the names its files arrive with, once a change came.
constexpr const char* folder_input_watch =
    "(() => { window.picked = null; const input = document.getElementById('folder');"
    "input.addEventListener('change', () => { window.picked = [...input.files]"
    ".map((f) => f.webkitRelativePath).sort().join(','); }, {once: true});"
    "input.addEventListener('cancel', () => { window.picked = 'cancelled'; }, {once: true});"
    "input.click(); return 'clicked'; })()";

using FolderInputs = GtkOnItsOwnDisplay;

TEST_F(FolderInputs, TheChosenFolderIsListedAndACancelChangesNothing) {
    const std::filesystem::path chosen = dir / "my-skill";
    std::filesystem::create_directories(chosen / "ref");
    std::filesystem::create_directories(chosen / ".git");
    std::ofstream(chosen / "SKILL.md") << "# Skill\n";
    std::ofstream(chosen / "ref" / "a.md") << "a";
    std::ofstream(chosen / ".git" / "config") << "x";

    int picks = 0;
    bool cancel = false;
    WebKitWebContext* context = webkit_web_context_new();
    const AppPages pages(context, {{"/index.html", folder_inputs_page}});
    const ViewInWindow shown = view_in_window(context, webkit_user_content_manager_new());
    answer_folder_choosers(shown.view, [&]() -> std::optional<std::filesystem::path> {
        ++picks;
        if (cancel) {
            return std::nullopt;
        }
        return chosen;
    });
    gtk_widget_show_all(shown.window);
    const std::string page = std::string(config::app_origin) + "/index.html";
    webkit_web_view_load_uri(shown.view, page.c_str());
    ASSERT_TRUE(pumped_until([&] { return shows_page(shown.view, page); }, 20s));

    ASSERT_EQ(evaluated(shown.view, folder_input_watch), "clicked");
    ASSERT_TRUE(pumped_until(
        [&] { return evaluated(shown.view, "String(window.picked)") != "null"; }, 20s));
    EXPECT_EQ(evaluated(shown.view, "window.picked"), "my-skill/SKILL.md,my-skill/ref/a.md");
    EXPECT_EQ(picks, 1);

    cancel = true;
    ASSERT_EQ(evaluated(shown.view, folder_input_watch), "clicked");
    ASSERT_TRUE(pumped_until([&] { return picks == 2; }, 20s));
    // As any cancelled chooser: the earlier choice stays, and no change is reported.
    EXPECT_EQ(evaluated(shown.view, "document.getElementById('folder').files.length"), "2");
    EXPECT_EQ(evaluated(shown.view, "String(window.picked).includes('SKILL.md')"), "false");
    gtk_widget_destroy(shown.window);
    g_object_unref(context);
}

TEST(FolderRequest, OnlyInodeDirectoryAsksForAFolder) {
    const gchar* folder[] = {"text/plain", "inode/directory", nullptr};
    const gchar* files[] = {"text/markdown", "text/plain", nullptr};
    EXPECT_TRUE(asks_for_folder(folder));
    EXPECT_FALSE(asks_for_folder(files));
    EXPECT_FALSE(asks_for_folder(nullptr));
}

} // namespace
} // namespace zuv::shell::gtk
