/*
 * Turns the raw JSON texts of a report's rating and tokens into optional counts, then gathers
 * those counts over many reports. One strict digit parser decides for both members what is a
 * number. Absence is kept apart from zero throughout, so a report without a figure adds nothing to
 * the gathered lists instead of pulling them towards 0.
 */
#include "reports/measurement/usage.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "json/written_form.hpp"
#include "reports/counts.hpp"

namespace zuv::reports::measurement {
namespace {

// Nesting allowed while a report's member is scanned, as when the report is read.
constexpr std::size_t scan_depth = 2048;

} // namespace

// Leading zeros pass, so "007" is 7. The text 18446744073709551615 is the largest accepted; one
// more is out of range and gives none, not a saturated value.
std::optional<std::uint64_t> count_of_text(std::string_view value) {
    if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    return error == std::errc() && end == value.data() + value.size() ? std::optional(count)
                                                                      : std::nullopt;
}

ReportUsage read_report_usage(std::string_view rating, std::string_view tokens) {
    ReportUsage usage{.rating = count_of_text(rating), .tokens = std::nullopt};
    if (!tokens.starts_with('{')) {
        return usage;
    }
    // Both parts start at 0, so an object with neither member still yields a token count of 0,
    // unlike a value that is no object, which yields none.
    std::uint64_t input = 0;
    std::uint64_t output = 0;
    const auto scanned = json::written_form_end(tokens, 0, scan_depth,
                                                [&](std::string_view key, std::string_view value) {
                                                    if (key == "input") {
                                                        input = count_of_text(value).value_or(0);
                                                    } else if (key == "output") {
                                                        output = count_of_text(value).value_or(0);
                                                    }
                                                });
    // The sum is stored only after the whole object was scanned, so a text that breaks off midway
    // leaves no partial count.
    if (scanned) {
        usage.tokens = add_counts(input, output);
    }
    return usage;
}

// The result can be shorter than `reports`, so its positions do not match theirs. A rating of 0 is
// kept. The pointers must not be null.
std::vector<std::uint64_t> collect_ratings(std::span<const ReportUsage* const> reports) {
    std::vector<std::uint64_t> ratings;
    for (const ReportUsage* report : reports) {
        if (report->rating) {
            ratings.push_back(*report->rating);
        }
    }
    return ratings;
}

std::vector<std::uint64_t> collect_token_counts(std::span<const ReportUsage* const> reports) {
    std::vector<std::uint64_t> counts;
    for (const ReportUsage* report : reports) {
        if (report->tokens) {
            counts.push_back(*report->tokens);
        }
    }
    return counts;
}

} // namespace zuv::reports::measurement
