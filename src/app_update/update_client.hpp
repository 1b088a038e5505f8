#pragma once
// The client of the release manifest: asks each configured endpoint in turn and judges the
// answer. 204 means no update; another status outside 200-299 gives nothing from that endpoint;
// a manifest is offered only when its version is newer than the running one, and an offered
// manifest must name the installer for this platform: "platforms" keyed
// "linux-{arch}-{package kind}", then "linux-{arch}", or "url" and "signature" at the top.
//
//   auto client = UpdateClient::build({.endpoints = {peers.updater}, .timeout = 20s, ...});
//   auto offered = client->check(); // an UpdateHandle, none, or the failure's text

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_update/release_version.hpp"
#include "app_update/update_handle.hpp"
#include "config/package_kind.hpp"
#include "http/client.hpp"

namespace zuv::app_update {

struct UpdateClientSettings {
    // May hold the placeholders {{current_version}}, {{target}}, {{arch}} and {{bundle_type}},
    // also percent-encoded.
    std::vector<std::string> endpoints;
    std::optional<std::chrono::milliseconds> timeout; // none: no request time limit
    ReleaseVersion current;
    config::PackageKind kind = config::PackageKind::none;
};

class UpdateClient {
public:
    // Fails with "Updater does not have any endpoints set." or "The configured updater endpoint
    // must use a secure protocol like `https`." (https; http to loopback in a test build).
    [[nodiscard]] static std::expected<UpdateClient, std::string>
    build(const UpdateClientSettings& settings);

    [[nodiscard]] std::expected<std::optional<UpdateHandle>, std::string> check() const;

    // The same rules applied to a manifest at hand (a saved one); no request is sent.
    [[nodiscard]] std::expected<std::optional<UpdateHandle>, std::string>
    judge(const nlohmann::json& manifest) const;

private:
    UpdateClient(http::HttpClient client, std::vector<std::string> urls,
                 UpdateClientSettings settings)
        : client_(std::move(client)), urls_(std::move(urls)), settings_(std::move(settings)) {}

    http::HttpClient client_;
    std::vector<std::string> urls_; // the endpoints with their placeholders filled in
    UpdateClientSettings settings_;
};

// The endpoint with its placeholders (plain and percent-encoded) filled in.
[[nodiscard]] std::string fill_endpoint_placeholders(std::string endpoint,
                                                     const UpdateClientSettings& settings);

} // namespace zuv::app_update
