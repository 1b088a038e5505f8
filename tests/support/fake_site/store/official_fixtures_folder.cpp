#include "support/fake_site/store/official_site.hpp"

// Only this source knows where the checkout's fixtures lie: the fake site's other sources compile
// the same in every clone, and its build finds them in the compiler cache.

namespace zuv::testing::fake_site {

std::filesystem::path official_fixtures_folder() {
    return ZUV_FAKE_SITE_OFFICIAL_FIXTURES;
}

} // namespace zuv::testing::fake_site
