#pragma once
// Steps through the community hub of the real program: a section from the community tab's tray
// and a listed community's page.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "page_steps.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

// The hub's section `name` from the community tab's tray, directly or from its "More" menu.
inline void open_community_section(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"community\"]')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-tray[data-tray=\"community\"]')"));
    page.execute(
        "const direct = [...document.querySelectorAll('.dk-tray-row > .dk-tray-item')]"
        ".find((b) => b.textContent.trim() === " +
        js(name) +
        ");"
        "if (direct) direct.click(); else document.querySelector('.dk-tray-more').click();");
    page.execute("[...document.querySelectorAll('[role=\"menuitemcheckbox\"]')].find((i) => "
                 "i.textContent.trim() === " +
                 js(name) + ")?.click();");
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-eyebrow')?.textContent === " + js(name),
                          std::chrono::seconds(15)))
        << page.execute("return document.body.innerText;");
}

// Opens the listed community `name` and waits for its page.
inline void open_listed_community(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.cm-card, .cm-row-open, "
                                        ".cm-row button')].find((c) => c.textContent.includes(" +
                                            js(name) + "))"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-page-title')?.textContent === " + js(name),
                          std::chrono::seconds(20)))
        << page.execute("return document.body.innerText;");
}

} // namespace zuv::testing
