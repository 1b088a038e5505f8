#include "reports/line.hpp"

#include <array>
#include <limits>

#include "http/user_agents.hpp"
#include "json/lenient.hpp"
#include "json/reader.hpp"
#include "reports/ids.hpp"
#include "reports/line_values.hpp"
#include "reports/normalise.hpp"
#include "reports/rfc3339_time.hpp"
#include "text/lossy_utf8.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::reports {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::int64_t seconds_below = 100'000'000'000;
constexpr std::int64_t future_slack_ms = 300'000;

constexpr std::array<std::string_view, 4> outcomes = {"completed", "partial", "failed",
                                                      "abandoned"};
constexpr std::array<std::string_view, 20> task_categories = {
    "guvenlik", "pazarlama", "sosyal", "hedef",  "site",   "modelleme", "video",
    "icerik",   "veri",      "kod",    "devops", "ajan",   "finans",    "eticaret",
    "iletisim", "is",        "egitim", "saglik", "gunluk", "diger"};
constexpr std::array<std::string_view, 11> known_tags = {
    "hizli",     "tek-seferde", "temiz-is", "ogretici",        "token-tasarrufu",    "yavas",
    "cok-token", "bitirmedi",   "yanlis",   "talimata-uymadi", "gereksiz-degisiklik"};
constexpr std::size_t tag_cap = 6;
// The members of a line that its report is made from (the count groups' included); the others,
// mostly free text, are only checked as JSON. By length, so that each comparison is one of a
// known size: every key of every line is looked up here.
bool is_report_source(std::string_view key) {
    switch (key.size()) {
    case 2:
        return key == "at";
    case 4:
        return key == "tags" || key == "task" || key == "user";
    case 5:
        return key == "agent" || key == "flags" || key == "model" || key == "tools" ||
               key == "turns";
    case 6:
        return key == "checks" || key == "rating" || key == "skills" || key == "tokens" ||
               key == "useful";
    case 7:
        return key == "outcome";
    case 11:
        return key == "duration_ms";
    default:
        return false;
    }
}

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& table, std::string_view text) {
    for (const std::string_view entry : table) {
        if (entry == text) {
            return true;
        }
    }
    return false;
}

std::int64_t saturating_times_thousand(std::int64_t value) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    if (value > max / 1000) {
        return max;
    }
    if (value < min / 1000) {
        return min;
    }
    return value * 1000;
}

std::int64_t saturating_plus(std::int64_t value, std::int64_t more) {
    return value > std::numeric_limits<std::int64_t>::max() - more
               ? std::numeric_limits<std::int64_t>::max()
               : value + more;
}

// The agent's report id: the line's own name for it, else the file's, else none.
std::string_view agent_name_of(const nlohmann::json& line,
                               std::optional<std::string_view> agent_hint) {
    std::optional<std::string_view> name;
    if (const nlohmann::json* agent = member_of(line, "agent")) {
        name = agent->is_object() ? text_of(member_of(*agent, "name")) : text_of(agent);
    }
    if (!name) {
        name = agent_hint;
    }
    const auto id = name ? canonical_agent_id(*name) : std::nullopt;
    return id ? *id : std::string_view("other");
}

nlohmann::json agent_of(const nlohmann::json& line, std::string_view agent_name) {
    nlohmann::json agent = nlohmann::json::object();
    agent["name"] = std::string(agent_name);
    if (const nlohmann::json* given = member_of(line, "agent"); given && given->is_object()) {
        if (auto version = pick_short_id(member_of(*given, "version"))) {
            agent["version"] = std::move(*version);
        }
    }
    return agent;
}

std::string_view category_of(const nlohmann::json& line) {
    const nlohmann::json* task = member_of(line, "task");
    std::optional<std::string_view> category;
    if (task) {
        category = task->is_object() ? text_of(member_of(*task, "category")) : text_of(task);
    }
    return category && is_one_of(task_categories, *category) ? *category : "diger";
}

std::optional<nlohmann::json> tags_of(const nlohmann::json& line) {
    const nlohmann::json* tags = member_of(line, "tags");
    if (!tags || !tags->is_array()) {
        return std::nullopt;
    }
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& tag : *tags) {
        const auto text = text_of(&tag);
        if (!text || !is_one_of(known_tags, *text) ||
            std::find(kept.begin(), kept.end(), tag) != kept.end()) {
            continue;
        }
        kept.push_back(tag);
        if (kept.size() == tag_cap) {
            break;
        }
    }
    return kept.empty() ? std::nullopt : std::optional(std::move(kept));
}

// One group of the line's counts and booleans ("checks", "duration_ms", "flags", "tokens",
// "tools" or "user"), kept when one of its members passes.
std::optional<nlohmann::json> group_of(const nlohmann::json& line, std::string_view name) {
    nlohmann::json kept = nlohmann::json::object();
    if (name == "checks") {
        for (const std::string_view check : {"tests_before", "tests_after"}) {
            if (auto value = pick_check_value(line, check)) {
                kept[check] = std::move(*value);
            }
        }
    } else if (const nlohmann::json* group = member_of(line, name); group && group->is_object()) {
        for (const CountMember& row : count_members()) {
            if (row.group != name) {
                continue;
            }
            if (const auto count = pick_bounded_count(*group, row.member, row.limit)) {
                kept[row.member] = *count;
            }
        }
        for (const auto& [section, member] :
             {std::pair{"user", "stopped"}, std::pair{"flags", "loop"}}) {
            const nlohmann::json* value = section == name ? member_of(*group, member) : nullptr;
            if (value && value->is_boolean()) {
                kept[member] = value->get<bool>();
            }
        }
    }
    return kept.empty() ? std::nullopt : std::optional(std::move(kept));
}

