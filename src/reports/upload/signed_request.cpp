/*
 * Builds the headers that tie a body to an installation; the body must be sent byte for byte as
 * signed.
 */
#include "reports/upload/signed_request.hpp"

#include <string>

#include "reports/ids.hpp"

namespace zuv::reports {

UploadHeaders signed_headers(const Credentials& credentials, std::string_view body) {
    return {{std::string(install_header), credentials.install},
            {std::string(signature_header), hmac_sha256_hex(credentials.secret, body)}};
}

} // namespace zuv::reports
