#pragma once
// The areas of the fake site, each a route table in a file of its own (areas/<area>_routes.cpp).
// The dispatcher (site_dispatch.hpp) asks them in this order for every logged request; the
// control routes under "/__fake/" stand apart. A new area: its file with its table, and one
// line in each list below.

#include <array>
#include <string_view>

#include "support/fake_site/route_table.hpp"

namespace zuv::testing::fake_site {

RouteTable app_release_routes();    // "app/latest.json" and the files under "app/download/"
RouteTable sign_in_routes();        // api/me, sign-up, sign-in, sign-out
RouteTable account_link_routes();   // the verification and reset links and their mails
RouteTable account_action_routes(); // api/account: name, language, sign-out everywhere, ...
RouteTable notification_routes();   // api/notifications
RouteTable github_sign_in_routes(); // the GitHub sign-in with its stand-in GitHub
RouteTable flow_page_routes();      // the flow window's pages: panel, sign-in, legal, test pages
RouteTable catalog_routes();        // api/catalog, its counts and the item pages "k/<slug>"
RouteTable find_routes();           // api/find and the find skill document
RouteTable measurement_routes();    // api/olcum: registration, event batches, deletion
RouteTable profile_routes();        // api/profil: profiles read, handle, edit, plain update
RouteTable picture_routes();        // m/avatar and m/cover, the pictures under m/; api/media
RouteTable shelf_routes();          // api/shelf: the shelf and the showcase pins
RouteTable settings_routes();       // api/settings: privacy and notification settings
RouteTable benchmark_routes();      // api/benchmark: the board, its library search, the results
RouteTable control_routes();        // "/__fake/": the tests' own routes, never logged

// The people: the "people" page (HTML) and api/search?tur=people; api/connections,
// api/blocks and api/reports.
RouteTable people_directory_routes();
RouteTable people_tie_routes();

// The direct messages: "api/messages" (the boxes, a first message) and "api/messages/{id}"
// (a conversation's page, a reply and the actions).
RouteTable message_routes();
// api/communities: the directory and the user's lists, a community's page, its members and
// membership actions, and new communities.
RouteTable community_routes();
// api/communities/{id}/chat: a community's chat for its members.
RouteTable community_chat_routes();
// api/communities/{id}/rozetler and api/rozetler, the badges; api/communities/{id}/iz, visits.
RouteTable community_record_routes();
// The owner's and the moderators' side: edits, deletion, member actions, pictures, audit log.
RouteTable community_manage_routes();
// api/konular and api/comments: the discussion topics, comments and votes.
RouteTable discussion_routes();
RouteTable support_routes(); // api/destek: the help desk's tickets and their threads
// api/yenilikler, api/onerilenler and api/yayincilar, the official pages; api/follows.
RouteTable official_routes();
// api/submissions, api/products, api/gelistirici and api/kazanc: publishing and the sellers.
RouteTable publishing_routes();
// api/bundles, api/products (unlocks) and api/whop: credits and unlocks.
RouteTable commerce_routes();

using AreaRoutes = RouteTable (*)();

// In the order they are asked.
inline constexpr auto site_areas = std::to_array<AreaRoutes>({
    &app_release_routes,    &sign_in_routes,          &account_link_routes,
    &account_action_routes, &notification_routes,     &github_sign_in_routes,
    &flow_page_routes,      &catalog_routes,          &find_routes,
    &measurement_routes,    &people_directory_routes, &people_tie_routes,
    &profile_routes,        &picture_routes,          &shelf_routes,
    &settings_routes,       &benchmark_routes,        &message_routes,
    &community_routes,      &community_chat_routes,   &community_record_routes,
    &discussion_routes,     &support_routes,          &community_manage_routes,
    &official_routes,       &commerce_routes,         &publishing_routes,
});

} // namespace zuv::testing::fake_site
