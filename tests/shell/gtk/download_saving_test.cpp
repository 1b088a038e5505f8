// The main view's downloads: a file the interface makes (a blob: address of its own origin) is
// saved into the Downloads folder under a free name, a second copy beside the first, and a
// download of any other address is cancelled and saves nothing.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/download_saving.hpp"
#include "support/file_text.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

// The file's text; empty while it does not exist.
std::string text_of(const std::filesystem::path& file) {
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) {
        return {};
    }
    std::string text(contents, length);
    g_free(contents);
    return text;
}

constexpr const char* download_note_script =
    "(() => { const a = document.createElement('a');"
    " a.href = URL.createObjectURL(new Blob(['# Note\\n'], {type: 'text/markdown'}));"
    " a.download = 'note.md'; document.body.append(a); a.click(); return 'ok'; })()";

using MainViewDownloads = GtkOnItsOwnDisplay;

TEST_F(MainViewDownloads, SavesOwnBlobsUnderFreeNamesAndCancelsOtherAddresses) {
    const std::filesystem::path downloads = dir / "Downloads";
    WebKitWebContext* context = webkit_web_context_new();
    const AppPages pages(context, {{"/index.html", "<!doctype html><title>app</title>"}});
    save_own_downloads(context, std::string(config::app_origin), downloads);
    const ViewInWindow shown = view_in_window(context, webkit_user_content_manager_new());
    const std::string page = std::string(config::app_origin) + "/index.html";
    webkit_web_view_load_uri(shown.view, page.c_str());
    ASSERT_TRUE(pumped_until([&] { return shows_page(shown.view, page); }, 20s));

    ASSERT_EQ(evaluated(shown.view, download_note_script), "ok");
    ASSERT_TRUE(pumped_until([&] { return text_of(downloads / "note.md") == "# Note\n"; }, 20s));
    ASSERT_EQ(evaluated(shown.view, download_note_script), "ok");
    ASSERT_TRUE(
        pumped_until([&] { return text_of(downloads / "note (2).md") == "# Note\n"; }, 20s));

    bool cancelled = false;
    WebKitDownload* outside = webkit_web_view_download_uri(shown.view, "https://127.0.0.1:9/x.md");
    g_signal_connect(outside, "failed",
                     G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer data) {
                         *static_cast<bool*>(data) = g_error_matches(
                             error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
                     }),
                     &cancelled);
    EXPECT_TRUE(pumped_until([&] { return cancelled; }, 20s));
    g_object_unref(outside);
    EXPECT_EQ(testing::file_names_in(downloads), (std::set<std::string>{"note.md", "note (2).md"}));
    gtk_widget_destroy(shown.window);
    g_object_unref(context);
}

TEST(DownloadAddress, OnlyBlobsOfTheOwnOrigin) {
    EXPECT_TRUE(is_own_blob_address("blob:zuv://localhost/1b2c", "zuv://localhost"));
    EXPECT_FALSE(is_own_blob_address("blob:zuv://localhost.evil/1b2c", "zuv://localhost"));
    EXPECT_FALSE(is_own_blob_address("blob:https://example.test/1b2c", "zuv://localhost"));
    EXPECT_FALSE(is_own_blob_address("zuv://localhost/file.md", "zuv://localhost"));
    EXPECT_FALSE(is_own_blob_address("blob:zuv://localhost", "zuv://localhost"));
}

TEST(DownloadName, LastSegmentWithoutControlCharacters) {
    EXPECT_EQ(download_file_name("../../etc/passwd"), "passwd");
    EXPECT_EQ(download_file_name("a\\b\\c.md"), "c.md");
    EXPECT_EQ(download_file_name("we\nird\x01.md"), "weird.md");
    EXPECT_EQ(download_file_name(".."), "download");
    EXPECT_EQ(download_file_name(""), "download");
}

TEST(DownloadName, FreeNameNeverAnExistingOne) {
    testing::TempDir folder;
    EXPECT_EQ(free_download_path(folder.path(), "a.md"), folder.path() / "a.md");
    std::ofstream(folder.path() / "a.md") << "x";
    std::ofstream(folder.path() / "a (2).md") << "x";
    std::filesystem::create_symlink(folder.path() / "missing", folder.path() / "a (3).md");
    EXPECT_EQ(free_download_path(folder.path(), "a.md"), folder.path() / "a (4).md");
    EXPECT_EQ(free_download_path(folder.path(), "README"), folder.path() / "README");
}

} // namespace
} // namespace zuv::shell::gtk
