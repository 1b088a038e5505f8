#pragma once
// Notifications that the tests hand an account, as the site's other members would cause them.

#include <cstdint>
#include <optional>
#include <string>

namespace zuv::testing::fake_site {

struct SiteStore;

// A new unread notification for the account of this address (in any ASCII case): its id, or
// none without such an account.
std::optional<std::int64_t> add_notification(SiteStore& site, const std::string& email,
                                             const std::string& kind, const std::string& text,
                                             const std::optional<std::string>& link);

} // namespace zuv::testing::fake_site
