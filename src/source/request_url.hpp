#pragma once
// Request URLs of the source reader's peers: the peer's scheme, host and port, a path the
// caller has already encoded, and query pairs form-encoded in the given order.
//
//   github_repo_url(peers, "alice/tools", "commits", {{"per_page", "20"}, {"page", "3"}})
//       → http(s)://{API host}/repos/alice/tools/commits?per_page=20&page=3

#include <expected>
#include <initializer_list>
#include <string>
#include <string_view>

#include "source/source_peers.hpp"
#include "url/url.hpp"

namespace zuv::source {

struct QueryPair {
    std::string_view name;
    std::string_view value;
};

// The parsed URL; "Desteklenmeyen kaynak adresi." when the peer's setting gave no origin.
[[nodiscard]] std::expected<url::Url, std::string>
peer_url(const PeerOrigin& peer, std::string_view encoded_path,
         std::initializer_list<QueryPair> query = {});

// "/repos/" and the repository ("owner/name", checked by the caller), then "/" and the
// section when there is one (a fixed text, or one made of checked parts such as
// "git/trees/" and a tree id).
[[nodiscard]] std::expected<url::Url, std::string>
github_repo_url(const SourcePeers& peers, std::string_view repo, std::string_view section,
                std::initializer_list<QueryPair> query = {});

// The contents of `path` at `revision`: the path's rule checked first (its text on failure),
// each non-empty piece appended as one encoded segment, then the pair "ref".
[[nodiscard]] std::expected<url::Url, std::string> github_contents_url(const SourcePeers& peers,
                                                                       std::string_view repo,
                                                                       std::string_view path,
                                                                       std::string_view revision);

} // namespace zuv::source
