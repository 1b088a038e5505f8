#pragma once
// How many configuration backups the data folder holds.

#include <cstdint>
#include <filesystem>

namespace zuv::catalog {

// Every entry of the folder "backups" in the data folder that lists without error, files and
// folders alike; 0 when the folder cannot be listed (for instance when it does not exist).
std::uint64_t count_backups(const std::filesystem::path& data_dir);

} // namespace zuv::catalog
