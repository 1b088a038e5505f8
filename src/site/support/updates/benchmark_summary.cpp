/*
 * Turns the loosely typed summary reply into typed totals and four lists of rows. The top level
 * must be an object; below it, a missing or mistyped value becomes a default, none or an empty
 * list, so one bad member does not cost the rest. The lists share one template, which fills the
 * common members and leaves the others to an overload chosen by the row's type.
 */
#include "site/support/updates/benchmark_summary.hpp"

#include <cmath>
#include <string_view>

#include "site/support/updates/reply_numbers.hpp"
#include "site/support/updates/update_rows.hpp"
#include "text/white_space.hpp"

namespace zuv::site::support {
namespace {

constexpr std::int64_t default_window_days = 30;
// The status of a summary reply that is not an object, whatever status it came with.
constexpr std::uint16_t summary_status = 200;

// An absent key yields a shared null, which the readers treat like any value of the wrong type.
// The static gives that null a lifetime beyond the call, so a reference can be returned; a found
// value is still owned by the reply.
const nlohmann::json& value_of(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json absent;
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

// Negative as 0, rounded half away from zero; anything but a finite number 0.
std::int64_t count_of(const nlohmann::json& object, std::string_view key) {
    const std::optional<double> number = finite_number(value_of(object, key));
    // Clamping comes before rounding: -2.5 gives 0, 2.5 gives 3, and a huge number ends at the
    // largest 64-bit integer.
    return number ? truncate_to_int64(std::round(std::max(*number, 0.0))) : 0;
}

std::optional<double> number_of(const nlohmann::json& object, std::string_view key) {
    return finite_number(value_of(object, key));
}

std::int64_t window_days_of(const nlohmann::json& reply) {
    const std::optional<double> days = finite_number(value_of(reply, "window_days"));
    // The test runs on the untruncated number, so 0.9 falls back to 30 days while 7.9 becomes 7.
    return days && *days >= 1 ? truncate_to_int64(*days) : default_window_days;
}

UsageTotals totals_of(const nlohmann::json& reply) {
    const nlohmann::json& totals = value_of(reply, "totals");
    if (!totals.is_object()) {
        return {};
    }
    return {.reports = count_of(totals, "reports"),
            .installs = count_of(totals, "installs"),
            .success = number_of(totals, "success"),
            .rating = number_of(totals, "rating"),
            .tokens = number_of(totals, "tokens")};
}

// The list's further metrics, by the row's type.
void read_further_metrics(AgentSummaryRow& row, const nlohmann::json& element) {
    row.rating = number_of(element, "rating");
    row.tokens = number_of(element, "tokens");
}

void read_further_metrics(ModelSummaryRow& row, const nlohmann::json& element) {
    row.rating = number_of(element, "rating");
}

// Days have no further metrics, but rows_of calls this for every row type, so the empty overload
// is needed for it to compile.
void read_further_metrics(DaySummaryRow&, const nlohmann::json&) {}

void read_further_metrics(SkillSummaryRow& row, const nlohmann::json& element) {
    row.rating = number_of(element, "rating");
    row.tokens = number_of(element, "tokens");
    row.installs = count_of(element, "installs");
}

// The reply's list of `key`, its elements without a label under `label_key` left out.
template <class Row>
std::vector<Row> rows_of(const nlohmann::json& reply, std::string_view key,
                         std::string_view label_key) {
    std::vector<Row> rows;
    const nlohmann::json& list = value_of(reply, key);
    if (!list.is_array()) {
        return rows;
    }
    for (const nlohmann::json& element : list) {
        // An element that is not an object has no label either, so it is skipped here, before its
        // metrics are read. A numeric label is accepted as its text.
        std::optional<std::string> label = read_reply_text(element, label_key);
        if (!label || text::trim_white_space(*label).empty()) {
            continue;
        }
        Row row;
        // Trimming serves only the blank test; the label is kept with its surrounding white space.
        row.label = std::move(*label);
        row.reports = count_of(element, "reports");
        row.success = number_of(element, "success");
        read_further_metrics(row, element);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::expected<BenchmarkSummary, SiteError> build_benchmark_summary(const nlohmann::json& reply) {
    if (!reply.is_object()) {
        return std::unexpected(make_bad_response_error(summary_status));
    }
    return BenchmarkSummary{
        .window_days = window_days_of(reply),
        .totals = totals_of(reply),
        .agents = rows_of<AgentSummaryRow>(reply, "agents", "agent"),
        .models = rows_of<ModelSummaryRow>(reply, "models", "model"),
        .days = rows_of<DaySummaryRow>(reply, "days", "day"),
        .skills = rows_of<SkillSummaryRow>(reply, "skills", "skill"),
    };
}

} // namespace zuv::site::support
