/*
 * Chooses the release key; an empty environment value counts as unset, and a non-empty one is
 * returned without checking its form.
 */
#include "config/update_key.hpp"

#include <cstdlib>

#include "config/build_settings.hpp"

namespace zuv::config {

std::string update_public_key() {
#ifdef ZUV_TEST_HOOKS
    const char* text = std::getenv("ZUV_UPDATE_PUBKEY");
    if (text != nullptr && *text != '\0') {
        return text;
    }
#endif
    return build::update_pubkey;
}

} // namespace zuv::config
