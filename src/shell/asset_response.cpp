/*
 * Looks up the asset for a request path and wraps it with its content type and, for HTML, a policy
 * built from that page's hashes.
 */
#include "shell/asset_response.hpp"

#include "web_assets/asset_request.hpp"

namespace zuv::shell {

std::optional<AssetResponse> respond_to_asset_request(const config::AppContext& context,
                                                      std::string_view request_path) {
    auto found = web_assets::find_requested_asset(*context.assets, request_path);
    if (!found) {
        return std::nullopt;
    }
    // The key is copied because content_type still reads found->key further down; only the body is
    // moved out.
    AssetResponse response{
        .key = found->key,
        .body = std::move(found->body),
        .content_type = std::string(web_assets::content_type_for_key(found->key)),
        .content_security_policy = std::nullopt,
    };
    if (web_assets::is_html_key(response.key)) {
        response.content_security_policy = config::content_security_policy_header(
            context, web_assets::asset_page_hashes(*context.assets, response.key));
    }
    return response;
}

} // namespace zuv::shell
