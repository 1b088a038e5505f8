#pragma once
// The site's public discussion pages, read through the live catalogue's client: no session
// cookie, no redirects, the client's time-outs and its 2 MiB cut. Failures are plain texts.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/live/live_catalog.hpp"
#include "site/discussions/records/public_records.hpp"

namespace zuv::site::discussions {

inline constexpr std::string_view invalid_page_text = "Invalid community page.";
inline constexpr std::string_view invalid_topic_text = "Invalid topic identifier.";

// "sayfa", "sira" (always "gundem"), "kanal" (a known channel only) and "q" (the trimmed search
// cut at 180 characters), form-encoded; none for a page outside 1 to 100,000.
[[nodiscard]] std::optional<std::string> community_page_query(const CommunityQuery& query);

// The topic as "konu:" and its hyphenated lower-case UUID, from 32 hex digits, the hyphenated
// form, that form in braces or behind "urn:uuid:" (the prefix in any case); none otherwise.
[[nodiscard]] std::optional<std::string> normalized_topic_uuid(std::string_view topic);

// One page of the site-wide topic list, from the site's origin `site`.
[[nodiscard]] std::expected<CommunityPage, std::string>
fetch_community_page(const catalog::LiveCatalog& live, std::string_view site,
                     const CommunityQuery& query);

// The comments of a topic, or without one the site's latest skill comments.
[[nodiscard]] std::expected<CommentPage, std::string>
fetch_community_comments(const catalog::LiveCatalog& live, std::string_view site,
                         const std::optional<std::string>& topic);

} // namespace zuv::site::discussions
