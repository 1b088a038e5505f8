#pragma once
// Skill update announcements, "api/guncellemeler": the lists of a skill ("skill"), of a
// community's members ("topluluk") and of the signed-in account ("ben=1", with the review
// state), newest first; a new announcement by the signed-in account; and the tests' control
// route that reviews and measures one.

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

// GET: 400 "gecersiz" without one of the three queries; "ben=1" signed out is 401.
SiteReply update_list(SiteStore& site, const SiteRequest& request);

// POST {"skill","note","version"?}: 201 {"status":"inceleme","version","verified":false}. The
// skill must be a "k:" key (else 400 "gecersiz"), the note 3 to 500 characters (else 400
// "icerik"), a version announced before is 409 "var"; without a version the site numbers it
// by the day of its clock ("2026.12.19"), then ".2", ".3", ...
SiteReply announce_update(SiteStore& site, const SiteRequest& request);

// POST "/__fake/updates" {"skill","version","status"?,"state"?,"queued"?,"measuredAt"?,
// "before"?,"after"?}: the review state and the measurement of an announcement; 404 "yok"
// when there is none.
SiteReply update_review_step(SiteStore& site, const SiteRequest& request);

} // namespace zuv::testing::fake_site
