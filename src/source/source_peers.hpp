#pragma once
// The peers of the source reader, read once per call from the program's settings: the three
// hosts it sends requests to (GitHub's API, the skills registry, the MCP registry) and the host
// of GitHub's web pages, against which an item's source is judged. Hosts are compared as the
// URL parser gives them; ports are not compared.

#include <string>

#include "config/peer_config.hpp"

namespace zuv::source {

struct PeerOrigin {
    std::string host; // empty when the setting is no absolute URL with a host
    std::string base; // scheme "://" host [":" port], where requests to the peer go
};

struct SourcePeers {
    PeerOrigin githubApi;
    PeerOrigin skillsRegistry;
    PeerOrigin mcpRegistry;
    std::string githubWebHost; // empty when the setting is no absolute URL with a host
};

SourcePeers read_source_peers(const config::PeerConfig& peers);

} // namespace zuv::source
