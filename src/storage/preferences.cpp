/*
 * Builds the default preferences purely from the member initialisers of Preferences.
 */
#include "storage/preferences.hpp"

namespace zuv::storage {

Preferences default_preferences() {
    return Preferences{};
}

} // namespace zuv::storage
