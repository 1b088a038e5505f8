#pragma once
// The numbers behind the rating and token figures of the reports summary's usage rows: the
// ratings the reports carry and each report's token count. Only JSON integers of zero or more
// count as numbers here: 5.0, 5e0, -1 and "5" are all absent.
//
// A report is read once, from the texts of its `rating` and `tokens` members as the outbox
// stores them (the compact writer's form, in which an integer of zero or more is digits alone
// and every other number has a sign, a point or an exponent); the rows then take the figures of
// their reports from that reading.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zuv::reports::measurement {

struct ReportUsage {
    std::optional<std::uint64_t> rating;
    // For a `tokens` object: its `input` plus its `output`, a part that is missing or does not
    // count being 0, held at the 64-bit limit.
    std::optional<std::uint64_t> tokens;

    bool operator==(const ReportUsage&) const = default;
};

// `rating` and `tokens` are the members' value texts; empty for a member the report lacks.
ReportUsage read_report_usage(std::string_view rating, std::string_view tokens);

// The value text of a number as a count: digits alone that fit 64 bits, else none.
std::optional<std::uint64_t> count_of_text(std::string_view value);

// The rating of each report that has one that counts, in report order.
std::vector<std::uint64_t> collect_ratings(std::span<const ReportUsage* const> reports);

// The token count of each report whose `tokens` is an object, in report order.
std::vector<std::uint64_t> collect_token_counts(std::span<const ReportUsage* const> reports);

} // namespace zuv::reports::measurement
