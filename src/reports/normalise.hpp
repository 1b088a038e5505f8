#pragma once
// The normalisers of a report line's values: each takes one raw value of the line and gives a
// clean value for the report or nothing; none of them rejects the line.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::reports {

struct SkillKeyContext;

namespace measurement {
struct CatalogueKeyIndex;
}

// A whole number within [0, limit]: a non-negative integer, or a finite, non-negative float
// without a fraction (4.0 is 4; -0.0 is 0), saturating at 2^64 - 1 before the limit. Texts
// ("4") are never numbers.
std::optional<std::uint64_t> bounded_count(const nlohmann::json& value, std::uint64_t limit);

// One whole-number member of a count group and its upper limit.
struct CountMember {
    std::string_view group;
    std::string_view member;
    std::uint64_t limit;
};

// Every count member the report keeps, by group, in table order.
std::span<const CountMember> count_members();

// The member of the group object under the count rule, or none.
std::optional<std::uint64_t> pick_bounded_count(const nlohmann::json& group,
                                                std::string_view member, std::uint64_t limit);

// The trimmed text of a version or model: 1 to 80 bytes of ASCII letters, digits and
// "-", ".", "/", ":", "@", "_"; not starting with "/", no "." or ".." between slashes, not ":/"
// as its second and third bytes.
std::optional<std::string> pick_short_id(const nlohmann::json* value);

// "pass" or "fail" of the line's checks member `member`, or none.
std::optional<std::string> pick_check_value(const nlohmann::json& line, std::string_view member);

// 0 to 5 skill uses {id, installed_via?, loaded_tokens?}, keyed by measurement key, each key
// once, never "k:zuv-report"; the walk stops at the fifth. Not a list: empty.
nlohmann::json normalise_skill_list(const nlohmann::json* raw, std::string_view agent_id,
                                    const SkillKeyContext& context);

// The skill list of a measurement event: each item's "id" made a key (one the measurement state
// has seen as it stands, else resolved in the index), each key once per list.
nlohmann::json collect_event_skills(const nlohmann::json& list,
                                    const std::function<bool(const std::string&)>& seen,
                                    const measurement::CatalogueKeyIndex* index,
                                    std::set<std::string>& taken);

} // namespace zuv::reports
