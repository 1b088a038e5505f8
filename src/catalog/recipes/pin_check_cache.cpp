/*
 * Keeps pin outcomes in one small JSON file that is read whole and replaced whole. No copy stays
 * in memory between calls, so each lookup sees the file as it is then. Judging whether an entry is
 * still fresh is left to the caller.
 */
#include "catalog/recipes/pin_check_cache.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "catalog/recipes/git_names.hpp"
#include "json/record.hpp"
#include "platform/bounded_read.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::catalog {
namespace {

void drop_oldest(PinChecks& checks) {
    if (checks.size() <= pin_checks_max_entries) {
        return;
    }
    std::vector<PinChecks::const_iterator> by_age;
    by_age.reserve(checks.size());
    for (auto it = checks.cbegin(); it != checks.cend(); ++it) {
        by_age.push_back(it);
    }
    // The key breaks ties between equal times, which makes the choice of dropped entries
    // repeatable.
    std::ranges::sort(by_age, [](const auto& a, const auto& b) {
        return std::tie(a->second.at, a->first) < std::tie(b->second.at, b->first);
    });
    const std::size_t excess = checks.size() - pin_checks_max_entries;
    for (std::size_t i = 0; i < excess; ++i) {
        // Erasing from a std::map leaves iterators to other entries valid, so the collected ones
        // can be used in turn. With 502 entries the first two go.
        checks.erase(by_age[i]);
    }
}

} // namespace

std::string pin_check_key(std::string_view repo, std::string_view revision) {
    return ascii_lower(repo) + "@" + ascii_lower(revision);
}

PinChecks load_pin_checks(const std::filesystem::path& folder) {
    const auto bytes =
        platform::read_file_bounded(folder / pin_checks_file_name, pin_checks_max_file_bytes);
    if (!bytes) {
        return {};
    }
    auto checks = json::read<PinChecks>(*bytes, json::strict());
    // Unreadable content counts as an empty cache, so the next record_pin_check replaces such a
    // file with one holding just its own entry.
    return checks ? std::move(*checks) : PinChecks{};
}

void record_pin_check(const std::filesystem::path& folder, const std::string& key, Cached entry) {
    PinChecks checks = load_pin_checks(folder);
    checks.insert_or_assign(key, entry);
    drop_oldest(checks);
    const std::string text = json::dump(checks, json::Style::pretty);
    // The result is dropped on purpose: a lost entry is simply asked for again.
    (void)storage::write_file_atomic(folder / pin_checks_file_name, text,
                                     storage::TrustedBases{.home = {}, .data_dir = folder});
}

} // namespace zuv::catalog
