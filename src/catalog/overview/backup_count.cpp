#include "catalog/overview/backup_count.hpp"

#include <system_error>

namespace zuv::catalog {

std::uint64_t count_backups(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::directory_iterator entry(data_dir / "backups", error);
    std::uint64_t count = 0;
    // Bounded by what the folder holds; a failing step ends the listing.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        ++count;
    }
    return count;
}

} // namespace zuv::catalog
