/*
 * Holds two paths fixed at compile time by macros, each built once on the first call.
 */
#include "support/project_folders.hpp"

namespace zuv::testing {

const std::filesystem::path& source_folder() {
    static const std::filesystem::path folder{ZUV_SOURCE_DIR};
    return folder;
}

const std::filesystem::path& build_folder() {
    static const std::filesystem::path folder{ZUV_BINARY_DIR};
    return folder;
}

} // namespace zuv::testing
