/*
 * Maps each action to its fixed history word.
 */
#include "installer/records/activity_action.hpp"

namespace zuv::installer {

std::string_view activity_word(ActivityAction action) {
    switch (action) {
    case ActivityAction::install:
        return "install";
    case ActivityAction::remove:
        return "remove";
    case ActivityAction::disable:
        return "disable";
    case ActivityAction::enable:
        return "enable";
    }
    // Reached only by a value outside the enumerators; every path must return.
    return "install";
}

} // namespace zuv::installer
