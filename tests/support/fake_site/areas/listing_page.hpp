#pragma once
// The page of a listing that a request's "sayfa" asks for (from 1; anything else is page 1).

#include <cstddef>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct ListingPage {
    std::size_t page = 1;
    std::size_t first = 0; // the page's rows: [first, last) of the listing
    std::size_t last = 0;
};

ListingPage listing_page(const SiteRequest& request, std::size_t page_size, std::size_t rows);

} // namespace zuv::testing::fake_site
