#include "reports/measurement/usage.hpp"

#include "reports/counts.hpp"

namespace zuv::reports::measurement {

std::vector<std::uint64_t> collect_ratings(std::span<const nlohmann::json* const> reports) {
    std::vector<std::uint64_t> ratings;
    for (const nlohmann::json* report : reports) {
        if (const auto rating = count_member(*report, "rating")) {
            ratings.push_back(*rating);
        }
    }
    return ratings;
}

std::vector<std::uint64_t> collect_token_counts(std::span<const nlohmann::json* const> reports) {
    std::vector<std::uint64_t> counts;
    for (const nlohmann::json* report : reports) {
        if (!report->is_object()) {
            continue;
        }
        const auto tokens = report->find("tokens");
        if (tokens == report->end() || !tokens->is_object()) {
            continue;
        }
        counts.push_back(add_counts(count_member(*tokens, "input").value_or(0),
                                    count_member(*tokens, "output").value_or(0)));
    }
    return counts;
}

} // namespace zuv::reports::measurement
