/*
 * Uploads and removes the profile's pictures, with one table giving both the accepted kinds and
 * their size limits. An upload runs from text to decoded bytes, through the size and type checks,
 * to the request, and ends with the site path read from the reply. Everything that can be refused
 * locally is refused before the bytes are sent.
 */
#include "site/people/commands/picture_jobs.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "site/client/image_type.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/people/checks.hpp"
#include "site/people/records/badges.hpp"

namespace zuv::site::people {
namespace {

constexpr std::string_view uploaded_prefix = "/m/";

// The name does double duty: it is matched against the caller's kind and also written into the
// request path or query, so changing it changes what is sent.
struct PictureKind {
    std::string_view name;
    std::size_t largest; // decoded bytes
};

constexpr std::array<PictureKind, 2> picture_kinds = {{
    {"avatar", 204'800},
    {"cover", 512'000},
}};

// The match is exact, with no trimming or change of case: "Avatar" and " avatar" are both refused.
std::expected<PictureKind, SiteError> picture_kind(std::string_view kind) {
    const auto* found = std::ranges::find(picture_kinds, kind, &PictureKind::name);
    if (found == picture_kinds.end()) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    return *found;
}

} // namespace

std::expected<std::string, SiteError>
upload_picture_job(SiteClient& client, const std::string& kind, const std::string& data) {
    auto bytes = decode_picture_data(data);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    const auto picture = picture_kind(kind);
    if (!picture) {
        return std::unexpected(picture.error());
    }
    if (auto signed_in = require_signed_in(client); !signed_in) {
        return std::unexpected(std::move(signed_in.error()));
    }
    // The limit itself still passes: an avatar of 204,800 bytes goes on, one of 204,801 is
    // refused.
    if (bytes->size() > picture->largest) {
        return std::unexpected(site_error(SiteErrorKind::tooLarge));
    }
    const std::optional<std::string_view> media_type = detect_image_type(*bytes);
    if (!media_type) {
        return std::unexpected(make_validation_error("gorsel", "image"));
    }
    // The bytes are moved away here, so the size and type checks that read them have to come
    // earlier.
    const auto reply = upload_site_bytes(client, "m/" + std::string(picture->name), *media_type,
                                         std::move(*bytes));
    if (!reply) {
        return std::unexpected(reply.error());
    }
    auto uploaded = read_site_reply<Uploaded>(*reply);
    if (!uploaded) {
        return std::unexpected(std::move(uploaded.error()));
    }
    // A reply without a path and one with a path elsewhere are treated alike: "/m/a" passes, "m/a"
    // does not.
    if (!uploaded->url || !uploaded->url->starts_with(uploaded_prefix)) {
        return std::unexpected(make_bad_response_error(reply->status));
    }
    return std::move(*uploaded->url);
}

std::expected<void, SiteError> remove_picture_job(SiteClient& client, const std::string& kind) {
    // The session comes before the kind here, the reverse of the upload: signed out with a wrong
    // kind, the caller gets the session error.
    if (auto signed_in = require_signed_in(client); !signed_in) {
        return signed_in;
    }
    const auto picture = picture_kind(kind);
    if (!picture) {
        return std::unexpected(picture.error());
    }
    const std::string path = "api/media" + build_list_query({{"kind", picture->name}});
    const auto reply = send_site_request(client, RequestMethod::Delete, path, JsonBody(), 0, {});
    if (!reply) {
        return std::unexpected(reply.error());
    }
    return {};
}

} // namespace zuv::site::people
