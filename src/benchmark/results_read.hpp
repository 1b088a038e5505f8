#pragma once
// benchmark_results's work: the community results of the uploaded task reports, taken from
// the site's reply key by key over fixed defaults, so that any failure answers the defaults.

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/forward.hpp"
#include "json/schema.hpp"

namespace zuv::benchmark {

// Each total is a number or null as the site sent it; `reports` and `installs` are never null.
struct ResultTotals {
    nlohmann::json reports = 0;
    nlohmann::json installs = 0;
    nlohmann::json success = nullptr;
    nlohmann::json rating = nullptr;
    nlohmann::json tokens = nullptr;
};

constexpr auto json_schema(json::tag<ResultTotals>) {
    using namespace zuv::json;
    return record<ResultTotals>("ResultTotals", required("reports", &ResultTotals::reports),
                                required("installs", &ResultTotals::installs),
                                required("success", &ResultTotals::success),
                                required("rating", &ResultTotals::rating),
                                required("tokens", &ResultTotals::tokens))
        .written_in_order("installs", "rating", "reports", "success", "tokens");
}

// The lists hold the site's objects (one per agent, model, day or skill) unchecked.
struct BenchmarkResults {
    std::uint64_t window_days = 30;
    ResultTotals totals;
    std::vector<nlohmann::json> agents;
    std::vector<nlohmann::json> models;
    std::vector<nlohmann::json> days;
    std::vector<nlohmann::json> skills;
};

// Written with its keys sorted, as every generic object of the answers is.
constexpr auto json_schema(json::tag<BenchmarkResults>) {
    using namespace zuv::json;
    return record<BenchmarkResults>("BenchmarkResults",
                                    required("window_days", &BenchmarkResults::window_days),
                                    required("totals", &BenchmarkResults::totals),
                                    required("agents", &BenchmarkResults::agents),
                                    required("models", &BenchmarkResults::models),
                                    required("days", &BenchmarkResults::days),
                                    required("skills", &BenchmarkResults::skills))
        .written_in_order("agents", "days", "models", "skills", "totals", "window_days");
}

// The results the reply gives over the defaults: `window_days` when it is a whole number of
// 0 or more; each of the five totals when it is a number or null (a null `reports` or
// `installs` then 0); each list when it is a list. Anything else keeps its default.
[[nodiscard]] BenchmarkResults results_from_reply(const nlohmann::json& reply);

// The results of the site at `site`: the defaults when the address does not parse, the fetch
// fails or the body is no JSON object (a repeated key keeps its last value).
[[nodiscard]] BenchmarkResults fetch_benchmark_results(const catalog::LiveCatalog& live,
                                                       std::string_view site);

} // namespace zuv::benchmark
