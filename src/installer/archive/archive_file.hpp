#pragma once
// One accepted file of a downloaded skill archive, as the archive checks hand it to staging.

#include <string>

namespace zuv::installer {

struct ArchiveFile {
    // Relative to the skill folder, '/' between components, accepted by
    // validate_relative_path.
    std::string path;
    // The whole decompressed content.
    std::string bytes;

    bool operator==(const ArchiveFile&) const = default;
};

} // namespace zuv::installer
