/*
 * Reads and writes the counters through the schema declared beside UsageStats but builds the
 * generic JSON value by hand, so a new counter must be added in both places.
 */
#include "catalog/usage_stats.hpp"

#include <nlohmann/json.hpp>

namespace zuv::catalog {

bool read_usage_stats(json::Reader& reader, UsageStats& stats) {
    return json::read_into(reader, stats);
}

void write_usage_stats(const UsageStats& stats, std::string& out) {
    json::write(stats, out);
}

void write_usage_stats(const UsageStats& stats, json::Writer& writer) {
    json::write(writer, stats);
}

nlohmann::json usage_stats_to_value(const UsageStats& stats) {
    // A default json value is null, so starting from an object is what makes "no counts" come out
    // as {}.
    nlohmann::json value = nlohmann::json::object();
    // Tests presence, not the number: a count of 0 is still written.
    const auto put = [&](const char* key, const std::optional<std::uint64_t>& count) {
        if (count) {
            value[key] = *count;
        }
    };
    put("downloads", stats.downloads);
    put("installs", stats.installs);
    put("uninstalls", stats.uninstalls);
    put("liked", stats.liked);
    put("disliked", stats.disliked);
    return value;
}

} // namespace zuv::catalog
