#pragma once
// Every network peer's address. The program takes the build's values; test builds may
// override them (see peer_config_from_environment).

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zuv::config {

struct PeerConfig {
    std::string site;            // the site's base URL, an https origin without a trailing "/"
    std::string githubApi;       // GitHub's REST API
    std::string githubWeb;       // GitHub's web site
    std::string githubArchive;   // archive downloads by revision
    std::string githubAvatars;   // avatar images
    std::string skillsRegistry;  // the skills registry
    std::string mcpRegistry;     // the MCP registry
    std::string updater;         // the release manifest
    std::string checkout;        // the payment platform's checkout origin (its host is compared)
    std::string checkoutSandbox; // its sandbox checkout origin

    bool operator==(const PeerConfig&) const = default;
};

// The values fixed by the build; the updater's manifest is the site's "/app/latest.json".
PeerConfig build_peer_config();

// Replaces the fields named in a JSON object of strings (keys as the field names above);
// missing keys keep their value. An error names the first bad key.
[[nodiscard]] std::expected<PeerConfig, std::string>
apply_peer_overrides(PeerConfig peers, const nlohmann::json& overrides);

// Test builds only: the JSON object in ZUV_PEERS_JSON, applied over the build's values.
// The shipped build ignores the environment and answers the build's values.
[[nodiscard]] std::expected<PeerConfig, std::string> peer_config_from_environment();

} // namespace zuv::config
