/*
 * Turns a request's page number into a row range clamped to the listing, so a page past the end is
 * empty.
 */
#include "support/fake_site/areas/listing_page.hpp"

#include <algorithm>
#include <cstdlib>

namespace zuv::testing::fake_site {

ListingPage listing_page(const SiteRequest& request, std::size_t page_size, std::size_t rows) {
    const long asked = std::strtol(request.query_value("sayfa").c_str(), nullptr, 10);
    const std::size_t page = asked > 0 ? static_cast<std::size_t>(asked) : 1;
    // With 25 rows and pages of 10, page 3 gives [20, 25) and page 4 gives [25, 25).
    const std::size_t first = std::min(rows, (page - 1) * page_size);
    return {.page = page, .first = first, .last = std::min(rows, first + page_size)};
}

} // namespace zuv::testing::fake_site
