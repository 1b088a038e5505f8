#pragma once
// What the shell answers for a request on the application's own origin.

#include <optional>
#include <string>
#include <string_view>

#include "config/app_context.hpp"

namespace zuv::shell {

struct AssetResponse {
    std::string key; // the asset that answered
    std::string body;
    std::string content_type;
    std::optional<std::string> content_security_policy; // HTML pages only
};

// Nothing only when the table holds no page at all.
std::optional<AssetResponse> respond_to_asset_request(const config::AppContext& context,
                                                      std::string_view request_path);

} // namespace zuv::shell
