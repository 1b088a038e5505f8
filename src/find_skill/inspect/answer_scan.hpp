#pragma once
// Finding an agent's answer in whatever it printed: the JSON object whose "zuv_find" is the
// number 1, alone, inside an envelope, in a stream of JSON lines or amid plain text. The
// search goes at most eight levels deep (a value is one level below the text it was read
// from, a member one below its container, a string's text one below the string) and reads
// each part of the text as JSON a bounded number of times, so it stays linear in the output.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "find_skill/needs/need.hpp"

namespace zuv::find_skill {

// The deepest level searched.
inline constexpr int answer_max_level = 8;

// The needs of the first answer found (possibly none), or nothing when there is no answer.
std::optional<std::vector<Need>> find_answer_in_text(std::string_view text, int level);
std::optional<std::vector<Need>> find_answer_in_value(const nlohmann::json& value, int level);

} // namespace zuv::find_skill
