#pragma once
// The profile's two pictures, the avatar and the cover: uploading one from a data URL (or bare
// base64) and removing one. The kind is "avatar" or "cover" exactly.

#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::people {

// In this order: the data decoded (validation "gorsel" on "image"), the kind (validation
// "gecersiz" on "kind"), the session, the size (tooLarge past 204,800 bytes for an avatar or
// 512,000 for a cover), the image type told by the bytes (WebP, JPEG or PNG; "gorsel" else),
// then the bytes sent unchanged to "m/<kind>". Answers the site path of the stored picture,
// which must begin with "/m/".
[[nodiscard]] std::expected<std::string, SiteError>
upload_picture_job(SiteClient& client, const std::string& kind, const std::string& data);

// The session first, then the kind; DELETE "api/media?kind=<kind>", any 2xx reply confirming.
[[nodiscard]] std::expected<void, SiteError> remove_picture_job(SiteClient& client,
                                                                const std::string& kind);

} // namespace zuv::site::people
