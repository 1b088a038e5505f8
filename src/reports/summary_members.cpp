/*
 * Picks a few members out of a report's JSON text as views and turns just those into values.
 * summary_members passes once over the outer object, noting where each wanted value's text lies,
 * then hands the pieces to the helpers, which scan again inside the agent object and the skills
 * list. The views point into the report's own text, so names and ids are copied out before
 * returning. A missing or wrongly typed agent name or skill id is left out and does not fail the
 * report.
 */
#include "reports/summary_members.hpp"

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/written_form.hpp"

namespace zuv::reports {
namespace {

// Nesting allowed while a report is scanned, as when it is read.
constexpr std::size_t scan_depth = 2048;
// The quotes are part of the constant because it is compared with the member's raw JSON text, not
// with a decoded string.
constexpr std::string_view completed_text = R"("completed")";

// A string value's text (in the writer's form) as the string it stands for.
std::optional<std::string> string_of(std::string_view value) {
    // The size test turns an absent member, which arrives as an empty view, into none, and keeps
    // size() - 2 below from wrapping.
    if (value.size() < 2 || value.front() != '"') {
        return std::nullopt;
    }
    const std::string_view inner = value.substr(1, value.size() - 2);
    // Without a backslash the characters between the quotes are already the string. Escaped text
    // is parsed with its quotes on, and bad input then gives a non-string value instead of an
    // exception.
    if (inner.find('\\') == std::string_view::npos) {
        return std::string(inner);
    }
    const auto parsed = nlohmann::json::parse(value, nullptr, false);
    return parsed.is_string() ? std::optional(parsed.get<std::string>()) : std::nullopt;
}

// The text member `key` of an object's text; none when either is something else.
std::optional<std::string> text_member_of(std::string_view object, std::string_view key) {
    if (!object.starts_with('{')) {
        return std::nullopt;
    }
    std::string_view found;
    const auto scanned = json::written_form_end(object, 0, scan_depth,
                                                [&](std::string_view name, std::string_view value) {
                                                    if (name == key) {
                                                        found = value;
                                                    }
                                                });
    return scanned ? string_of(found) : std::nullopt;
}

// The text id of each element of a list's text that is an object, in list order.
std::vector<std::string> skill_ids(std::string_view list) {
    std::vector<std::string> ids;
    // Starts past the '[' that the caller has checked. In [{"id":"a"},{"id":"b"}] the first
    // element ends at 11, the comma moves the position to 12, and the second ends at 22, where ']'
    // stops the loop.
    std::size_t at = 1;
    while (at < list.size() && list[at] != ']') {
        // Declared inside the loop so that an element without an id cannot inherit the previous
        // one's.
        std::string_view id; // only an object's members are seen
        const auto end = json::written_form_end(list, at, scan_depth,
                                                [&](std::string_view name, std::string_view value) {
                                                    if (name == "id") {
                                                        id = value;
                                                    }
                                                });
        if (!end) {
            break;
        }
        if (auto text = string_of(id)) {
            ids.push_back(std::move(*text));
        }
        at = *end < list.size() && list[*end] == ',' ? *end + 1 : *end;
    }
    return ids;
}

} // namespace

SummaryMembers summary_members(const StoredReport& report) {
    std::string_view agent, outcome, rating, skills, tokens;
    const std::string_view text = report.text();
    const bool scanned = text.starts_with('{') &&
                         json::written_form_end(text, 0, scan_depth,
                                                [&](std::string_view key, std::string_view value) {
                                                    if (key == "agent") {
                                                        agent = value;
                                                    } else if (key == "outcome") {
                                                        outcome = value;
                                                    } else if (key == "rating") {
                                                        rating = value;
                                                    } else if (key == "skills") {
                                                        skills = value;
                                                    } else if (key == "tokens") {
                                                        tokens = value;
                                                    }
                                                });
    SummaryMembers members;
    // Views set before a failed scan are dropped, so a broken report gives the defaults and not a
    // partial summary.
    if (!scanned) {
        return members;
    }
    members.completed = outcome == completed_text;
    members.usage = measurement::read_report_usage(rating, tokens);
    members.agent = text_member_of(agent, "name");
    if (skills.starts_with('[')) {
        members.skills = skill_ids(skills);
    }
    return members;
}

} // namespace zuv::reports
