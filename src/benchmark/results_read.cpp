/*
 * Fetches the community results and lays the usable parts of the reply over a default record.
 * Address, fetch and parse failures all end in that same default record, so callers get no error
 * to handle. Within a parsed reply each key is judged alone, and one bad value doesn't spoil its
 * neighbours.
 */
#include "benchmark/results_read.hpp"

#include <array>
#include <string>
#include <utility>

#include "benchmark/benchmark_texts.hpp"
#include "catalog/live/live_fetch.hpp"
#include "catalog/recipes/json_members.hpp"
#include "json/document.hpp"
#include "url/url.hpp"

namespace zuv::benchmark {
namespace {

constexpr std::string_view results_query = "sira=sonuclar";

// Pairs each key with the field it fills, so one type rule serves all five; a text or a list
// leaves the field's default.
void take_totals(const nlohmann::json& reply, ResultTotals& totals) {
    const std::array<std::pair<std::string_view, nlohmann::json*>, 5> keys = {{
        {"reports", &totals.reports},
        {"installs", &totals.installs},
        {"success", &totals.success},
        {"rating", &totals.rating},
        {"tokens", &totals.tokens},
    }};
    for (const auto& [key, total] : keys) {
        const nlohmann::json* found = catalog::member(reply, key);
        if (found != nullptr && (found->is_number() || found->is_null())) {
            *total = *found;
        }
    }
    // Null passes the loop above for every key, so the two counts are put back to 0 afterwards:
    // null `reports` and null `success` end as 0 and null.
    for (nlohmann::json* count : {&totals.reports, &totals.installs}) {
        if (count->is_null()) {
            *count = 0;
        }
    }
}

void take_list(const nlohmann::json& reply, std::string_view key,
               std::vector<nlohmann::json>& list) {
    const nlohmann::json* found = catalog::member(reply, key);
    if (found != nullptr && found->is_array()) {
        // The reply is const, so the array is copied and the results don't depend on the reply's
        // lifetime.
        list = found->get_ref<const nlohmann::json::array_t&>();
    }
}

} // namespace

BenchmarkResults results_from_reply(const nlohmann::json& reply) {
    BenchmarkResults results;
    // A negative number or a fraction isn't unsigned, so -7 or 7.5 leaves the default of 30.
    if (const nlohmann::json* days = catalog::member(reply, "window_days");
        days != nullptr && days->is_number_unsigned()) {
        results.window_days = days->get<std::uint64_t>();
    }
    if (const nlohmann::json* totals = catalog::member(reply, "totals"); totals != nullptr) {
        take_totals(*totals, results.totals);
    }
    take_list(reply, "agents", results.agents);
    take_list(reply, "models", results.models);
    take_list(reply, "days", results.days);
    take_list(reply, "skills", results.skills);
    return results;
}

BenchmarkResults fetch_benchmark_results(const catalog::LiveCatalog& live, std::string_view site) {
    const auto address = url::parse_url(std::string(site) + std::string(benchmark_path) + "?" +
                                        std::string(results_query));
    if (!address) {
        return {};
    }
    const auto body = catalog::fetch_live_resource(live, address->serialize(), json_accept);
    if (!body) {
        return {};
    }
    const auto reply = json::parse_value(*body, json::strict(), json::RepeatedKeys::keep_last);
    return reply ? results_from_reply(*reply) : BenchmarkResults{};
}

} // namespace zuv::benchmark
