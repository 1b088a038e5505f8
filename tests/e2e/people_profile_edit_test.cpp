// Editing the own profile in the real program against the fake site: the handle and the motto
// changed in the editor show on the own profile and hold on the site, a motto past its limit
// shows its error under the field, and an avatar chosen through the file input shows through
// the program's picture reading, again after a restart; a large cover is scaled and compressed
// by the interface to the cover's size and bytes before the upload. Pictures go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A 12 x 12 PNG picture, as a file's bytes and as the data URL the program reads it back as.
constexpr char profile_edit_avatar_bytes[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0c\x00\x00"
    "\x00\x0c\x08\x02\x00\x00\x00\xd9\x17\xcb\xb0\x00\x00\x01\x49\x49\x44\x41\x54\x78\xda\x0d"
    "\xca\x91\x92\x00\x21\x18\x00\xe0\x7b\xb0\x20\x08\x16\x82\x20\x08\x16\x82\xe0\x1e\x21\x8a"
    "\xa2\xa0\x89\x7e\x6a\x16\x82\x26\x8a\x9a\xe0\x20\x0c\xc3\x70\xb1\xe7\xb8\xfd\xf8\xfb\x39"
    "\x1a\x1d\x83\x8f\x25\xc7\x5d\x27\xd0\x03\xec\x44\x7e\x92\x38\xe5\x3e\x55\x9e\xa6\xce\xdf"
    "\xef\xcf\xab\xd1\x6b\xf0\x6b\xc9\xeb\xae\x37\xd0\x17\xd8\x1b\xf9\x9b\xc4\x5b\xee\xb7\xca"
    "\xb7\xa9\xf7\x4b\x5b\xa3\x6d\xf0\xb6\x64\xbb\x6b\x07\xba\x81\xed\xc8\x77\x12\xbb\xdc\xbb"
    "\xca\xdd\xd4\xfe\xd2\xd2\x68\x19\xbc\x2c\x59\xee\x5a\x81\x2e\x60\x2b\xf2\x95\xc4\x2a\xf7"
    "\xaa\x72\x35\xb5\xbe\x34\x35\x9a\x06\x4f\x4b\xa6\xbb\x66\xa0\x13\xd8\x8c\x7c\x26\x31\xcb"
    "\x3d\xab\x9c\x4d\xcd\x2f\x0d\x8d\x86\xc1\xc3\x92\xe1\xae\x11\xe8\x00\x36\x22\x1f\x49\x8c"
    "\x72\x8f\x2a\x47\x53\xe3\x4b\x5d\xa3\x6e\x70\xb7\xa4\xbb\xab\x07\xda\x81\xf5\xc8\x7b\x12"
    "\xbd\xdc\xbd\xca\xde\x54\xff\x52\xd5\xa8\x1a\x5c\x2d\xa9\xee\xaa\x81\x56\x60\x35\xf2\x9a"
    "\x44\x2d\x77\xad\xb2\x36\x55\xbf\x94\x35\xca\x06\x67\x4b\xb2\xbb\x72\xa0\x19\x58\x8e\x3c"
    "\x27\x91\xcb\x9d\xab\xcc\x4d\xe5\x2f\x3d\x1a\x3d\x06\x3f\x96\x3c\xee\x7a\x02\x7d\x80\x3d"
    "\x91\x3f\x49\x3c\xe5\x7e\xaa\x7c\x9a\x7a\xbe\x04\x1a\x81\xc1\x60\x09\xb8\x0b\x02\x05\x60"
    "\x10\x39\x24\x01\xe5\x86\x2a\xa1\x29\xf8\x92\xd7\xc8\x1b\xec\x2d\xf1\xee\xf2\x81\x7a\x60"
    "\x3e\x72\x9f\x84\x2f\xb7\xaf\xd2\x37\xe5\xff\x7e\xff\x01\x9c\x10\xec\xd1\x35\x90\x96\xdb"
    "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// This has to encode exactly the bytes of the array above, so the two change together: the page's
// image src is compared with the whole string.
constexpr char profile_edit_avatar_url[] =
    "data:image/"
    "png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAwAAAAMCAIAAADZF8uwAAABSUlEQVR42g3KkZIAIRgA4HuwIAgWgiAIFoLgHiGKoqCJfm"
    "oWgiaKmuAgDMNwsee4/fj7ORodg48lx10n0APsRH6SOOU+VZ6mzt/vz6vRa/"
    "BryeuuN9AX2Bv5m8Rb7rfKt6n3S1ujbfC2ZLtrB7qB7ch3Ervcu8rd1P7S0mgZvCxZ7lqBLmAr8pXEKveqcjW1vjQ1mgZP"
    "S6a7ZqAT2Ix8JjHLPaucTc0vDY2GwcOS4a4R6AA2Ih9JjHKPKkdT40tdo25wt6S7qwfagfXIexK93L3K3lT/"
    "UtWoGlwtqe6qgVZgNfKaRC13rbI2Vb+UNcoGZ0uyu3KgGViOPCeRy52rzE3lLz0aPQY/"
    "ljzuegJ9gD2RP0k85X6qfJp6vgQagcFgCbgLAgVgEDkkAeWGKqEp+JLXyBvsLfHu8oF6YD5yn4Qvt6/SN+X/"
    "fv8BnBDs0TWQltsAAAAASUVORK5CYII=";

// Matches the first error in the form, whichever field it belongs to. Being a character array, it
// has to be wrapped in std::string before more script is added with +.
constexpr char profile_edit_field_error[] = "document.querySelector('.pe-form .pe-field-error')";

// Writes a 3000 x 2000 PNG of colour bands under a grain that keeps the file far over the
// cover's bytes.
void profile_edit_write_large_png(const std::filesystem::path& file) {
    constexpr int width = 3000;
    constexpr int height = 2000;
    // The deleter releases the pixbuf on each way out, including the early return of a failed
    // ASSERT.
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height), g_object_unref);
    ASSERT_NE(pixbuf, nullptr);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
    // Rows can be padded, so the step from one row to the next is asked for and not taken to be
    // 3000 * 3 = 9000 bytes.
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf.get());
    // A fixed seed gives the same pixels on each run, so the file does not vary from run to run.
    std::uint32_t seed = 7;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The unsigned arithmetic wraps at 32 bits by design. From seed 7 the first result is
            // 3429651764; its top byte is 204, and the lowest five bits of that give a grain of
            // 12. The top byte is used because the low bits of such a generator repeat after short
            // cycles.
            seed = seed * 1103515245U + 12345U;
            const int grain = static_cast<int>((seed >> 24) & 31U);
            guchar* pixel = pixels + static_cast<std::ptrdiff_t>(y) * rowstride + x * 3;
            // The gradient reaches 254 at x = 2999 and the grain adds up to 31, so the sum can be
            // 285; the mask wraps that to 29 and keeps the value within a byte.
            pixel[0] = static_cast<guchar>((x * 255 / width + grain) & 255);
            pixel[1] = static_cast<guchar>((y * 255 / height + grain) & 255);
            // Shifting by 4 makes diagonal bands 16 pixels wide, and each band moves the blue
            // value on by 37 before it wraps.
            pixel[2] = static_cast<guchar>((((x + y) >> 4) * 37 + grain) & 255);
        }
    }
    // zlib's quickest level: the grain keeps the file as large at any level, and the default
    // level spent seconds of the test on it.
    GError* error = nullptr;
    // The options are key and value strings ended by nullptr, which the variadic call needs to
    // know where to stop.
    const bool saved =
        gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &error, "compression", "1", nullptr);
    ASSERT_TRUE(saved) << (error ? error->message : "?");
}

