/*
 * Digs the needs out of an agent's printed output. A text is first parsed whole; failing that, its
 * lines are tried from last to first, and then the balanced brace groups inside it. Parsed values
 * go through find_answer_in_value, which descends through arrays and envelope members and hands
 * strings back to the text search, so the two entry points call each other. The level passed along
 * grows with each step and ends that recursion. An engaged result holding no needs is still an
 * answer, distinct from finding none.
 */
#include "find_skill/inspect/answer_scan.hpp"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "find_skill/needs/normalize_need.hpp"
#include "json/document.hpp"

namespace zuv::find_skill {
namespace {

constexpr std::string_view answer_key = "zuv_find";
constexpr std::string_view quoted_answer_key = "\"zuv_find\"";
// The envelope members an answer may sit in, in the order they are searched.
constexpr std::array<std::string_view, 7> envelope_keys = {"result",  "response", "text", "message",
                                                           "content", "output",   "item"};

std::optional<nlohmann::json> parse_json(std::string_view text) {
    auto value = json::parse_value(text, json::strict());
    if (!value) {
        return std::nullopt;
    }
    return std::move(*value);
}

// The mark must be the unsigned integer 1; a float 1.0, the string "1" or true does not count.
bool holds_answer_mark(const nlohmann::json& object) {
    const auto mark = object.find(std::string(answer_key));
    return mark != object.end() && mark->is_number_unsigned() && mark->get<std::uint64_t>() == 1;
}

// The lines from the last to the first, a carriage return before a line feed dropped and no
// empty line after a final line feed.
std::vector<std::string_view> lines_last_first(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // "a\r\nb\n" gives "b", then "a": after the last line feed start equals the size, so no empty
    // line is added. The views point into the text, which must outlive them.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r') && end < text.size()) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return {lines.rbegin(), lines.rend()};
}

std::optional<std::vector<Need>> search_lines(std::string_view text, int level) {
    for (const std::string_view line : lines_last_first(text)) {
        const auto value = parse_json(line);
        // An object that itself carries the key is passed over here and left to scan_braces, so an
        // answer wrapped in an envelope line wins over a bare one elsewhere in the same text.
        if (!value || (value->is_object() && value->contains(std::string(answer_key)))) {
            continue;
        }
        if (auto found = find_answer_in_value(*value, level + 1)) {
            return found;
        }
    }
    return std::nullopt;
}

// Balanced top-level objects from the start of the text; quotes count only inside an object.
std::optional<std::vector<Need>> scan_braces(std::string_view text, int level) {
    std::size_t depth = 0;
    std::size_t opened = 0;
    bool in_string = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        // A quote in the prose around an object must not open a string, or the braces after it
        // would be skipped.
        if (c == '"' && depth > 0) {
            in_string = true;
        } else if (c == '{') {
            if (depth == 0) {
                opened = i;
            }
            // The depth is unsigned: a closing brace in plain text at depth 0 is ignored rather
            // than wrapping the count.
            ++depth;
        } else if (c == '}' && depth > 0) {
            --depth;
            if (depth > 0) {
                continue;
            }
            const std::string_view candidate = text.substr(opened, i - opened + 1);
            // This cheap text test spares parsing objects that lack the key. Candidates do not
            // overlap, so each byte is parsed here at most once per scan.
            if (candidate.find(quoted_answer_key) == std::string_view::npos) {
                continue;
            }
            if (const auto value = parse_json(candidate)) {
                if (auto found = find_answer_in_value(*value, level + 1)) {
                    return found;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<Need>> find_answer_in_text(std::string_view text, int level) {
    // Text that is valid JSON as a whole is settled by its value alone; when that holds no answer,
    // lines and braces are not tried.
    if (const auto whole = parse_json(text)) {
        return find_answer_in_value(*whole, level + 1);
    }
    if (auto found = search_lines(text, level)) {
        return found;
    }
    return scan_braces(text, level);
}

std::optional<std::vector<Need>> find_answer_in_value(const nlohmann::json& value, int level) {
    // Example: output whose "result" is a string holding the answer goes text 0, object 1, string
    // 2, its text 3, answer object 4, well within the limit of 8.
    if (level > answer_max_level) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return find_answer_in_text(value.get_ref<const std::string&>(), level + 1);
    }
    if (value.is_array()) {
        const auto& elements = value.get_ref<const nlohmann::json::array_t&>();
        // Later elements come first, so in a list of messages the latest answer wins.
        for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
            if (auto found = find_answer_in_value(*element, level + 1)) {
                return found;
            }
        }
        return std::nullopt;
    }
    if (!value.is_object()) {
        return std::nullopt;
    }
    // A marked object ends the search at itself: without a "needs" array it gives nothing, and its
    // other members are not looked into.
    if (holds_answer_mark(value)) {
        const auto needs = value.find("needs");
        if (needs == value.end() || !needs->is_array()) {
            return std::nullopt;
        }
        return read_answer_needs(needs->get_ref<const nlohmann::json::array_t&>());
    }
    const auto role = value.find("role");
    // Messages under the user role are skipped, so an answer quoted in the prompt is not taken for
    // the agent's own.
    if (role != value.end() && role->is_string() && *role == "user") {
        return std::nullopt;
    }
    for (const std::string_view key : envelope_keys) {
        const auto member = value.find(std::string(key));
        if (member == value.end()) {
            continue;
        }
        if (auto found = find_answer_in_value(*member, level + 1)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace zuv::find_skill
