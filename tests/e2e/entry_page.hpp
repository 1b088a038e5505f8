// Driving the entry screen of the real program: waiting for a condition of the page, typing
// into the entry card's fields the way React hears it, submitting its form, and pictures into
// ZUV_SCREENSHOT_DIR when it is set.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

inline bool page_says(WebDriverSession& page, const std::string& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return eventually([&] { return page.execute("return Boolean(" + condition + ");") == true; },
                      limit);
}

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

inline void picture(WebDriverSession& page, const std::string& name) {
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    if (folder != nullptr && *folder != '\0') {
        page.screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

} // namespace zuv::testing
