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

constexpr std::string_view inbox_suffix = ".jsonl";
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

nlohmann::json agent_of(const nlohmann::json& line, std::optional<std::string_view> agent_hint) {
    nlohmann::json agent = {{"name", std::string(agent_name_of(line, agent_hint))}};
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

// The line's count groups and their booleans, each kept when one of its members passes.
void add_groups(const nlohmann::json& line, nlohmann::json& report) {
    for (const CountMember& row : count_members()) {
        const nlohmann::json* group = member_of(line, row.group);
        if (!group || !group->is_object()) {
            continue;
        }
        if (const auto count = pick_bounded_count(*group, row.member, row.limit)) {
            report[std::string(row.group)][std::string(row.member)] = *count;
        }
    }
    for (const auto& [group, member] : {std::pair{"user", "stopped"}, std::pair{"flags", "loop"}}) {
        const nlohmann::json* section = member_of(line, group);
        const nlohmann::json* value = section ? member_of(*section, member) : nullptr;
        if (value && value->is_boolean()) {
            report[group][member] = value->get<bool>();
        }
    }
    for (const std::string_view check : {"tests_before", "tests_after"}) {
        if (auto value = pick_check_value(line, check)) {
            report["checks"][std::string(check)] = std::move(*value);
        }
    }
}

} // namespace

bool is_inbox_file_name(std::string_view name) {
    return name.ends_with(inbox_suffix) && text::is_well_formed_utf8(name);
}

std::optional<std::string> inbox_agent_hint(std::string_view file_name) {
    while (file_name.ends_with(inbox_suffix)) {
        file_name.remove_suffix(inbox_suffix.size());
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
                                                const ReportLineContext& context) {
    if (prepared_line.size() > report_line_limit) {
        return std::nullopt;
    }
    json::Reader reader(prepared_line, json::strict());
    nlohmann::json line;
    if (!reader.read_value(line, json::RepeatedKeys::keep_last) || !reader.finish() ||
        !line.is_object()) {
        return std::nullopt;
    }
    const auto outcome = text_of(member_of(line, "outcome"));
    if (!outcome || !is_one_of(outcomes, *outcome)) {
        return std::nullopt;
    }

    nlohmann::json report = nlohmann::json::object();
    report["agent"] = agent_of(line, context.agent_hint);
    const std::string agent_id = report["agent"]["name"].get<std::string>();
    report["app"] = std::string(http::program_user_agent());
    report["at"] = report_time(member_of(line, "at"), context.now_ms);
    report["id"] = std::string(context.report_id);
    if (auto model = pick_short_id(member_of(line, "model"))) {
        report["model"] = std::move(*model);
    }
    report["os"] = "linux";
    report["outcome"] = std::string(*outcome);
    if (const nlohmann::json* rating = member_of(line, "rating")) {
        if (const auto value = bounded_count(*rating, 5); value && *value >= 1) {
            report["rating"] = *value;
        }
    }
    report["skills"] = normalise_skill_list(member_of(line, "skills"), agent_id, context.skills);
    if (auto tags = tags_of(line)) {
        report["tags"] = std::move(*tags);
    }
    report["task"] = {{"category", std::string(category_of(line))}};
    if (const nlohmann::json* turns = member_of(line, "turns")) {
        if (const auto value = bounded_count(*turns, 100'000)) {
            report["turns"] = *value;
        }
    }
    if (const nlohmann::json* useful = member_of(line, "useful"); useful && useful->is_boolean()) {
        report["useful"] = useful->get<bool>();
    }
    add_groups(line, report);
    return report;
}

} // namespace zuv::reports
