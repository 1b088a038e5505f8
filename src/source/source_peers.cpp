/*
 * Reduces each configured peer URL to its host and the scheme, host and port that requests start
 * from. A path, query or user name in the setting is dropped, and a setting that does not parse
 * leaves empty strings rather than an error.
 */
#include "source/source_peers.hpp"

#include "url/url.hpp"

namespace zuv::source {
namespace {

PeerOrigin origin_of(const std::string& setting) {
    auto parsed = url::parse_url(setting);
    if (!parsed || !parsed->has_host()) {
        return {};
    }
    // The host as parsed: ASCII lower case, an IPv6 address in brackets.
    std::string base = parsed->scheme + "://" + parsed->host;
    if (parsed->port) {
        base += ':' + std::to_string(*parsed->port);
    }
    // base is built before this line because the move may leave parsed->host empty.
    return {.host = std::move(parsed->host), .base = std::move(base)};
}

} // namespace

SourcePeers read_source_peers(const config::PeerConfig& peers) {
    return SourcePeers{
        .githubApi = origin_of(peers.githubApi),
        .skillsRegistry = origin_of(peers.skillsRegistry),
        .mcpRegistry = origin_of(peers.mcpRegistry),
        .githubWebHost = origin_of(peers.githubWeb).host,
    };
}

} // namespace zuv::source
