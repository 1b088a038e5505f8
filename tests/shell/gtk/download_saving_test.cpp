// The main view's downloads: a file the interface makes (a blob: address of its own origin) is
// saved into the Downloads folder under a free name, a second copy beside the first, two copies
// at once under two names, and the page hears of each download; a file that cannot be saved is
// told to the page as failed, and a download of any other address is cancelled and saves nothing.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    // On failure GLib leaves `contents` null, so there is nothing to free. An existing but empty
    // file also gives an empty string, so this helper alone cannot tell the two apart.
    if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) {
        return {};
    }
    // The length is passed on so that a zero byte inside the file does not cut the text short.
    std::string text(contents, length);
    g_free(contents);
    return text;
}

// Each run makes a new Blob and so a new address, while the suggested name stays `note.md`. The
// returned address is what the tests look up in the heard news, so two runs can be told apart.
constexpr const char* download_note_script =
    "(() => { const a = document.createElement('a');"
    " a.href = URL.createObjectURL(new Blob(['# Note\\n'], {type: 'text/markdown'}));"
    " a.download = 'note.md'; document.body.append(a); a.click(); return a.href; })()";

// What the page of `view` heard, as "state address" lines.
struct HeardDownloads {
    // Null until `open_page` sets it. The listener compares against it when news arrives, so it
    // must be set before a download starts.
    WebKitWebView* view = nullptr;
    std::vector<std::string> lines;

    DownloadListener listener() {
        // Captures `this`, so the struct must stay where it is and outlive the web context that
        // holds the listener.
        return [this](const DownloadNews& news) {
            EXPECT_EQ(news.view, view);
            lines.push_back(download_state_payload(news).text);
        };
    }
    // Compares whole payload texts. The view is no part of that text; only the address and the
    // state decide a match.
    long count(const std::string& address, DownloadState state) const {
        return std::count(lines.begin(), lines.end(),
                          download_state_payload({view, address, state}).text);
    }
    bool has(const std::string& address, DownloadState state) const {
        return count(address, state) > 0;
    }
};

// A view of the application's page on a context whose downloads go to `downloads`.
class MainViewDownloads : public AppPageOnItsOwnDisplay {
protected:
    void open_page(const std::filesystem::path& downloads) {
        // The download hook is installed in the prepare step, before the page loads, so no
        // download of the page can come ahead of it.
        open_app_page([&](WebKitWebContext* own, WebKitUserContentManager*) {
            save_own_downloads(own, std::string(config::app_origin), downloads, heard.listener());
        });
        // A fatal failure inside `open_app_page` returns only from that function, so this line
        // still runs. Callers therefore wrap `open_page` in ASSERT_NO_FATAL_FAILURE.
        heard.view = shown.view;
    }

    // As a fixture member it is destroyed only after TearDown has released the context, which
    // keeps the listener's pointer valid.
    HeardDownloads heard;
};

TEST_F(MainViewDownloads, SavesOwnBlobsUnderFreeNamesAndCancelsOtherAddresses) {
    // Not created here: the first download has to succeed although the folder does not exist yet.
    const std::filesystem::path downloads = dir / "Downloads";
    ASSERT_NO_FATAL_FAILURE(open_page(downloads));

    const std::string first = evaluated(shown.view, download_note_script);
    ASSERT_TRUE(first.starts_with("blob:")) << first;
    // Waiting for the first file to be saved fixes the order: `note.md` is taken when the second
    // download asks, so that one must become `note (2).md`.
    ASSERT_TRUE(pumped_until([&] { return heard.has(first, DownloadState::Saved); }, 20s));
    EXPECT_EQ(text_of(downloads / "note.md"), "# Note\n");
    const std::string second = evaluated(shown.view, download_note_script);
    ASSERT_TRUE(pumped_until([&] { return heard.has(second, DownloadState::Saved); }, 20s));
    EXPECT_EQ(text_of(downloads / "note (2).md"), "# Note\n");
    EXPECT_TRUE(heard.has(first, DownloadState::Started));
    EXPECT_TRUE(heard.has(second, DownloadState::Started));

    bool cancelled = false;
    // The call hands over a reference, released below. The loop does not run before the signal is
    // connected, so the failure cannot be missed.
    WebKitDownload* outside = webkit_web_view_download_uri(shown.view, "https://127.0.0.1:9/x.md");
    // The exact error code matters: a refused connection would also emit "failed", but with
    // another code, and `cancelled` would stay false.
    g_signal_connect(outside, "failed",
                     G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer data) {
                         *static_cast<bool*>(data) = g_error_matches(
                             error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
                     }),
                     &cancelled);
    EXPECT_TRUE(pumped_until([&] { return cancelled; }, 20s));
    g_object_unref(outside);
    EXPECT_EQ(testing::file_names_in(downloads), (std::set<std::string>{"note.md", "note (2).md"}));
    // Two own downloads with Started and Saved each make 4 lines; a fifth would come from the
    // outside address.
    EXPECT_EQ(heard.lines.size(), 4u) << "the page hears nothing of a download not its own";
}

