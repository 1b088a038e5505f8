#pragma once
// Items shown from the registry that lists them rather than from a repository: a skill page of
// the skills registry, read through its JSON record, or a server record of the MCP registry.
//
//   https://{skills registry}/{owner}/skills/{slug}  →
//   {registry}/api/v1/skills/{slug}?owner={owner} https://{MCP registry}/v0.1/servers/... → the
//   same path on the registry
//
// Requests go to the registry's configured origin: for the shipped settings (https, default
// port) that is the link itself.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "source/envelope.hpp"
#include "source/source_client.hpp"
#include "url/url.hpp"

namespace zuv::source {

// 1 to 100 bytes of ASCII letters, digits, "-", "." and "_", and neither "." nor "..".
bool check_registry_segment(std::string_view segment);

// The registry record's request URL, or "Bu kaynak uygulama içinde gösterilemiyor.".
[[nodiscard]] std::expected<url::Url, std::string> external_source_url(std::string_view source,
                                                                       const SourcePeers& peers);

// The section's data object, fifteen members, from a record of the provider "clawhub" (the
// skills registry) or any other (the MCP registry). Never fails: what the record lacks, or has
// in another shape, is null or an empty list.
nlohmann::json build_external_data(std::string_view provider, const nlohmann::json& record);

// The whole external section: the link checked, the record fetched (fresh, cached or stale)
// and mapped.
[[nodiscard]] std::expected<Envelope, std::string>
read_external(std::string_view source, const std::filesystem::path& data_dir, bool refresh,
              const SourcePeers& peers, const SourceClientOptions& options);

} // namespace zuv::source
