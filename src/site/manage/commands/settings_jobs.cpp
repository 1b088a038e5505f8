/*
 * Reads a community's management page, edits or deletes the community, and uploads or removes its
 * pictures. Every job checks the community id first and uses only the checked form in its request.
 * Requests without a body share one helper, the edit goes out as JSON and the upload as raw bytes.
 * Replies are either read into a record, searched for one value, or parsed just to learn whether
 * they hold an error.
 */
#include "site/manage/commands/settings_jobs.hpp"

#include <string_view>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"
#include "site/manage/commands/community_path.hpp"
#include "site/manage/community_edit_body.hpp"
#include "site/manage/image_data_url.hpp"
#include "site/manage/reply_value.hpp"

namespace zuv::site::manage {
namespace {

// Handed over with the edit's post alone, linking the code "ayrilmis" to the field "name".
constexpr CodeField edit_fields[] = {{"ayrilmis", "name"}};

std::expected<SiteResponse, SiteError> send_without_body(SiteClient& client, RequestMethod method,
                                                         const std::string& path) {
    return send_site_request(client, method, path, JsonBody(), 0, {});
}

} // namespace

std::expected<ManagePage, SiteError> manage_page_job(SiteClient& client, const std::string& id) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    const SiteResponse reply =
        ZUV_TRY(send_without_body(client, RequestMethod::Get, community_path(checked)));
    auto page = deserialize_manage_page(reply.body);
    // A cut body is refused even when it deserialized, since the page could be incomplete.
    if (!page || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return std::move(*page);
}

std::expected<void, SiteError> manage_edit_job(SiteClient& client, const std::string& id,
                                               const CommunityEdit& edit) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    const nlohmann::json body = ZUV_TRY(build_community_edit_body(edit));
    // An edit that changes nothing gives an empty body and counts as success without a request.
    // The id and the edit have been checked by then, so bad input still fails.
    if (body.empty()) {
        return {};
    }
    ZUV_TRY(post_site_json(client, community_path(checked), body, edit_fields));
    return {};
}

std::expected<void, SiteError> manage_delete_job(SiteClient& client, const std::string& id) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    const SiteResponse reply =
        ZUV_TRY(send_without_body(client, RequestMethod::Delete, community_path(checked)));
    // The value is dropped, but parsing is still needed: an error found in the reply must reach
    // the caller.
    ZUV_TRY(parse_reply_value(reply));
    return {};
}

std::expected<std::string, SiteError> manage_media_upload_job(SiteClient& client,
                                                              const std::string& id,
                                                              const std::string& kind,
                                                              const std::string& data_url) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // Decoding comes before the session check, so a bad picture is reported even to someone who is
    // signed out.
    DecodedImage image = ZUV_TRY(decode_image_data_url(kind, data_url));
    ZUV_TRY(require_signed_in(client));
    // The bytes are moved into the request, so the image must not be read after this call.
    const SiteResponse reply = ZUV_TRY(upload_site_bytes(
        client, "m/community/" + checked + "/" + kind, image.media_type, std::move(image.bytes)));
    const nlohmann::json value = ZUV_TRY(parse_reply_value(reply));
    const auto url = value.is_object() ? value.find("url") : value.end();
    // The object test comes first and short-circuits, so the iterator is read only when "url" was
    // found. A missing or non-string "url" is a bad response, although the upload itself was
    // answered.
    if (!value.is_object() || url == value.end() || !url->is_string()) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return url->get<std::string>();
}

std::expected<void, SiteError> manage_media_remove_job(SiteClient& client, const std::string& id,
                                                       const std::string& kind) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // No picture is decoded here, so the kind is compared directly; only these two exact spellings
    // pass.
    if (kind != "cover" && kind != "avatar") {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    // Removal names the community in the query, not in the path as the upload does.
    const SiteResponse reply = ZUV_TRY(send_without_body(
        client, RequestMethod::Delete,
        "api/media" + build_list_query({{"kind", kind}, {"community", checked}})));
    ZUV_TRY(parse_reply_value(reply));
    return {};
}

} // namespace zuv::site::manage
