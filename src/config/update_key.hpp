#pragma once
// The public key that release signatures are checked against: base64 of the key file's text
// (152 characters), fixed by the build (ZUV_UPDATE_PUBKEY).

#include <string>

namespace zuv::config {

// The build's key; a test build takes ZUV_UPDATE_PUBKEY of the environment when it is set, as
// it takes the peers' addresses. The shipped build ignores the environment.
[[nodiscard]] std::string update_public_key();

} // namespace zuv::config
