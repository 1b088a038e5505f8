/*
 * Compares two JSON values recursively, kinds before contents, and measures nesting with a stack
 * of its own. Both public comparisons share one routine, and a flag that is passed down every
 * level allows the single exception for negative zero.
 */
#include "support/json_compare.hpp"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace zuv::fuzz {
namespace {

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to one with the same bits.
bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool equal(const nlohmann::json& ours, const nlohmann::json& theirs, bool nlohmann_reading) {
    // This must precede the kind check, which would refuse a float against an integer. It works
    // one way only: the float must be in `ours`.
    if (nlohmann_reading && ours.is_number_float() && theirs.is_number_integer() &&
        same_bits(ours.get<double>(), -0.0) && theirs.get<std::int64_t>() == 0) {
        return true;
    }
    // Signed and unsigned integers are separate kinds, so the same number held in both ways
    // differs here.
    if (ours.type() != theirs.type()) {
        return false;
    }
    switch (ours.type()) {
    case nlohmann::json::value_t::number_float:
        return same_bits(ours.get<double>(), theirs.get<double>());
    case nlohmann::json::value_t::array: {
        if (ours.size() != theirs.size()) {
            return false;
        }
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (!equal(ours[i], theirs[i], nlohmann_reading)) {
                return false;
            }
        }
        return true;
    }
    case nlohmann::json::value_t::object: {
        if (ours.size() != theirs.size()) {
            return false;
        }
        // Keys are unique and the sizes agree, so finding each of our keys in `theirs` also rules
        // out extra ones there.
        for (const auto& [key, value] : ours.items()) {
            const auto other = theirs.find(key);
            if (other == theirs.end() || !equal(value, *other, nlohmann_reading)) {
                return false;
            }
        }
        return true;
    }
    default:
        return ours == theirs;
    }
}

} // namespace

bool identical(const nlohmann::json& a, const nlohmann::json& b) {
    return equal(a, b, false);
}

bool same_as_nlohmann(const nlohmann::json& ours, const nlohmann::json& theirs) {
    return equal(ours, theirs, true);
}

// For [[1],2] the outer array is taken at depth 0 and gives 1, the inner one at depth 1 gives 2,
// and the scalars are skipped, so the result is 2. An empty array counts as 1.
std::size_t nesting_depth(const nlohmann::json& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        // The pair is copied, since pop_back destroys the stack's own one.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *node) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

} // namespace zuv::fuzz
