/*
 * Turns a picture path into a data URL through three gates: the path before anything is sent, the
 * size before the bytes are looked at, and the picture type before they are encoded. Each gate
 * answers an error of its own.
 */
#include "site/communities/commands/media_job.hpp"

#include "base/try.hpp"
#include "site/client/image_type.hpp"
#include "site/client/site_request.hpp"
#include "site/communities/media_path.hpp"
#include "text/base64.hpp"

namespace zuv::site::communities {

std::expected<std::string, SiteError> media_job(SiteClient& client, const std::string& path) {
    const std::optional<std::string> request_path = check_media_path(path, client.base_url());
    if (!request_path) {
        return std::unexpected(make_validation_error("gecersiz", "path"));
    }
    // One byte past the limit is read at most: a longer picture stops coming there.
    const SiteResponse reply = ZUV_TRY(send_site_request(client, RequestMethod::Get, *request_path,
                                                         JsonBody(), 0, {}, media_size_limit + 1));
    // A body of exactly 614400 bytes passes. The size is tested as well as the flag because 614401
    // bytes still fit the read limit.
    if (reply.body_cut || reply.body.size() > media_size_limit) {
        return std::unexpected(site_error(SiteErrorKind::tooLarge));
    }
    const std::optional<std::string_view> media_type = detect_image_type(reply.body);
    if (!media_type) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return "data:" + std::string(*media_type) + ";base64," + text::encode_base64(reply.body);
}

} // namespace zuv::site::communities
