#pragma once
// What the fake site keeps of its official content: the hand-made pages (news pages, staff
// picks, publisher pages) as reply texts, read at start from fixtures/official/ and replaced by
// the tests, and whom each account follows. In memory only, under its own lock; a route takes
// the account store's lock first and this one inside it.
//
// A page's name: "yenilikler-<sayfa>", "onerilenler", "yayincilar-<filtre>-<sayfa>"; the file
// of the same name with ".json" holds its text, as loosely typed as the site writes it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

struct OfficialState {
    std::map<std::string, std::string> pages; // name → reply text
    // account id → the follow keys it follows
    std::map<std::string, std::set<std::string>> follows;

    // The page's text; none when the site has no such page.
    std::optional<std::string> page(const std::string& name) const;
    std::int64_t followers_of(const std::string& key) const;
};

class OfficialSite : public LockedState<OfficialState> {
public:
    // The pages of the folder's *.json files.
    explicit OfficialSite(const std::filesystem::path& fixtures);
};

// The fixtures folder the fake site was built with.
std::filesystem::path official_fixtures_folder();

} // namespace zuv::testing::fake_site
