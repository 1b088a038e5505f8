#pragma once
// How the fake site answers a request: under "/__fake/" with a control route, the request not
// logged; any other request goes into the log and gets the answer forced on its path (after
// its delay) or else the first route of the areas (site_areas.hpp) that takes it; 404 "yok"
// when none does.

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

SiteReply dispatch(SiteStore& site, SiteRequest request);
// The payment host's requests: logged as the site's, answered by its own routes alone.
SiteReply dispatch_payment_host(SiteStore& site, SiteRequest request);

} // namespace zuv::testing::fake_site
