#pragma once
// What the fake site keeps of publishing: the free submissions of GitHub repositories, the
// paid products with their pictures, and each account's seller status. In memory only, under
// its own lock, taken after the account store's.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

struct FreeSubmission {
    std::string account = {};
    std::string repo = {}; // "owner/name" as sent
    std::string note = {};
    std::vector<std::string> agents = {};
    std::string status = "inceleme";
    std::int64_t at = 0;
};

struct ProductPicture {
    std::string type; // "image/png", ...
    std::string bytes;
};

struct SiteProduct {
    std::string id = {};
    std::string account = {};
    std::string title = {};
    std::string summary = {};
    std::vector<std::string> agents = {};
    std::int64_t price = 0;
    std::string category = {};
    std::string status = "inceleme";
    std::optional<std::string> note = {}; // the reviewers' note
    std::int64_t at = 0;
    std::vector<ProductPicture> pictures = {};
};

struct PublishingState {
    std::vector<FreeSubmission> submissions;    // oldest first
    std::vector<SiteProduct> products;          // oldest first
    std::map<std::string, std::string> sellers; // account id to "basvuru", "onayli", ...
    std::int64_t next_product = 1;
};

using PublishingSite = LockedState<PublishingState>;

} // namespace zuv::testing::fake_site
