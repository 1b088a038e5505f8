// Driving the entry screen of the real program: waiting for a condition of the page, typing
// into the entry card's fields the way React hears it, submitting its form, signing up against
// the fake site, and pictures into ZUV_SCREENSHOT_DIR when it is set.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

// Waits until the script expression `condition` is true in the page, or the limit passes. A
// failed driver call ends the wait at once: its message says whether the program and its web
// process still run ("Could not parse script result" is the answer of a web process that died
// under the script, not of a busy one).
inline bool page_says(WebDriverSession& page, const std::string& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return eventually([&] { return page.execute("return Boolean(" + condition + ");") == true; },
                      limit);
}

// The entry screen's card with its form, and the main frame after sign-in, once they are shown.
inline constexpr const char* entry_shown = "document.querySelector('.en-entry .en-card form')";
inline constexpr const char* main_frame_shown = "document.querySelector('.dk-chrome')";

// The open quick search dialog of the main frame, or undefined.
constexpr const char* quick_search_dialog =
    "[...document.querySelectorAll('dialog[open]')].find((d) => "
    "document.getElementById(d.getAttribute('aria-labelledby') ?? '')?.textContent.trim() "
    "=== 'Quick search')";

// The quick search's field, as a selector within its dialog.
constexpr const char* quick_search_field =
    "[role=\"combobox\"][aria-label=\"Search tools or pages\"]";

inline void fill(WebDriverSession& page, const std::string& name, const std::string& value) {
    page.execute("const input = document.querySelector('.en-card input[name=\"" + name +
                 "\"]');"
                 "const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "
                 "'value').set;"
                 "set.call(input, " +
                 nlohmann::json(value).dump() +
                 ");"
                 "input.dispatchEvent(new Event('input', {bubbles: true}));");
}

inline void submit(WebDriverSession& page) {
    page.execute("document.querySelector('.en-card form').requestSubmit();");
}

// Creates an account named `name` on the entry screen; the card then asks for the mailed link.
inline void create_account_on_entry(WebDriverSession& page, const std::string& name) {
    using namespace std::chrono_literals;
    page.execute("[...document.querySelectorAll('.en-card button')].find((b) => "
                 "b.textContent.trim() === 'Create account')?.click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.en-card input[name=\"name\"]')", 5s));
    fill(page, "name", name);
    fill(page, "email", "ada@example.com");
    fill(page, "password", "a quiet harbour at dawn");
    submit(page);
    ASSERT_TRUE(page_says(page, "document.querySelector('.ac-form[data-step=\"verify\"]')"));
}

// Creates an account named `name` on the entry screen and confirms it with the link the site
// mailed.
inline void sign_up(WebDriverSession& page, FakeSite& site,
                    const std::string& name = "Ada Lovelace") {
    ASSERT_NO_FATAL_FAILURE(create_account_on_entry(page, name));
    const std::vector<SentMail> mails = site.outbox();
    ASSERT_FALSE(mails.empty());
    fill(page, "token", mails.back().link);
    submit(page);
}

// Waits for the entry screen, signs up against the fake site as `name` and waits for the main
// frame.
inline void enter_signed_up(WebDriverSession& page, FakeSite& site,
                            const std::string& name = "Ada Lovelace") {
    ASSERT_TRUE(page_says(page, "document.querySelector('.en-entry .en-card form')"))
        << page.execute("return document.body.innerHTML;");
    ASSERT_NO_FATAL_FAILURE(sign_up(page, site, name));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-chrome')"))
        << page.execute("return document.body.innerText;");
}

// The environment of a program whose one peer is the fake site at `site`.
inline std::map<std::string, std::string> site_environment(const ProgramFolders& folders,
                                                           const std::string& site) {
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PEERS_JSON"] = nlohmann::json{{"site", site}}.dump();
    return environment;
}

// The peers of a test that installs from a fake archive peer while signed in: the site, the
// archive host, and every other peer at `elsewhere` (which answers 404), so that nothing leaves
// the machine.
inline std::string install_peers_json(const std::string& site, const std::string& archive,
                                      const std::string& elsewhere) {
    return nlohmann::json{{"site", site},
                          {"githubArchive", archive},
                          {"githubApi", elsewhere},
                          {"githubWeb", elsewhere},
                          {"githubAvatars", elsewhere},
                          {"skillsRegistry", elsewhere},
                          {"mcpRegistry", elsewhere}}
        .dump();
}

// Whether pictures are wanted: ZUV_SCREENSHOT_DIR names their folder.
inline bool pictures_wanted() {
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    return folder != nullptr && *folder != '\0';
}

// A picture of the page once it has painted what its document holds now: the start-up splash,
// which the steps before may have acted behind, has left, and two animation frames pass, since
// the driver's picture is of the last frame drawn.
inline void picture(WebDriverSession& page, const std::string& name) {
    if (pictures_wanted()) {
        page.execute_async("const done = arguments[arguments.length - 1];"
                           "const drawn = () => document.querySelector('.sp-splash') ? "
                           "requestAnimationFrame(drawn) : "
                           "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));"
                           "drawn();");
        page.screenshot(std::filesystem::path(std::getenv("ZUV_SCREENSHOT_DIR")) / (name + ".png"));
    }
}

} // namespace zuv::testing
