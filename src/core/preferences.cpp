/*
 * Supplies the defaults as a value-initialised Preferences, so the type itself determines them.
 */
#include "core/preferences.hpp"

namespace zuv::core {

Preferences default_preferences() {
    return Preferences{};
}

} // namespace zuv::core
