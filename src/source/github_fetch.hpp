#pragma once
// The one network read of the source reader: a GET of an https URL on one of its three hosts,
// answered from the cache while a copy is fresh (younger than 30 minutes, unless the call asked
// for a refresh), else from the network, and from the cache marked stale, with the failure's
// text as its warning, when the request fails (with a refresh the cached copy is read only
// then). Every good reply is stored in the cache.
//
//   auto commits = github_fetch(client, url); // url built by the caller (github_urls.hpp)
//   if (!commits) return std::unexpected(commits.error()); // a Turkish text for the user

#include <cstdint>
#include <expected>
#include <string>

#include "source/envelope.hpp"
#include "source/source_client.hpp"
#include "source/text_envelope.hpp"
#include "url/url.hpp"

namespace zuv::source {

// A cached copy is fresh below this age in seconds.
inline constexpr std::uint64_t fresh_seconds = 1800;

[[nodiscard]] std::expected<Envelope, std::string> github_fetch(const SourceClient& client,
                                                                const url::Url& url);

// The same fetch with the data kept in the cache's written form (text_envelope.hpp), for a
// caller that only searches the reply.
[[nodiscard]] std::expected<TextEnvelope, std::string> github_fetch_text(const SourceClient& client,
                                                                         const url::Url& url);

} // namespace zuv::source