// Both downloads ask for their names before the engine has written either file.
TEST_F(MainViewDownloads, TwoDownloadsOfOneNameAtOnceGetTwoNames) {
    const std::filesystem::path downloads = dir / "Downloads";
    ASSERT_NO_FATAL_FAILURE(open_page(downloads));
    // Only makes the address and clicks nothing, so both downloads below share it. That is why the
    // wait counts reports instead of asking whether one exists.
    const std::string address = evaluated(
        shown.view, "URL.createObjectURL(new Blob(['# Same\\n'], {type: 'text/markdown'}))");
    ASSERT_TRUE(address.starts_with("blob:")) << address;

    WebKitDownload* one = webkit_web_view_download_uri(shown.view, address.c_str());
    WebKitDownload* other = webkit_web_view_download_uri(shown.view, address.c_str());
    ASSERT_TRUE(pumped_until(
        [&] {
            // Counts both outcomes, so one saved and one failed (1 + 1 = 2) ends the wait at once
            // and the check below names the failure, instead of running into the time limit.
            return heard.count(address, DownloadState::Saved) +
                       heard.count(address, DownloadState::Failed) ==
                   2;
        },
        20s))
        << ::testing::PrintToString(heard.lines);
    EXPECT_FALSE(heard.has(address, DownloadState::Failed))
        << ::testing::PrintToString(heard.lines);
    const std::set<std::string> names = testing::file_names_in(downloads);
    // If both downloads had been given the same name, the set would hold one entry.
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    for (const std::string& name : names) {
        EXPECT_EQ(text_of(downloads / name), "# Same\n") << name;
    }
    g_object_unref(one);
    g_object_unref(other);
}

TEST_F(MainViewDownloads, TellsThePageOfAFileThatCannotBeSaved) {
    // The Downloads folder's place is taken by a file: no folder, no name, nothing saved.
    const std::filesystem::path downloads = dir / "Downloads";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // page opens.
    std::ofstream(downloads) << "not a folder";
    ASSERT_NO_FATAL_FAILURE(open_page(downloads));

    const std::string address = evaluated(shown.view, download_note_script);
    ASSERT_TRUE(pumped_until([&] { return heard.has(address, DownloadState::Failed); }, 20s))
        << ::testing::PrintToString(heard.lines);
    // Started is reported even for a download that finds no place to go, so the page sees a
    // beginning for the failure.
    EXPECT_TRUE(heard.has(address, DownloadState::Started));
    EXPECT_FALSE(heard.has(address, DownloadState::Saved));
    EXPECT_EQ(text_of(downloads), "not a folder");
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

TEST(DownloadName, ReservesAFreeNameThatTheNextDownloadNoLongerGets) {
    testing::TempDir folder;
    std::ofstream(folder.path() / "a.md") << "mine";
    // A dangling link: `exists()` follows it and answers false, yet the name is taken. Hence the
    // first free name is `a (3).md`, and line by line below the link's target must not have been
    // created through it.
    std::filesystem::create_symlink(folder.path() / "missing", folder.path() / "a (2).md");
    // Two downloads of one name, neither written yet: each its own name, no existing entry
    // touched.
    const auto first = reserve_download_path(folder.path(), "a.md");
    const auto second = reserve_download_path(folder.path(), "a.md");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, folder.path() / "a (3).md");
    EXPECT_EQ(*second, folder.path() / "a (4).md");
    // The reservation is an empty file on disk, which is what makes the second call move on to `a
    // (4).md`.
    EXPECT_EQ(std::filesystem::file_size(*first), 0u);
    EXPECT_EQ(text_of(folder.path() / "a.md"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
    // Without an extension the number goes at the end of the name. The first call's own
    // reservation is what the second call runs into.
    EXPECT_EQ(reserve_download_path(folder.path(), "README"), folder.path() / "README");
    EXPECT_EQ(reserve_download_path(folder.path(), "README"), folder.path() / "README (2)");
}

TEST(DownloadName, AFolderThatTakesNoFileIsAnError) {
    testing::TempDir folder;
    // Reserving does not create the folder; it hands back the system's error.
    const auto missing = reserve_download_path(folder.path() / "gone", "a.md");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
}

TEST(DownloadState, PayloadNamesTheAddressAndTheState) {
    EXPECT_EQ(
        download_state_payload({nullptr, "blob:zuv://localhost/1", DownloadState::Started}).text,
        R"({"url":"blob:zuv://localhost/1","state":"started"})");
    // The quote in the address must arrive escaped, or the payload would not be valid JSON.
    EXPECT_EQ(
        download_state_payload({nullptr, "blob:zuv://localhost/\"2", DownloadState::Failed}).text,
        R"({"url":"blob:zuv://localhost/\"2","state":"failed"})");
    EXPECT_EQ(download_state_payload({nullptr, "blob:x", DownloadState::Saved}).text,
              R"({"url":"blob:x","state":"saved"})");
}

} // namespace
} // namespace zuv::shell::gtk
