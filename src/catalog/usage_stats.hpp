#pragma once
// The usage counters the site reports for an item, a listing row, a Find Skill suggestion or a
// shelf record. Every count is optional: a missing key or null is absent, and only present
// counts are written (no count present: the empty object).

#include <cstdint>
#include <optional>

#include "json/schema.hpp"

namespace zuv::catalog {

struct UsageStats {
    std::optional<std::uint64_t> downloads;
    std::optional<std::uint64_t> installs;
    std::optional<std::uint64_t> uninstalls;
    std::optional<std::uint64_t> liked;
    std::optional<std::uint64_t> disliked;

    bool operator==(const UsageStats&) const = default;
};

constexpr auto json_schema(json::tag<UsageStats>) {
    using json::optional;
    return json::record<UsageStats>(
        "UsageStats", optional("downloads", &UsageStats::downloads).omit_if_absent(),
        optional("installs", &UsageStats::installs).omit_if_absent(),
        optional("uninstalls", &UsageStats::uninstalls).omit_if_absent(),
        optional("liked", &UsageStats::liked).omit_if_absent(),
        optional("disliked", &UsageStats::disliked).omit_if_absent());
}

} // namespace zuv::catalog
