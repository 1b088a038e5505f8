#pragma once
// The signature of the uploads that an installation sends as itself (the report batches, the
// measurement batches and the deletion): "x-zuv-install" names the installation and
// "x-zuv-imza" is the lower-hex HMAC-SHA256 of the exact body bytes under its secret.

#include <string_view>

#include "reports/identity.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

inline constexpr std::string_view install_header = "x-zuv-install";
inline constexpr std::string_view signature_header = "x-zuv-imza";

// The two headers, in that order, for this body.
UploadHeaders signed_headers(const Credentials& credentials, std::string_view body);

} // namespace zuv::reports