// A report made member by member in key order, so that each member goes at the end of its
// object without a search.
class ReportBuilder {
public:
    void add(std::string_view key, nlohmann::json value) {
        auto& members = report_.get_ref<nlohmann::json::object_t&>();
        members.emplace_hint(members.end(), key, std::move(value));
    }
    // A member that may be missing.
    template <class Value>
    void add_when(std::string_view key, std::optional<Value> value) {
        if (value) {
            add(key, std::move(*value));
        }
    }
    nlohmann::json finish() && { return std::move(report_); }

private:
    nlohmann::json report_ = nlohmann::json::object();
};

constexpr std::array<std::string_view, 2> measurement_sources = {"installed_skills",
                                                                 "skill_errors"};

// The line's object with the members that make its report (and, when asked, the measurement
// lists), a repeated one keeping its last value; false when the text is no JSON object.
bool read_line(std::string_view text, bool with_measurement_lists, nlohmann::json& line) {
    json::Reader reader(text, json::strict());
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::object) {
        return false;
    }
    line = nlohmann::json::object();
    auto& members = line.get_ref<nlohmann::json::object_t&>();
    return reader.read_members([&](std::string_view key) {
        if (!is_report_source(key) &&
            !(with_measurement_lists && is_one_of(measurement_sources, key))) {
            return reader.skip_value();
        }
        nlohmann::json& value = members[std::string(key)];
        value = nullptr;
        return reader.read_value(value, json::RepeatedKeys::keep_last);
    }) && reader.finish();
}

} // namespace

bool is_inbox_file_name(std::string_view name) {
    return name.ends_with(inbox_file_suffix) && text::is_well_formed_utf8(name);
}

std::optional<std::string> inbox_agent_hint(std::string_view file_name) {
    while (file_name.ends_with(inbox_file_suffix)) {
        file_name.remove_suffix(inbox_file_suffix.size());
    }
    const std::size_t dash = file_name.rfind('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(file_name.substr(0, dash));
}

std::string prepare_report_line(std::string_view raw) {
    std::string decoded;
    decoded.reserve(raw.size());
    text::decode_lossy_utf8(raw, [&](std::string_view piece) { decoded.append(piece); });
    std::string_view line = decoded;
    while (line.starts_with(byte_order_mark)) {
        line.remove_prefix(byte_order_mark.size());
    }
    return std::string(text::trim_white_space(line));
}

std::int64_t report_time(const nlohmann::json* at, std::int64_t now_ms) {
    std::optional<std::int64_t> time;
    if (const auto text = text_of(at)) {
        time = parse_rfc3339_milliseconds(text::trim_white_space(*text));
    } else if (at && at->is_number()) {
        const std::int64_t number = json::saturating_integer(*at);
        time = number < seconds_below ? saturating_times_thousand(number) : number;
    }
    if (time && *time >= 1 && *time <= saturating_plus(now_ms, future_slack_ms)) {
        return *time;
    }
    return now_ms;
}

std::optional<nlohmann::json> parse_report_line(std::string_view prepared_line,
                                                const ReportLineContext& context,
                                                LineSkillLists* lists) {
    if (prepared_line.size() > report_line_limit) {
        return std::nullopt;
    }
    nlohmann::json line;
    if (!read_line(prepared_line, lists != nullptr, line)) {
        return std::nullopt;
    }
    const auto outcome = text_of(member_of(line, "outcome"));
    if (!outcome || !is_one_of(outcomes, *outcome)) {
        return std::nullopt;
    }

    const std::string_view agent_id = agent_name_of(line, context.agent_hint);
    std::optional<nlohmann::json> rating;
    if (const nlohmann::json* given = member_of(line, "rating")) {
        if (const auto value = bounded_count(*given, 5); value && *value >= 1) {
            rating = *value;
        }
    }
    std::optional<nlohmann::json> turns;
    if (const nlohmann::json* given = member_of(line, "turns")) {
        if (const auto value = bounded_count(*given, 100'000)) {
            turns = *value;
        }
    }
    std::optional<nlohmann::json> useful;
    if (const nlohmann::json* given = member_of(line, "useful"); given && given->is_boolean()) {
        useful = given->get<bool>();
    }
    nlohmann::json task = nlohmann::json::object();
    task["category"] = std::string(category_of(line));

    ReportBuilder report;
    report.add("agent", agent_of(line, agent_id));
    report.add("app", std::string(http::program_user_agent()));
    report.add("at", report_time(member_of(line, "at"), context.now_ms));
    report.add_when("checks", group_of(line, "checks"));
    report.add_when("duration_ms", group_of(line, "duration_ms"));
    report.add_when("flags", group_of(line, "flags"));
    report.add("id", std::string(context.report_id));
    report.add_when("model", pick_short_id(member_of(line, "model")));
    report.add("os", "linux");
    report.add("outcome", std::string(*outcome));
    report.add_when("rating", std::move(rating));
    report.add("skills", normalise_skill_list(member_of(line, "skills"), agent_id, context.skills));
    report.add_when("tags", tags_of(line));
    report.add("task", std::move(task));
    report.add_when("tokens", group_of(line, "tokens"));
    report.add_when("tools", group_of(line, "tools"));
    report.add_when("turns", std::move(turns));
    report.add_when("useful", std::move(useful));
    report.add_when("user", group_of(line, "user"));
    if (lists) {
        const auto take = [&](std::string_view key) {
            const auto found = line.find(key);
            return found == line.end() ? nlohmann::json() : std::move(*found);
        };
        lists->installed_skills = take("installed_skills");
        lists->skill_errors = take("skill_errors");
    }
    return std::move(report).finish();
}

} // namespace zuv::reports