// What the page decodes the data URL the program read a site picture back as to: its type,
// size and bytes.
json profile_edit_decoded(WebDriverSession& page, const std::string& data_url) {
    // WebDriver passes its completion callback as the last script argument, and the call returns
    // what that is given. A string that is not a base64 data URL leaves the type undefined and no
    // bytes, so decoding is rejected and the result carries "error" in place of a size. The byte
    // count is that of the encoded file, not of the decoded pixels.
    return page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const [, type, text] = /^data:([^;,]*);base64,(.*)$/.exec(" +
        js(data_url) +
        ") ?? [];"
        "const bytes = Uint8Array.from(atob(text ?? ''), (c) => c.charCodeAt(0));"
        "createImageBitmap(new Blob([bytes], {type}))"
        ".then((b) => done({type, width: b.width, height: b.height, bytes: bytes.length}),"
        " (e) => done({type, error: String(e)}));");
}

// The own profile from the account menu, once its name shows.
void profile_edit_open_own(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === 'Your profile')"));
    // The name is fixed, so this helper suits only a session in which Ada Lovelace is signed in.
    ASSERT_TRUE(page_says(
        page, "document.querySelector('.pp-profile-name')?.textContent === 'Ada Lovelace'", 20s))
        << page.execute("return document.body.innerText;");
}

