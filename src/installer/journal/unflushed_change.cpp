/*
 * Prints one warning line and returns nothing, so the caller carries on with the change as
 * completed.
 */
#include "installer/journal/unflushed_change.hpp"

#include <iostream>

namespace zuv::installer {

void report_unflushed_change(std::string_view error) {
    std::cerr << "ZUV skills could not flush a completed change to disk: " << error << '\n';
}

} // namespace zuv::installer
