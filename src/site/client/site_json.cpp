/*
 * Decodes 2xx bodies as untyped JSON: the get and post functions instantiate the record templates
 * with nlohmann::json, and those hand the received reply back to read_json_reply.
 */
#include "site/client/site_json.hpp"

#include "site/client/reply_json.hpp"

namespace zuv::site {

std::expected<nlohmann::json, SiteError> read_json_reply(const SiteResponse& reply) {
    auto value = parse_reply_json(reply.body);
    // The error keeps the reply's own status, so a 200 with an empty body becomes `server` with
    // status 200.
    if (!value) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return std::move(*value);
}

std::expected<nlohmann::json, SiteError> get_site_json(SiteClient& client, std::string_view path) {
    return get_site_record<nlohmann::json>(client, path);
}

std::expected<nlohmann::json, SiteError> post_site_json(SiteClient& client, std::string_view path,
                                                        const JsonBody& body,
                                                        CodeFieldTable table) {
    return post_site_record<nlohmann::json>(client, path, body, table);
}

} // namespace zuv::site
