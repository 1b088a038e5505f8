#pragma once
// The marketplace commands' jobs: the bundle list and detail (the site's JSON passed on), the
// unlocks of a bundle or a product, the signed-in user's credits, the shelf and its changes,
// and the removal of the payment platform's link. Blocking: they run in the pool.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "site/client/command_arguments.hpp"
#include "site/client/commerce_records.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/commands/market_records.hpp"

namespace zuv::site::commands {

enum class UnlockTarget { bundle, product };

// The id as it came: 1 to 64 bytes of ASCII letters, digits, "-" and "_", the first a letter or
// a digit; else "gecersiz" for "id". Checked before the job, so that a bad id sends nothing.
[[nodiscard]] std::expected<std::string, SiteError> check_unlock_id(std::string_view id);

// The reply's `items` as it stands, an empty array when the reply has none.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
bundles_job(SiteClient& client, const std::optional<std::string>& q,
            const std::optional<std::string>& agent);
// One page of a bundle, page 0 or none asking for the first.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
bundle_job(SiteClient& client, const std::string& id, PageArgument page);
[[nodiscard]] std::expected<Unlock, SiteError> unlock_job(SiteClient& client, UnlockTarget target,
                                                          const std::string& id);
[[nodiscard]] std::expected<Credits, SiteError> credits_job(SiteClient& client);

[[nodiscard]] std::expected<std::vector<ShelfEntry>, SiteError> shelf_job(SiteClient& client);
[[nodiscard]] std::expected<void, SiteError> shelf_add_job(SiteClient& client,
                                                           const std::string& skill);
[[nodiscard]] std::expected<void, SiteError> shelf_remove_job(SiteClient& client,
                                                              const std::string& skill);

[[nodiscard]] std::expected<void, SiteError> whop_disconnect_job(SiteClient& client);

} // namespace zuv::site::commands
