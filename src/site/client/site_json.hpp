#pragma once
// The request core's wrappers that decode a 2xx reply: as any JSON value (get_site_json,
// post_site_json) or as a record of the JSON toolkit (get_site_record, post_site_record, for
// the records that site commands read). A body that does not decode, the empty body included,
// is `server` with the reply's status and code "bad-response"; the request core's errors pass
// through unchanged.

#include <expected>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/client/created_record.hpp"
#include "site/client/json_body.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/client/site_request.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {

// Any JSON value: one value, then only white space; a repeated key keeps its last value.
[[nodiscard]] std::expected<nlohmann::json, SiteError> read_json_reply(const SiteResponse& reply);

// The reply as T: any JSON value for nlohmann::json, else T's declared form (strict: a key
// given twice fails, unknown keys are skipped, only white space may follow).
template <class T>
[[nodiscard]] std::expected<T, SiteError> read_site_reply(const SiteResponse& reply) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return read_json_reply(reply);
    } else {
        auto record = json::read<T>(reply.body, json::strict());
        if (!record) {
            return std::unexpected(make_bad_response_error(reply.status));
        }
        return std::move(*record);
    }
}

// GET without a body, nothing mapped to a field.
template <class T>
[[nodiscard]] std::expected<T, SiteError> get_site_record(SiteClient& client,
                                                          std::string_view path) {
    auto reply = send_site_request(client, RequestMethod::Get, path, JsonBody(), 0, {});
    if (!reply) {
        return std::unexpected(std::move(reply.error()));
    }
    return read_site_reply<T>(*reply);
}

// POST of a JSON body of at most standard_body_limit bytes.
template <class T>
[[nodiscard]] std::expected<T, SiteError>
post_site_record(SiteClient& client, std::string_view path, const JsonBody& body,
                 CodeFieldTable table) {
    auto reply =
        send_site_request(client, RequestMethod::Post, path, body, standard_body_limit, table);
    if (!reply) {
        return std::unexpected(std::move(reply.error()));
    }
    return read_site_reply<T>(*reply);
}

[[nodiscard]] std::expected<nlohmann::json, SiteError> get_site_json(SiteClient& client,
                                                                     std::string_view path);
[[nodiscard]] std::expected<nlohmann::json, SiteError> post_site_json(SiteClient& client,
                                                                      std::string_view path,
                                                                      const JsonBody& body,
                                                                      CodeFieldTable table);

// POST of a new topic or comment: the 2xx body as `Created`.
[[nodiscard]] inline std::expected<Created, SiteError> post_site_created(SiteClient& client,
                                                                         std::string_view path,
                                                                         const JsonBody& body,
                                                                         CodeFieldTable table) {
    return post_site_record<Created>(client, path, body, table);
}

} // namespace zuv::site