void profile_edit_open_editor(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text(".pp-profile-actions", "Edit profile")));
    // The editor moves the focus to its title when it opens. Waiting for that keeps the move from
    // happening later, in the middle of typing, and taking the keys away from a field.
    ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'pe-title'", 10s))
        << page.execute("return document.body.innerText;");
}

// Types `text` into the field in place of what it holds, as the keyboard does.
void profile_edit_retype(WebDriverSession& page, const std::string& field,
                         const std::string& text) {
    // The field is a script expression, evaluated once for each call. Focusing comes first because
    // the keys that follow go to whatever element has the focus; selecting all lets a single
    // Delete empty the field.
    page.execute(field + ".focus(); " + field + ".select();");
    page.press_keys({"\uE017"}); // Delete
    page.type_text(text);
}

// Two browser sessions run one after the other on the same site and folders. The first makes the
// changes and checks them on the page and on the site; the second shows what is still there after
// a restart.
TEST(PeopleProfileEdit, HandleMottoAndAvatarShowOnTheOwnProfileAndTheAvatarAfterARestart) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    const std::filesystem::path avatar_file = folders.root() / "avatar.png";
    // The array's size is used because the picture contains zero bytes, at which a string length
    // would stop; the 1 taken off is the literal's closing zero. The temporary stream closes at
    // the end of the statement, so the file is complete before it is chosen.
    std::ofstream(avatar_file, std::ios::binary)
        .write(profile_edit_avatar_bytes, sizeof(profile_edit_avatar_bytes) - 1);
    // Kept as an expression so that both sessions wait for exactly the same picture.
    const std::string shown_avatar =
        "document.querySelector('.pp-profile-avatar img')?.getAttribute('src') === " +
        js(profile_edit_avatar_url);
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
        ASSERT_NO_FATAL_FAILURE(profile_edit_open_own(page));
        ASSERT_NO_FATAL_FAILURE(profile_edit_open_editor(page));

        // Typed with capitals on purpose: the profile has to show it in lower case, as
        // "@ada_codes".
        ASSERT_NO_FATAL_FAILURE(profile_edit_retype(
            page, "document.querySelector('.pe-handle input[name=\"handle\"]')", "Ada_Codes"));
        ASSERT_NO_FATAL_FAILURE(
            click_enabled(page, button_with_text(".pe-handle", "Change handle")));
        // The handle has its own button and is saved without "Save profile". The editor stays open
        // afterwards, so the motto is typed without opening it again.
        ASSERT_TRUE(page_says(
            page, "document.querySelector('.pp-profile-handle')?.textContent === '@ada_codes'",
            20s))
            << page.execute("return document.querySelector('.pe-editor')?.innerText;");

        const std::string motto = "document.querySelector('.pe-form [data-field=\"motto\"]')";
        // 81 characters are one more than the limit of 80, the smallest motto that has to be
        // refused.
        ASSERT_NO_FATAL_FAILURE(profile_edit_retype(page, motto, std::string(81, 'm')));
        ASSERT_TRUE(page_says(page,
                              std::string(profile_edit_field_error) +
                                  "?.textContent === 'Keep the motto within 80 characters.'",
                              10s))
            << page.execute("return document.querySelector('.pe-form')?.innerText;");
        // Brings the field to the middle of the view, so that the error beneath it is in the
        // pictures.
        page.execute(std::string(motto) + ".scrollIntoView({block: 'center'});");
        settled_picture(page, "program-people-edit-field-error-light");
        ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
        settled_picture(page, "program-people-edit-field-error-dark");
        // Back to light, so that the picture at the end of the test is taken in the light theme.
        ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));

        ASSERT_NO_FATAL_FAILURE(profile_edit_retype(page, motto, "Small tools, well kept."));
        // The error has to go once the motto fits again, before the form is saved.
        ASSERT_TRUE(page_says(page, "!" + std::string(profile_edit_field_error), 10s));
        ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".pe-form", "Save profile")));
        // Saving closes the editor, so its absence is waited for along with the new motto.
        ASSERT_TRUE(page_says(page,
                              "!document.querySelector('.pe-editor') && "
                              "document.querySelector('.pp-profile-motto')?.textContent === "
                              "'Small tools, well kept.'",
                              20s))
            << page.execute("return document.body.innerText;");
        // A null key asks for the signed-in person's own profile. Asking the site shows that the
        // values were stored there and not just drawn on the page. The avatar is still null here,
        // which gives the later check of its path a known starting point.
        const json kept = invoke_in_page(page, "site_people_profile", {{"key", nullptr}});
        ASSERT_EQ(kept.at("ok"), true) << kept.dump();
        EXPECT_EQ(kept.at("value").at("handle"), "ada_codes");
        EXPECT_EQ(kept.at("value").at("motto"), "Small tools, well kept.");
        EXPECT_EQ(kept.at("value").at("avatar"), nullptr);

        ASSERT_NO_FATAL_FAILURE(profile_edit_open_editor(page));
        // choose_file takes a plain CSS selector, unlike the helpers above, which take script
        // expressions.
        page.choose_file(".pe-picture[data-kind=\"avatar\"] input[type=\"file\"]", avatar_file);
        // No save button is pressed: choosing the file is enough to upload it. The src must equal
        // the original file's data URL, so this small picture has to come through unchanged,
        // unlike the large cover.
        ASSERT_TRUE(page_says(page, shown_avatar, 20s))
            << page.execute("return document.querySelector('.pe-editor')?.innerText;");
        EXPECT_EQ(text_of(page, "document.querySelector('.pp-status')"),
                  "Your profile picture is changed.");
        const json pictured = invoke_in_page(page, "site_people_profile", {{"key", nullptr}});
        ASSERT_EQ(pictured.at("ok"), true) << pictured.dump();
        // The site keeps a path for the picture, while the page shows the data that the program
        // read from it.
        EXPECT_TRUE(pictured.at("value").at("avatar").get<std::string>().starts_with("/m/u/"))
            << pictured.dump();

        const std::filesystem::path cover_file = folders.root() / "large-cover.png";
        ASSERT_NO_FATAL_FAILURE(profile_edit_write_large_png(cover_file));
        // Without this the later size check could pass with no compression at all, if the
        // generated file were already small enough.
        ASSERT_GT(std::filesystem::file_size(cover_file), 512'000U);
        page.choose_file(".pe-picture[data-kind=\"cover\"] input[type=\"file\"]", cover_file);
        // Six million pixels have to be scaled and compressed before the upload, hence a longer
        // wait than for the avatar.
        ASSERT_TRUE(page_says(
            page, "document.querySelector('.pp-status')?.textContent === 'Your cover is changed.'",
            30s))
            << page.execute("return document.querySelector('.pe-editor')?.innerText;");
        const json covered = invoke_in_page(page, "site_people_profile", {{"key", nullptr}});
        ASSERT_EQ(covered.at("ok"), true) << covered.dump();
        // The stored cover is fetched by the path in the profile, so the checks below measure what
        // the site holds and not the page's own copy.
        const json cover_data = invoke_in_page(page, "site_community_media",
                                               {{"path", covered.at("value").at("cover")}});
        ASSERT_EQ(cover_data.at("ok"), true) << cover_data.dump();
        const json cover = profile_edit_decoded(page, cover_data.at("value").get<std::string>());
        // The source is 3:2 and the cover 3:1. Even scaling to a width of 1500 would give a height
        // of 1000, so the height of 500 checks the change of shape too. If decoding failed, the
        // missing sizes read as 0 and these checks fail.
        EXPECT_EQ(cover.value("width", 0), 1500) << cover.dump();
        EXPECT_EQ(cover.value("height", 0), 500) << cover.dump();
        // A missing byte count would read as 0 and pass here; the width and height checks catch
        // that case.
        EXPECT_LE(cover.value("bytes", 0), 512'000) << cover.dump();
        // Either format is accepted, but not PNG, so the type also shows that the picture was
        // encoded anew.
        EXPECT_TRUE(cover.value("type", "") == "image/webp" ||
                    cover.value("type", "") == "image/jpeg")
            << cover.dump();
        // The first session is closed before the next one starts the program on the same folders.
        page.close();
    }
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        // Nobody signs in here: reaching the main frame directly shows that the account was
        // remembered from the first session.
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(profile_edit_open_own(page));
        // This page never had the file chosen in it, so the picture can only come through the
        // program's reading of it.
        EXPECT_TRUE(page_says(page, shown_avatar, 20s))
            << page.execute("return document.querySelector('.pp-profile-head')?.outerHTML;");
        EXPECT_EQ(text_of(page, "document.querySelector('.pp-profile-handle')"), "@ada_codes");
        EXPECT_EQ(text_of(page, "document.querySelector('.pp-profile-motto')"),
                  "Small tools, well kept.");
        settled_picture(page, "program-people-own-profile-light");
    }
}

} // namespace
} // namespace zuv::testing
