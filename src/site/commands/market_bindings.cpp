/*
 * Connects the marketplace command names to the jobs that do the work. The lambdas mainly forward
 * their arguments, but two paths do more: the unlocks test the id before their job starts, and the
 * checkout is split in two. Its first half asks the site for an address inside the command frame;
 * its second half, returned as an AfterFrame callback, opens the window. An error in the first
 * half therefore leaves no callback to run.
 */
#include "site/commands/market_bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "base/try.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "site/commands/checkout.hpp"
#include "site/commands/market_jobs.hpp"
#include "site/flow/flow_window.hpp"
#include "site/flow/outside_hosts.hpp"

namespace zuv::site::commands {
namespace {

using OptionalText = std::optional<std::string>;

// The id is tested as it came before anything is sent: a bad one leaves the session untouched,
// so the frame announces nothing.
std::expected<Unlock, SiteError> unlock(SiteClient& client, UnlockTarget target,
                                        const std::string& id) {
    // A bad id returns here and unlock_job is not entered. That job puts the id through
    // check_identifier as well before it builds a path from it.
    const std::string checked = ZUV_TRY(check_unlock_id(id));
    return unlock_job(client, target, checked);
}

// Reads the hosts from the PeerConfig held in the app's states, or from a freshly built one when
// none is held there. The result owns its strings, so it does not depend on either config
// afterwards.
CheckoutHosts checkout_hosts_of(shell::AppHandle& app) {
    const auto peers = app.states().get<config::PeerConfig>();
    const flow::OutsideHosts hosts =
        flow::outside_hosts(peers ? *peers : config::build_peer_config());
    return {hosts.checkout_host, hosts.checkout_sandbox_host};
}

// The site is asked in the frame; the window opens after it, once "site-session" went out,
// and only on an address that passed the checkout's hosts. It does not get the session cookie.
std::expected<dispatch::AfterFrame<std::string>, SiteError>
start_checkout(shell::AppHandle& app, SiteClient& client, const CheckoutItem& item) {
    std::string address = ZUV_TRY(checkout_url_job(client, item, checkout_hosts_of(app)));
    // The callback outlives this function, so it takes the address by move into its own storage.
    // It holds `app` by reference, which must still exist when it runs, and looks the SiteClient
    // up again there instead of keeping the `client` reference.
    return dispatch::AfterFrame<std::string>{
        [&app, address = std::move(address)]() -> std::expected<std::string, SiteError> {
            return flow::open_flow_window(app, app.states().get<SiteClient>(),
                                          flow::FlowKind::checkout, address, std::string(), false);
        }};
}

} // namespace

// The names are template arguments, fixed at compile time; a caller has to use the same spelling,
// so renaming one here breaks its callers.
void bind_market_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_bundles">(
        bindings,
        [](SiteClient& client, const OptionalText& q, const OptionalText& agent)
            -> std::expected<nlohmann::json, SiteError> { return bundles_job(client, q, agent); });
    // The page goes on unaltered; bundle_job is where none and 0 become page 1.
    dispatch::bind<"site_bundle">(
        bindings,
        [](SiteClient& client, const std::string& id, PageArgument page)
            -> std::expected<nlohmann::json, SiteError> { return bundle_job(client, id, page); });
    // Both unlock commands share one helper, and the target passed here decides which site path is
    // posted to.
    dispatch::bind<"site_bundle_unlock">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<Unlock, SiteError> {
            return unlock(client, UnlockTarget::bundle, id);
        });
    dispatch::bind<"site_product_unlock">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<Unlock, SiteError> {
            return unlock(client, UnlockTarget::product, id);
        });
    dispatch::bind<"site_credits">(bindings,
                                   [](SiteClient& client) -> std::expected<Credits, SiteError> {
                                       return credits_job(client);
                                   });
    dispatch::bind<"site_shelf">(
        bindings, [](SiteClient& client) -> std::expected<std::vector<ShelfEntry>, SiteError> {
            return shelf_job(client);
        });
    dispatch::bind<"site_shelf_add">(
        bindings,
        [](SiteClient& client, const std::string& skill) -> std::expected<void, SiteError> {
            return shelf_add_job(client, skill);
        });
    dispatch::bind<"site_shelf_remove">(
        bindings,
        [](SiteClient& client, const std::string& skill) -> std::expected<void, SiteError> {
            return shelf_remove_job(client, skill);
        });
    // Needs the AppHandle besides the client, for the allowed hosts and for the window opened
    // later.
    dispatch::bind<"site_checkout_start">(
        bindings,
        [](shell::AppHandle& app, SiteClient& client, const CheckoutItem& item)
            -> std::expected<dispatch::AfterFrame<std::string>, SiteError> {
            return start_checkout(app, client, item);
        });
    dispatch::bind<"site_whop_disconnect">(
        bindings, [](SiteClient& client) -> std::expected<void, SiteError> {
            return whop_disconnect_job(client);
        });
}

} // namespace zuv::site::commands
