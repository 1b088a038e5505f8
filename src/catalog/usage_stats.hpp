#pragma once
// The usage counters the site reports for an item, a listing row, a Find Skill suggestion or a
// shelf record. Every count is optional: a missing key or null is absent, and only present
// counts are written (no count present: the empty object).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "json/record.hpp"

namespace zuv::catalog {

struct UsageStats {
    std::optional<std::uint64_t> downloads;
    std::optional<std::uint64_t> installs;
    std::optional<std::uint64_t> uninstalls;
    std::optional<std::uint64_t> liked;
    std::optional<std::uint64_t> disliked;

    bool operator==(const UsageStats&) const = default;
};

// Declared for the toolkit, so that other records can hold a UsageStats member.
constexpr auto json_schema(json::tag<UsageStats>) {
    using json::optional;
    return json::record<UsageStats>(
        "UsageStats", optional("downloads", &UsageStats::downloads).omit_if_absent(),
        optional("installs", &UsageStats::installs).omit_if_absent(),
        optional("uninstalls", &UsageStats::uninstalls).omit_if_absent(),
        optional("liked", &UsageStats::liked).omit_if_absent(),
        optional("disliked", &UsageStats::disliked).omit_if_absent());
}

// Reads the counters object at the reader's place; on failure the reader holds the error.
bool read_usage_stats(json::Reader& reader, UsageStats& stats);
// Appends the compact JSON text.
void write_usage_stats(const UsageStats& stats, std::string& out);
void write_usage_stats(const UsageStats& stats, json::Writer& writer);
// The same members as a generic value.
nlohmann::json usage_stats_to_value(const UsageStats& stats);

} // namespace zuv::catalog
