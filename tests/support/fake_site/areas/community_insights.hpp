#pragma once
// The read-only side of a community's management: GET "api/communities/{id}/icgoru?gun=" (7, 30
// or 90 days; the owner or the bit 32) counts the visits that "iz" recorded and the chat's
// messages by day, with the period before it, every count of 1 to 4 written as -1 as the site
// hides it; GET "api/communities/{id}/denetim?before=" (the owner) pages the audit log newest
// first, five entries a page, "next" the id to pass as the next page's `before`.

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

SiteReply community_insights(SiteStore& site, const SiteRequest& request);
SiteReply community_audit_page(SiteStore& site, const SiteRequest& request);

} // namespace zuv::testing::fake_site
