/*
 * Builds the set of peer addresses from the build's settings and fixed public hosts, and can lay a
 * JSON object of replacements over it. In a test build peer_config_from_environment parses that
 * object and passes it with the build's values to apply_peer_overrides. The `fields` table links
 * each accepted key to the member it replaces.
 */
#include "config/peer_config.hpp"

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/build_settings.hpp"

namespace zuv::config {
namespace {

using Field = std::string PeerConfig::*;

// Member pointers let one loop set a field by its name. A PeerConfig member missing from this
// table could not be overridden: its key would be reported as unknown.
constexpr std::pair<std::string_view, Field> fields[] = {
    {"site", &PeerConfig::site},
    {"githubApi", &PeerConfig::githubApi},
    {"githubWeb", &PeerConfig::githubWeb},
    {"githubArchive", &PeerConfig::githubArchive},
    {"githubAvatars", &PeerConfig::githubAvatars},
    {"skillsRegistry", &PeerConfig::skillsRegistry},
    {"mcpRegistry", &PeerConfig::mcpRegistry},
    {"updater", &PeerConfig::updater},
    {"checkout", &PeerConfig::checkout},
    {"checkoutSandbox", &PeerConfig::checkoutSandbox},
};

} // namespace

PeerConfig build_peer_config() {
    // The updater address is joined from this value once, so overriding `site` later leaves
    // `updater` on the build's site unless it is overridden too.
    const std::string site = build::site_url;
    return PeerConfig{
        .site = site,
        .githubApi = "https://api.github.com",
        .githubWeb = "https://github.com",
        .githubArchive = "https://codeload.github.com",
        .githubAvatars = "https://avatars.githubusercontent.com",
        .skillsRegistry = "https://clawhub.ai",
        .mcpRegistry = "https://registry.modelcontextprotocol.io",
        .updater = site + "/app/latest.json",
        .checkout = build::checkout_origin,
        .checkoutSandbox = build::checkout_sandbox_origin,
    };
}

// `peers` is the function's own copy, so an error discards the replacements already made and the
// caller gets all of them or none.
std::expected<PeerConfig, std::string> apply_peer_overrides(PeerConfig peers,
                                                            const nlohmann::json& overrides) {
    if (!overrides.is_object()) {
        return std::unexpected("peer overrides must be a JSON object");
    }
    // nlohmann::json keeps object keys sorted, so the bad key reported is the first in that order,
    // not in the order written.
    for (const auto& [key, value] : overrides.items()) {
        bool known = false;
        for (const auto& [name, field] : fields) {
            if (key != name) {
                continue;
            }
            if (!value.is_string()) {
                return std::unexpected("peer override `" + key + "` must be a string");
            }
            peers.*field = value.get<std::string>();
            known = true;
        }
        if (!known) {
            return std::unexpected("unknown peer `" + key + "`");
        }
    }
    return peers;
}

std::expected<PeerConfig, std::string> peer_config_from_environment() {
#ifdef ZUV_TEST_HOOKS
    const char* text = std::getenv("ZUV_PEERS_JSON");
    if (text != nullptr && *text != '\0') {
        // The last argument turns exceptions off: bad text comes back as a discarded value, tested
        // next.
        const nlohmann::json overrides = nlohmann::json::parse(text, nullptr, false);
        if (overrides.is_discarded()) {
            return std::unexpected("ZUV_PEERS_JSON is not JSON");
        }
        return apply_peer_overrides(build_peer_config(), overrides);
    }
#endif
    return build_peer_config();
}

} // namespace zuv::config
