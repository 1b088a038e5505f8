#pragma once
// From a request path below the application's origin to the asset that answers it.

#include <optional>
#include <string>
#include <string_view>

#include "web_assets/asset_table.hpp"

namespace zuv::web_assets {

// Steps before the lookup: one trailing "/" off, percent-decoded, "index.html" for an empty
// path, then "/" + the components ("/" and "\" both separate them).
std::string request_path_to_key(std::string_view request_path);

struct FoundAsset {
    std::string key; // the key that answered
    std::string body;
};

// The key, then key + ".html", key + "/index.html", and last "/index.html".
std::optional<FoundAsset> find_requested_asset(const AssetTable& table,
                                               std::string_view request_path);

// The content type that goes with a key's file kind.
std::string_view content_type_for_key(std::string_view key);

bool is_html_key(std::string_view key);

} // namespace zuv::web_assets
