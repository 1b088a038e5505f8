// The real program's install screens as a test looks at them: the queue sheet, its running and
// done jobs and the island, as script expressions, and a record of what the island showed.
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "page_steps.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

inline constexpr const char* queue_sheet = "document.querySelector('dialog.iq-sheet[open]')";
inline constexpr const char* running_job =
    "document.querySelector('.iq-job[data-status=\"running\"]')";
inline constexpr const char* done_job = "document.querySelector('.iq-job[data-status=\"done\"]')";
inline constexpr const char* install_island = "document.querySelector('.ii-island')";

// The sheet's running job of `name`, waiting for its archive from GitHub: at the download step,
// its size not known yet.
inline void expect_running_download(WebDriverSession& page, const std::string& name) {
    using namespace std::chrono_literals;
    const auto part = [](const std::string& selector) {
        return std::string(running_job) + ".querySelector(" + js(selector) + ")";
    };
    ASSERT_TRUE(page_says(page,
                          std::string(running_job) + "?.querySelector(" +
                              js(".iq-step[aria-current=\"step\"] .iq-step-label") +
                              ")?.textContent === 'Download'",
                          30s))
        << text_of(page, queue_sheet);
    EXPECT_EQ(text_of(page, part(".iq-name")), name);
    EXPECT_EQ(text_of(page, part(".iq-job-label")), "Downloading");
    EXPECT_EQ(text_of(page, part(".iq-download-line")), "Preparing download…Size unknown");
    EXPECT_EQ(text_of(page, part(".iq-message")), "Sabit sürüm GitHub üzerinden indiriliyor");
}

// Opens the sheet from the dock and finds the job done into Claude Code, under "Completed".
inline void expect_completed_in_sheet(WebDriverSession& page) {
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-chrome [title=\"Install queue\"]')"));
    ASSERT_TRUE(page_says(page, queue_sheet));
    ASSERT_TRUE(page_says(page, done_job, 10s)) << text_of(page, queue_sheet);
    EXPECT_EQ(text_of(page, "document.querySelector('section[aria-label=\"Completed\"] h3')"),
              "Completed");
    EXPECT_EQ(text_of(page, std::string(done_job) + ".querySelector('.iq-hint')"),
              "Installed to Claude Code. Open a new session to use it.");
}

// Records every state and title the island shows from now on into `window.__islandShown`, so
// that a state shown only for a while can be checked after it has gone.
inline void watch_island(WebDriverSession& page) {
    page.execute("window.__islandShown = [];"
                 "new MutationObserver(() => {"
                 "  const shown = document.querySelector('.ii-island');"
                 "  if (shown) window.__islandShown.push(shown.dataset.state + '|' + "
                 "    shown.querySelector('.ii-title')?.textContent);"
                 "}).observe(document.querySelector('.dk-chrome'), "
                 "  {subtree: true, childList: true, characterData: true, attributes: true});");
}

} // namespace zuv::testing
