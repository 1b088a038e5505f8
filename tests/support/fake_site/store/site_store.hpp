#pragma once
// Everything the fake site keeps, in one store that every area's routes reach: the accounts with
// their sessions, links, mails and notifications, the clock, the request log, the answers the
// tests force, the self-update's files and the stand-in GitHub's sign-ins. Each part guards
// itself, so a route takes only the part it uses. A new area keeps its data here too, beside the
// accounts its routes check.

#include <filesystem>
#include <string>

#include "support/fake_site/store/account_store.hpp"
#include "support/fake_site/store/app_release_files.hpp"
#include "support/fake_site/store/commerce_site.hpp"
#include "support/fake_site/store/community_site.hpp"
#include "support/fake_site/store/direct_messages.hpp"
#include "support/fake_site/store/forced_answers.hpp"
#include "support/fake_site/store/github_grants.hpp"
#include "support/fake_site/store/measurement_installs.hpp"
#include "support/fake_site/store/official_site.hpp"
#include "support/fake_site/store/people_ties.hpp"
#include "support/fake_site/store/profile_store.hpp"
#include "support/fake_site/store/publishing_site.hpp"
#include "support/fake_site/store/request_log.hpp"
#include "support/fake_site/store/sign_in_failures.hpp"
#include "support/fake_site/store/site_clock.hpp"
#include "support/fake_site/store/support_site.hpp"
#include "support/fake_site/store/update_site.hpp"

namespace zuv::testing::fake_site {

struct SiteOrigins {
    std::string site;     // begins the links of the mails
    std::string github;   // the stand-in GitHub's: the same server under a second loopback name
    std::string checkout; // the payment host's, a second listener on a loopback address of its own
};

struct SiteStore {
    SiteStore(std::filesystem::path state_file, SiteOrigins site_origins)
        : origins(std::move(site_origins)), accounts(std::move(state_file)) {}

    const SiteOrigins origins;
    SiteClock clock;
    AccountStore accounts;
    ProfileStore profiles; // beside the accounts: each one's profile, pictures, shelf, settings
    SignInFailures sign_in_failures;
    GithubGrants github_grants;
    AppReleaseFiles app_release;
    MeasurementInstalls measurement;
    RequestLog log;
    ForcedAnswers forced;
    PeopleTies ties;         // connections, blocks and reports between the accounts
    DirectMessages messages; // the conversations between the accounts
    // The communities, their members and the official one.
    CommunitySite communities;
    SupportSite support; // the help desk's tickets
    UpdateSite updates;  // the skill update announcements
    // The official pages and whom each account follows.
    OfficialSite official{official_fixtures_folder()};
    PublishingSite publishing; // free submissions, paid products and the sellers
    CommerceSite commerce;     // each account's credits, plan and unlocks
};

} // namespace zuv::testing::fake_site
