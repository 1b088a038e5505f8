#pragma once
// The JSON data block of a live item page: the content of its
// <script type="application/json" id="kur-veri"> element, which lists per agent the command
// line that installs the item.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::catalog {

// The block's value, or none when the page has no usable block: no such tag, a tag that goes
// on with other characters than white space and attributes, no closing "</script>", or content
// that is not one JSON value (at most 127 levels deep).
std::optional<nlohmann::json> extract_data_block(std::string_view page);

// The first element of the block's member `key` when that is a non-empty list beginning with
// a text.
std::optional<std::string_view> first_command(const nlohmann::json& block, std::string_view key);

} // namespace zuv::catalog
