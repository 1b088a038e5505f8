// prune_source_cache (source_cache.hpp): one listing of the cache folder, then the oldest files
// deleted until the rest fits the budget.

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/folder_listing.hpp"
#include "source/source_cache.hpp"

namespace zuv::source {
namespace {

struct CacheEntry {
    std::filesystem::path path;
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;
};

// The folder's regular ".json" files with their sizes and times, in the listing's order.
// Entries are seen without following links, so links and folders are never counted; a folder
// that cannot be listed has none.
std::vector<CacheEntry> list_cache_files(const std::filesystem::path& cache_dir) {
    std::vector<CacheEntry> files;
    auto listed = platform::list_folder(cache_dir);
    if (!listed) {
        return files;
    }
    for (platform::FolderEntry& entry : *listed) {
        std::filesystem::path path = cache_dir / std::move(entry.name);
        if (entry.kind != platform::EntryKind::regular || path.extension() != ".json") {
            continue;
        }
        files.push_back({std::move(path), entry.size, entry.modified});
    }
    return files;
}

} // namespace

void prune_source_cache(const std::filesystem::path& cache_dir, const CacheRemover& remove,
                        std::uint64_t budget) {
    std::vector<CacheEntry> entries = list_cache_files(cache_dir);
    std::uint64_t total = 0;
    for (const CacheEntry& entry : entries) {
        total += entry.size;
    }
    if (total < budget) {
        return;
    }
    std::ranges::stable_sort(entries, {}, &CacheEntry::modified);
    for (const CacheEntry& entry : entries) {
        if (total < budget) {
            return;
        }
        if (remove(entry.path)) {
            total -= std::min(total, entry.size);
        }
    }
}

} // namespace zuv::source
