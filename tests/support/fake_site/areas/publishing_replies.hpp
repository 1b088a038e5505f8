#pragma once
// Publishing, "api/submissions", "api/products", "api/gelistirici" and "api/kazanc": free
// submissions of repositories the stand-in GitHub knows, paid products from approved sellers
// after a secret scan of their files, the seller's own lists and account; and the tests'
// control routes that review a seller or a product.

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

// The repositories the stand-in GitHub knows; a free submission of any other is 404 "repo-yok".
inline constexpr const char* known_github_repos[] = {"ada/notes-kit", "ada/release-notes",
                                                     "grace/compiler-tips"};

// A line holding this text is a secret to the site's scan (and unknown to the program's own).
inline constexpr const char secret_scan_marker[] = "ZUV-FAKE-SECRET";

// POST "/__fake/developer" {"email","status"}: the account's seller status ("onayli", "red",
// "iptal", ...); 404 "yok" for an unknown account.
SiteReply set_seller_status(SiteStore& site, const SiteRequest& request);

// POST "/__fake/product" {"id" or "repo","status","note"?}: a product's or a submission's
// review status and the reviewers' note; 404 "yok" when there is none.
SiteReply set_product_status(SiteStore& site, const SiteRequest& request);

} // namespace zuv::testing::fake_site
