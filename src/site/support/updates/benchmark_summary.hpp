#pragma once
// The site's summary of the task reports of a recent window, normalised: whole counts, numbers
// or none, rows without a label left out, and each breakdown with only the metrics it names.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::support {

struct UsageTotals {
    std::int64_t reports = 0;
    std::int64_t installs = 0;
    std::optional<double> success; // percent
    std::optional<double> rating;  // up to 5
    std::optional<double> tokens;
};

constexpr auto json_schema(json::tag<UsageTotals>) {
    using namespace zuv::json;
    using T = UsageTotals;
    return record<T>("UsageTotals", defaulted("reports", &T::reports),
                     defaulted("installs", &T::installs), defaulted("success", &T::success),
                     defaulted("rating", &T::rating), defaulted("tokens", &T::tokens));
}

// The rows of the four breakdowns: the label under the list's own key, the reports and the
// success, then the list's further metrics.
struct AgentSummaryRow {
    std::string label;
    std::int64_t reports = 0;
    std::optional<double> success;
    std::optional<double> rating;
    std::optional<double> tokens;
};

constexpr auto json_schema(json::tag<AgentSummaryRow>) {
    using namespace zuv::json;
    using R = AgentSummaryRow;
    return record<R>("AgentSummaryRow", defaulted("agent", &R::label),
                     defaulted("reports", &R::reports), defaulted("success", &R::success),
                     defaulted("rating", &R::rating), defaulted("tokens", &R::tokens));
}

struct ModelSummaryRow {
    std::string label;
    std::int64_t reports = 0;
    std::optional<double> success;
    std::optional<double> rating;
};

constexpr auto json_schema(json::tag<ModelSummaryRow>) {
    using namespace zuv::json;
    using R = ModelSummaryRow;
    return record<R>("ModelSummaryRow", defaulted("model", &R::label),
                     defaulted("reports", &R::reports), defaulted("success", &R::success),
                     defaulted("rating", &R::rating));
}

struct DaySummaryRow {
    std::string label;
    std::int64_t reports = 0;
    std::optional<double> success;
};

constexpr auto json_schema(json::tag<DaySummaryRow>) {
    using namespace zuv::json;
    using R = DaySummaryRow;
    return record<R>("DaySummaryRow", defaulted("day", &R::label),
                     defaulted("reports", &R::reports), defaulted("success", &R::success));
}

struct SkillSummaryRow {
    std::string label;
    std::int64_t reports = 0;
    std::optional<double> success;
    std::optional<double> rating;
    std::optional<double> tokens;
    std::int64_t installs = 0;
};

constexpr auto json_schema(json::tag<SkillSummaryRow>) {
    using namespace zuv::json;
    using R = SkillSummaryRow;
    return record<R>("SkillSummaryRow", defaulted("skill", &R::label),
                     defaulted("reports", &R::reports), defaulted("success", &R::success),
                     defaulted("rating", &R::rating), defaulted("tokens", &R::tokens),
                     defaulted("installs", &R::installs));
}

struct BenchmarkSummary {
    std::int64_t window_days = 30;
    UsageTotals totals;
    std::vector<AgentSummaryRow> agents;
    std::vector<ModelSummaryRow> models;
    std::vector<DaySummaryRow> days;
    std::vector<SkillSummaryRow> skills;
};

constexpr auto json_schema(json::tag<BenchmarkSummary>) {
    using namespace zuv::json;
    using S = BenchmarkSummary;
    return record<S>("BenchmarkSummary", defaulted("window_days", &S::window_days),
                     defaulted("totals", &S::totals), defaulted("agents", &S::agents),
                     defaulted("models", &S::models), defaulted("days", &S::days),
                     defaulted("skills", &S::skills));
}

// The summary of the site's reply; a reply that is not an object is server "bad-response"
// with status 200, whatever status it came with. Nothing else of the reply fails it.
[[nodiscard]] std::expected<BenchmarkSummary, SiteError>
build_benchmark_summary(const nlohmann::json& reply);

} // namespace zuv::site::support
