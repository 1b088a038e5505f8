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
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::json {
class Writer;
}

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
std::optional<std::string_view> short_id_of(std::string_view text);

// "pass" or "fail" of the line's checks member `member`, or none.
std::optional<std::string> pick_check_value(const nlohmann::json& line, std::string_view member);

// One use of a skill as a report or an event keeps it: {"id": key, "installed_via"?: channel,
// "loaded_tokens"?: count}.
struct SkillUse {
    std::string key;
    std::string_view channel; // empty when there is none
    std::optional<std::uint64_t> loaded_tokens;

    bool operator==(const SkillUse&) const = default;
};
using SkillUses = std::vector<SkillUse>;

inline constexpr std::size_t skill_list_cap = 5;

// One item of a line's skill list as it names the skill: its text (a string item's, else the
// object's first text of "id", "name" and "folder"), its "installed_via" and its
// "loaded_tokens" when they are texts and numbers.
struct SkillItem {
    std::string_view name;
    std::optional<std::string_view> channel;
    const nlohmann::json* loaded_tokens = nullptr; // a number
};

// The list rules for one more item: keyed by measurement key, never "k:zuv-report", each key
// once; false once the list holds its five.
bool add_skill_use(SkillUses& uses, const SkillItem& item, std::string_view agent_id,
                   const SkillKeyContext& context);

// The uses as the report writes them, and as a generic value.
void write_skill_uses(json::Writer& writer, const SkillUses& uses);
nlohmann::json skill_uses_value(const SkillUses& uses);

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
