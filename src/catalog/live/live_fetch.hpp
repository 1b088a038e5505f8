#pragma once
// The bounded GET through which the site's public pages are read: the live catalogue's pages,
// counts and item pages, and the public benchmark, topic and comment pages.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "catalog/live/live_catalog.hpp"

namespace zuv::catalog {

// The most bytes of a body the live catalogue accepts.
inline constexpr std::size_t live_body_limit = 2 * 1024 * 1024;

inline constexpr std::string_view invalid_catalog_response_text = "Invalid catalog response.";
inline constexpr std::string_view catalog_response_too_large_text =
    "Catalog response is too large.";

// The body of a 2xx answer to a GET of `url` with the given Accept value, as it came. Fails
// with the client's text when the request cannot be sent, times out or its body cannot be
// read; with "Invalid catalog response." for another status or a declared length over the
// limit (the body is then not read); with "Catalog response is too large." for a longer body.
[[nodiscard]] std::expected<std::string, std::string>
fetch_live_resource(const LiveCatalog& live, const std::string& url, std::string_view accept);

} // namespace zuv::catalog
