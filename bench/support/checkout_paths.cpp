/*
 * Turns the ZUV_ path macros, fixed when this source is compiled, into filesystem paths.
 */
#include "support/checkout_paths.hpp"

namespace zuv::bench {

std::filesystem::path source_folder() {
    return ZUV_SOURCE_DIR;
}

std::filesystem::path program_path() {
    return ZUV_PROGRAM_PATH;
}

std::filesystem::path bare_program_path() {
    return ZUV_BARE_PROGRAM_PATH;
}

} // namespace zuv::bench
