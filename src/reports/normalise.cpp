/*
 * Reduces loosely typed report values to a bounded form: counts within limits, short ids, pass or
 * fail checks, and skill lists keyed for measurement. A skill list entry becomes a view-based
 * item, gets its key and channel from the context's folder indexes, and joins a list that is
 * capped and free of duplicates; that list is then written as JSON text or built as a JSON value.
 * A value that does not qualify is left out, not corrected or reported as an error.
 */
#include "reports/normalise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "json/writer.hpp"
#include "reports/ids.hpp"
#include "reports/line_values.hpp"
#include "reports/measurement/keys.hpp"
#include "text/ascii_case.hpp"
#include "text/white_space.hpp"

namespace zuv::reports {
namespace {

// Group, member and the largest accepted value, itself included. The duration limit of 604,800,000
// ms equals seven days.
constexpr std::array<CountMember, 11> count_table = {{
    {"tokens", "input", 50'000'000},
    {"tokens", "output", 50'000'000},
    {"tokens", "cache_read", 500'000'000},
    {"tokens", "cache_write", 500'000'000},
    {"tools", "calls", 100'000},
    {"tools", "errors", 100'000},
    {"duration_ms", "active", 604'800'000},
    {"duration_ms", "total", 604'800'000},
    {"user", "corrections", 100'000},
    {"flags", "dangerous_command", 100'000},
    {"flags", "permission_denied", 100'000},
}};

constexpr std::uint64_t loaded_tokens_limit = 2'000'000;
constexpr std::string_view report_skill_key = "k:zuv-report";

bool is_short_id_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '/' || c == ':' || c == '@' || c == '_';
}

// The channel a line's "installed_via" names, as the report writes it; none for another text.
std::optional<std::string_view> channel_of(std::string_view via) {
    // The view returned is of the literal, not of `via`, so it stays valid after the parsed line
    // is gone.
    for (const std::string_view channel : {"uygulama", "otonom", "elle"}) {
        if (via == channel) {
            return channel;
        }
    }
    return std::nullopt;
}

// The item a generic value of a skill list is, or none for one that is neither a text nor an
// object; the views point into the value.
std::optional<SkillItem> skill_item_of(const nlohmann::json& item) {
    if (item.is_string()) {
        return SkillItem{
            .name = item.get_ref<const std::string&>(), .channel = {}, .loaded_tokens = nullptr};
    }
    if (!item.is_object()) {
        return std::nullopt;
    }
    SkillItem made;
    // The first of the three that holds a text wins and the rest are not looked at. An object with
    // none of them still gives an item, with an empty name.
    for (const std::string_view key : {"id", "name", "folder"}) {
        if (const auto text = text_of(member_of(item, key))) {
            made.name = *text;
            break;
        }
    }
    made.channel = text_of(member_of(item, "installed_via"));
    made.loaded_tokens = member_of(item, "loaded_tokens");
    return made;
}

// Both separators count on every platform, so "a/b\c" gives "c". A name ending in a separator
// gives an empty folder.
std::string_view folder_of(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

struct KeyedSkill {
    std::string key;
    std::optional<std::string_view> index_channel;
};

// A name that already is a measurement key is taken as it stands, without a channel from the
// index. Any other is cut to its folder and lowered, then looked up for this agent first and for
// any agent second. For example "skills/Foo" becomes "k:foo", and if only the general index maps
// "foo" to "bar", the result is "k:bar" with the channel "elle".
std::optional<KeyedSkill> key_of(std::string_view name, std::string_view agent_id,
                                 const SkillKeyContext& context) {
    if (is_measurement_key(name)) {
        return KeyedSkill{.key = std::string(name), .index_channel = {}};
    }
    // "k:" and the folder in lower case, made once: most names are no key of the index.
    std::string key = "k:";
    for (const char c : folder_of(name)) {
        key.push_back(text::ascii_lower(c));
    }
    if (!is_measurement_key(key) || key == report_skill_key) {
        return std::nullopt;
    }
    // Moves `key` out, so it may run only once; each call is therefore a return. Without a slug
    // the key made from the folder stays, and only the channel comes from the match.
    const auto keyed = [&](const std::optional<std::string>& slug, std::string_view channel) {
        if (slug) {
            key.replace(2, std::string::npos, *slug);
        }
        return KeyedSkill{.key = std::move(key), .index_channel = channel};
    };
    // The test for an empty index avoids building the two strings of the lookup key for nothing.
    if (!context.by_agent_folder.empty()) {
        const AgentFolder own_key{std::string(agent_id), key.substr(2)};
        if (const auto own = context.by_agent_folder.find(own_key);
            own != context.by_agent_folder.end()) {
            return keyed(own->second, "uygulama");
        }
    }
    if (!context.by_folder.empty()) {
        if (const auto any = context.by_folder.find(key.substr(2));
            any != context.by_folder.end()) {
            return keyed(any->second, "elle");
        }
    }
    return keyed(std::nullopt, "elle");
}

} // namespace

// The unsigned test has to come first: the library's is_number_integer also holds for unsigned
// values, and one above the signed range would turn negative when read as int64. Floats count when
// whole, so 5.0 is 5, while 5.5 and -1 give none.
std::optional<std::uint64_t> bounded_count(const nlohmann::json& value, std::uint64_t limit) {
    std::uint64_t count = 0;
    if (value.is_number_unsigned()) {
        count = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        const auto signed_value = value.get<std::int64_t>();
        if (signed_value < 0) {
            return std::nullopt;
        }
        count = static_cast<std::uint64_t>(signed_value);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || number < 0 || std::trunc(number) != number) {
            return std::nullopt;
        }
        // 2^64 and beyond saturate.
        count = number >= 18446744073709551616.0 ? std::numeric_limits<std::uint64_t>::max()
                                                 : static_cast<std::uint64_t>(number);
    } else {
        return std::nullopt;
    }
    // A value above the limit is dropped, not clamped: with a limit of 100,000, the value 100,001
    // gives none.
    if (count > limit) {
        return std::nullopt;
    }
    return count;
}

std::span<const CountMember> count_members() {
    return count_table;
}

std::optional<std::uint64_t> pick_bounded_count(const nlohmann::json& group,
                                                std::string_view member, std::uint64_t limit) {
    const nlohmann::json* value = member_of(group, member);
    return value ? bounded_count(*value, limit) : std::nullopt;
}

// The result is a view into `text`, so it lives no longer than that does. Absolute paths and "."
// or ".." parts are refused, while relative ones such as "org/model" pass.
std::optional<std::string_view> short_id_of(std::string_view text) {
    const std::string_view id = text::trim_white_space(text);
    if (id.empty() || id.size() > 80 || id.front() == '/') {
        return std::nullopt;
    }
    // Catches drive paths such as "C:/x", whose bytes are all allowed ones.
    if (id.size() >= 3 && id[1] == ':' && id[2] == '/') {
        return std::nullopt;
    }
    std::size_t part_start = 0;
    // Runs one step past the last byte so that the final part is checked too: in "a/.." the part
    // ".." is seen at i = 4.
    for (std::size_t i = 0; i <= id.size(); ++i) {
        if (i < id.size() && !is_short_id_byte(id[i])) {
            return std::nullopt;
        }
        if (i == id.size() || id[i] == '/') {
            const std::string_view part = id.substr(part_start, i - part_start);
            if (part == "." || part == "..") {
                return std::nullopt;
            }
            part_start = i + 1;
        }
    }
    return id;
}

std::optional<std::string> pick_short_id(const nlohmann::json* value) {
    const auto raw = text_of(value);
    const auto id = raw ? short_id_of(*raw) : std::nullopt;
    return id ? std::optional<std::string>(*id) : std::nullopt;
}

// The comparison is exact: "Pass" or "pass " gives none.
std::optional<std::string> pick_check_value(const nlohmann::json& line, std::string_view member) {
    const nlohmann::json* checks = member_of(line, "checks");
    const auto value = checks ? text_of(member_of(*checks, member)) : std::nullopt;
    if (value && (*value == "pass" || *value == "fail")) {
        return std::string(*value);
    }
    return std::nullopt;
}

// Returns whether the list can take more, not whether the item was added: a skipped item also
// gives true, so that the caller goes on to the next one.
bool add_skill_use(SkillUses& uses, const SkillItem& item, std::string_view agent_id,
                   const SkillKeyContext& context) {
    if (uses.size() >= skill_list_cap) {
        return false;
    }
    const std::string_view name = text::trim_white_space(item.name);
    std::optional<KeyedSkill> keyed = key_of(name, agent_id, context);
    // The report skill is tested again because key_of returns a ready key, or one replaced by a
    // slug, without that test. For a repeated key the first entry stands, and the later one's
    // channel and token count are not merged in.
    if (!keyed || keyed->key == report_skill_key ||
        std::ranges::find(uses, keyed->key, &SkillUse::key) != uses.end()) {
        return true;
    }
    SkillUse& use = uses.emplace_back();
    use.key = std::move(keyed->key);
    // The item's own channel goes before the one from the index. A text that is no known channel
    // is treated like a missing one and falls through to the index.
    if (const auto channel = item.channel ? channel_of(*item.channel) : std::nullopt) {
        use.channel = *channel;
    } else if (keyed->index_channel) {
        use.channel = *keyed->index_channel;
    }
    // A count that is out of range leaves this member unset but keeps the skill.
    if (item.loaded_tokens) {
        use.loaded_tokens = bounded_count(*item.loaded_tokens, loaded_tokens_limit);
    }
    return uses.size() < skill_list_cap;
}

// Must stay in step with skill_uses_value: both leave out an empty channel and an absent token
// count under the same conditions.
void write_skill_uses(json::Writer& writer, const SkillUses& uses) {
    writer.begin_array();
    for (const SkillUse& use : uses) {
        writer.begin_object();
        writer.plain_key("id");
        writer.string(use.key);
        if (!use.channel.empty()) {
            writer.plain_key("installed_via");
            writer.string(use.channel);
        }
        if (use.loaded_tokens) {
            writer.plain_key("loaded_tokens");
            writer.number(*use.loaded_tokens);
        }
        writer.end_object();
    }
    writer.end_array();
}

nlohmann::json skill_uses_value(const SkillUses& uses) {
    nlohmann::json value = nlohmann::json::array();
    for (const SkillUse& use : uses) {
        nlohmann::json item = nlohmann::json::object();
        item["id"] = use.key;
        if (!use.channel.empty()) {
            item["installed_via"] = std::string(use.channel);
        }
        if (use.loaded_tokens) {
            item["loaded_tokens"] = *use.loaded_tokens;
        }
        value.push_back(std::move(item));
    }
    return value;
}

// A null pointer or a value that is no array gives an empty array. Elements that are neither text
// nor object are passed over, and reading stops once the cap is reached.
nlohmann::json normalise_skill_list(const nlohmann::json* raw, std::string_view agent_id,
                                    const SkillKeyContext& context) {
    SkillUses uses;
    if (raw && raw->is_array()) {
        for (const nlohmann::json& element : *raw) {
            const std::optional<SkillItem> item = skill_item_of(element);
            if (item && !add_skill_use(uses, *item, agent_id, context)) {
                break;
            }
        }
    }
    return skill_uses_value(uses);
}

// Unlike normalise_skill_list, this sets no cap of its own. `taken` belongs to the caller and is
// handed to each resolution in list order, so what it holds on entry, and the order of the
// entries, can matter to the result. Entries that resolve to nothing leave no gap.
nlohmann::json collect_event_skills(const nlohmann::json& list,
                                    const std::function<bool(const std::string&)>& seen,
                                    const measurement::CatalogueKeyIndex* index,
                                    std::set<std::string>& taken) {
    nlohmann::json skills = nlohmann::json::array();
    if (!list.is_array()) {
        return skills;
    }
    for (const nlohmann::json& item : list) {
        if (auto resolved = measurement::resolve_skill_entry_key(item, seen, index, taken)) {
            skills.push_back(std::move(*resolved));
        }
    }
    return skills;
}

} // namespace zuv::reports
