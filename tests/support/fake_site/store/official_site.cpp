/*
 * Loads a folder's .json files as page texts and answers lookups of pages and follows from memory.
 */
#include "support/fake_site/store/official_site.hpp"

#include <fstream>
#include <sstream>

namespace zuv::testing::fake_site {

std::optional<std::string> OfficialState::page(const std::string& name) const {
    const auto it = pages.find(name);
    if (it == pages.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::int64_t OfficialState::followers_of(const std::string& key) const {
    std::int64_t count = 0;
    for (const auto& [account, keys] : follows) {
        // Each account's keys are a set, so it adds one at most.
        count += keys.contains(key) ? 1 : 0;
    }
    return count;
}

OfficialSite::OfficialSite(const std::filesystem::path& fixtures) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no pages instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(fixtures, error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream read;
        read << file.rdbuf();
        std::string text = std::move(read).str();
        with_state([&](OfficialState& state) {
            // The stem is the page's name: onerilenler.json becomes "onerilenler".
            state.pages.insert_or_assign(entry.path().stem().string(), std::move(text));
        });
    }
}

} // namespace zuv::testing::fake_site
