#pragma once
// The one form of a need: a short lower-case term of at most four words without generic words
// or characters that could make a path, a key or an address, a reason on one line, and one of
// the three kinds. Lists are cut to max_needs without repeats.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "find_skill/needs/need.hpp"

namespace zuv::find_skill {

// The 14 generic words taken out of terms, in this order.
inline constexpr std::string_view need_stop_words[] = {
    "setup",         "integration",     "implementation", "development", "management",
    "configuration", "troubleshooting", "optimization",   "connection",  "support",
    "tool",          "tools",           "help",           "using"};

// The normalized need, or none when it is refused.
std::optional<Need> normalize_need(const Need& need);

// The terms of a lower-cased text: maximal runs of letters, digits, '+', '#', '.' and '-'.
std::vector<std::string> split_need_terms(std::string_view text);

// Removes every stop word from `terms`; the others keep their order.
void drop_stop_words(std::vector<std::string>& terms);

// Each need normalized in order; refused ones and later repeats of a kept `q` are dropped, and
// the walk stops once max_needs are kept.
std::vector<Need> normalize_needs(std::span<const Need> needs);

// The same for the needs of an agent's answer: a value that cannot be read as a need is
// passed over.
std::vector<Need> read_answer_needs(std::span<const nlohmann::json> values);

} // namespace zuv::find_skill
