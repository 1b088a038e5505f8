/*
 * Collects the paths one staging wrote and flushes them in a fixed order. add_file gathers files
 * and their folders, flush_order turns them into two lists, and flush_staged works through those,
 * files in parallel and folders one by one. The threads share one index and one failure flag, and
 * are joined before any outcome is read.
 */
#include "installer/staging/staged_flush.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/durable_file.hpp"

namespace zuv::installer {
namespace {

// Counts path components: "ref/img" is 2.
std::size_t depth_of(const std::filesystem::path& relative) {
    return static_cast<std::size_t>(std::distance(relative.begin(), relative.end()));
}

// Flushes every file, taking the next one from a shared index on each of the threads (the
// calling thread among them); after a failure no further file is started. Each file's outcome
// is kept at its index.
std::vector<std::optional<std::error_code>>
flush_files_together(std::span<const std::filesystem::path> files) {
    // One slot per file, sized up front, so threads write to different elements and need no lock.
    std::vector<std::optional<std::error_code>> failures(files.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (;;) {
            if (failed.load()) {
                return;
            }
            // Hands out each index once. It may run past the end, which is how a thread learns
            // that no files are left.
            const std::size_t index = next.fetch_add(1);
            if (index >= files.size()) {
                return;
            }
            if (auto flushed = platform::sync_file(files[index]); !flushed) {
                failures[index] = flushed.error();
                // Threads already flushing a file finish it and stop at their next turn.
                failed.store(true);
            }
        }
    };
    std::vector<std::jthread> helpers;
    const std::size_t wanted = std::min(files.size(), max_files_flushed_together);
    // Starts at 1 because the calling thread is one of the workers: 3 files take 2 helpers, 200
    // files take 63, and no files take none.
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had: those running share the rest
        }
    }
    work();
    // Must come before the return, as the helpers write into `failures` and use the locals by
    // reference.
    helpers.clear(); // joins them
    return failures;
}

} // namespace

void StagedPaths::add_file(const std::filesystem::path& staging,
                           const std::filesystem::path& relative) {
    files_.push_back(staging / relative);
    // "a/b/c.txt" adds "a/b", then "a", and ends at the empty path. A folder in the set therefore
    // has its ancestors there too, which makes the early break correct.
    for (std::filesystem::path folder = relative.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (!folders_.insert(folder).second) {
            break; // its ancestors are in already
        }
    }
}

StagedPaths::FlushOrder
StagedPaths::flush_order(const std::filesystem::path& staging,
                         std::span<const std::filesystem::path> above) const {
    std::vector<std::filesystem::path> below(folders_.begin(), folders_.end());
    // The set's order puts "a" before "a/b"; sorting by depth turns that round, so a folder is
    // flushed before its parent. Equal depths keep the set's order.
    std::stable_sort(below.begin(), below.end(),
                     [](const std::filesystem::path& a, const std::filesystem::path& b) {
                         return depth_of(a) > depth_of(b);
                     });
    FlushOrder order{.files = files_, .folders = {}};
    for (const std::filesystem::path& folder : below) {
        order.folders.push_back(staging / folder);
    }
    order.folders.push_back(staging);
    order.folders.insert(order.folders.end(), above.begin(), above.end());
    return order;
}

std::expected<void, std::string> flush_staged(const StagedPaths::FlushOrder& order) {
    // Goes by list position, so with several failures the earliest file in the list is reported,
    // not the first to fail in time.
    for (const auto& failure : flush_files_together(order.files)) {
        if (failure) {
            return std::unexpected(failure->message());
        }
    }
    for (const std::filesystem::path& folder : order.folders) {
        if (auto flushed = platform::sync_directory(folder); !flushed) {
            return std::unexpected(flushed.error().message());
        }
    }
    return {};
}

} // namespace zuv::installer
