#include "reports/line.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "http/user_agents.hpp"
#include "json/generic_number.hpp"
#include "json/lenient.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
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

// Room made at once for a report's text: most are shorter.
constexpr std::size_t report_room = 512;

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
constexpr std::array<std::string_view, 2> check_values = {"pass", "fail"};
// The booleans of the count groups, by group and member.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> boolean_members = {{
    {"user", "stopped"},
    {"flags", "loop"},
}};

// The members of a line that its report is made from (the count groups' included) and its two
// measurement lists; the others, mostly free text, are only checked as JSON.
enum class Source : std::uint8_t {
    agent,
    at,
    checks,
    duration_ms,
    flags,
    model,
    outcome,
    rating,
    skills,
    tags,
    task,
    tokens,
    tools,
    turns,
    useful,
    user,
    installed_skills,
    skill_errors,
};

struct SourceName {
    std::string_view key;
    Source source;
};

constexpr std::array<SourceName, 18> source_names = {{
    {"agent", Source::agent},
    {"at", Source::at},
    {"checks", Source::checks},
    {"duration_ms", Source::duration_ms},
    {"flags", Source::flags},
    {"model", Source::model},
    {"outcome", Source::outcome},
    {"rating", Source::rating},
    {"skills", Source::skills},
    {"tags", Source::tags},
    {"task", Source::task},
    {"tokens", Source::tokens},
    {"tools", Source::tools},
    {"turns", Source::turns},
    {"useful", Source::useful},
    {"user", Source::user},
    {"installed_skills", Source::installed_skills},
    {"skill_errors", Source::skill_errors},
}};

// Every key of every line is looked up here: the sizes are compared first.
std::optional<Source> source_of(std::string_view key) {
    for (const SourceName& name : source_names) {
        if (name.key.size() == key.size() && name.key == key) {
            return name.source;
        }
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::string_view> known_text(const std::array<std::string_view, N>& table,
                                           std::string_view text) {
    for (const std::string_view entry : table) {
        if (entry == text) {
            return entry;
        }
    }
    return std::nullopt;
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

// The time a number of "at" stands for: seconds below 10^11, else milliseconds; none for a
// value that is no number.
std::optional<std::int64_t> time_of_number(const nlohmann::json& at) {
    if (!at.is_number()) {
        return std::nullopt;
    }
    const std::int64_t number = json::saturating_integer(at);
    return number < seconds_below ? saturating_times_thousand(number) : number;
}

// The time when it is plausible, else the ingest time.
std::int64_t plausible_time(std::optional<std::int64_t> time, std::int64_t now_ms) {
    if (time && *time >= 1 && *time <= saturating_plus(now_ms, future_slack_ms)) {
        return *time;
    }
    return now_ms;
}

// The helpers below read the value at the reader's place, whatever it is, and check it as JSON
// as they go: a fault leaves the reader failed.

// The value's text, or none for a value that is no string. The view lasts until the reader's
// next string.
std::optional<std::string_view> take_text(json::Reader& reader) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return std::nullopt;
    }
    if (kind != json::Kind::string) {
        (void)reader.skip_value();
        return std::nullopt;
    }
    std::string_view text;
    return reader.read_string_view(text) ? std::optional(text) : std::nullopt;
}

// A number or a boolean as a generic value (which holds either without allocating), so that the
// rules for such values apply; null for any other value.
nlohmann::json take_scalar(json::Reader& reader) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return nullptr;
    }
    if (kind == json::Kind::number) {
        json::Number number;
        if (!reader.read_number(number)) {
            return nullptr;
        }
        return json::generic_number(number);
    }
    if (kind == json::Kind::boolean) {
        bool value = false;
        return reader.read_bool(value) ? nlohmann::json(value) : nlohmann::json();
    }
    (void)reader.skip_value();
    return nullptr;
}

// `member(key)` for each member of an object, which reads its value; nothing for any other
// value.
template <class Member>
void take_members(json::Reader& reader, Member&& member) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return;
    }
    if (kind != json::Kind::object) {
        (void)reader.skip_value();
        return;
    }
    (void)reader.read_members(member);
}

// `element()` for each element of an array, which reads it; nothing for any other value.
template <class Element>
void take_elements(json::Reader& reader, Element&& element) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return;
    }
    if (kind != json::Kind::array) {
        (void)reader.skip_value();
        return;
    }
    (void)reader.read_elements(element);
}

// The agent a line names: whether it gives a text for it, the report id of that text, and the
// version its object gives.
struct GivenAgent {
    bool named = false;
    std::optional<std::string_view> id;
    std::optional<std::string> version;

    // The report id: the line's own name for the agent, else the file's; "other" for none.
    std::string_view report_id(std::optional<std::string_view> agent_hint) const {
        const auto hinted = !named && agent_hint ? canonical_agent_id(*agent_hint) : std::nullopt;
        return named ? id.value_or("other") : hinted.value_or("other");
    }
};

GivenAgent read_agent(json::Reader& reader) {
    GivenAgent agent;
    const auto name_by = [&](std::optional<std::string_view> text) {
        agent.named = text.has_value();
        agent.id = text ? canonical_agent_id(*text) : std::nullopt;
    };
    json::Kind kind{};
    if (reader.peek(kind) && kind == json::Kind::object) {
        take_members(reader, [&](std::string_view key) {
            if (key == "name") {
                name_by(take_text(reader));
            } else if (key == "version") {
                const auto text = take_text(reader);
                const auto version = text ? short_id_of(*text) : std::nullopt;
                agent.version = version ? std::optional<std::string>(*version) : std::nullopt;
            } else {
                return reader.skip_value();
            }
            return true;
        });
    } else {
        name_by(take_text(reader));
    }
    return agent;
}

// The time "at" gives, before the check that it is plausible.
std::optional<std::int64_t> read_time(json::Reader& reader) {
    json::Kind kind{};
    if (reader.peek(kind) && kind == json::Kind::string) {
        const auto text = take_text(reader);
        return text ? parse_rfc3339_milliseconds(text::trim_white_space(*text)) : std::nullopt;
    }
    return time_of_number(take_scalar(reader));
}

// The members one group of the report keeps, each once, by the names of the rules' tables, in
// byte order of the names, as a generic object writes them.
class KeptMembers {
public:
    using Value = std::variant<std::uint64_t, bool, std::string_view>;

    // The member's value as the last member of that name gave it; none drops an earlier one.
    // The members are kept in byte order of their names.
    void set(std::string_view name, std::optional<Value> value) {
        std::size_t at = 0;
        while (at < size_ && members_[at].name < name) {
            ++at;
        }
        const bool held = at < size_ && members_[at].name == name;
        if (held && value) {
            members_[at].value = *value;
        } else if (held) {
            for (std::size_t i = at; i + 1 < size_; ++i) {
                members_[i] = members_[i + 1];
            }
            --size_;
        } else if (value && size_ < capacity) {
            for (std::size_t i = size_; i > at; --i) {
                members_[i] = members_[i - 1];
            }
            members_[at] = Member{.name = name, .value = *value};
            ++size_;
        }
    }

    // The group as the member `key` of the report, when it keeps anything.
    void write(json::Writer& writer, std::string_view key) const {
        if (size_ == 0) {
            return;
        }
        writer.plain_key(key);
        writer.begin_object();
        for (std::size_t i = 0; i < size_; ++i) {
            writer.plain_key(members_[i].name);
            std::visit(
                [&](const auto& value) {
                    using Held = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<Held, std::uint64_t>) {
                        writer.number(value);
                    } else if constexpr (std::is_same_v<Held, bool>) {
                        writer.boolean(value);
                    } else {
                        writer.string(value);
                    }
                },
                members_[i].value);
        }
        writer.end_object();
    }

private:
    // The most members a group has: the four of "tokens".
    static constexpr std::size_t capacity = 4;
    struct Member {
        std::string_view name;
        Value value;
    };
    std::array<Member, capacity> members_{};
    std::size_t size_ = 0;
};

// One group of the line's counts, booleans and checks ("checks", "duration_ms", "flags",
// "tokens", "tools" or "user"), with the members that pass their rules.
KeptMembers read_group(json::Reader& reader, Source source, std::string_view group) {
    KeptMembers kept;
    take_members(reader, [&](std::string_view key) {
        if (source == Source::checks) {
            for (const std::string_view check : {"tests_after", "tests_before"}) {
                if (key == check) {
                    const auto text = take_text(reader);
                    const auto value = text ? known_text(check_values, *text) : std::nullopt;
                    kept.set(check,
                             value ? std::optional<KeptMembers::Value>(*value) : std::nullopt);
                    return true;
                }
            }
            return reader.skip_value();
        }
        for (const CountMember& row : count_members()) {
            if (row.group == group && row.member == key) {
                const auto count = bounded_count(take_scalar(reader), row.limit);
                kept.set(row.member,
                         count ? std::optional<KeptMembers::Value>(*count) : std::nullopt);
                return true;
            }
        }
        for (const auto& [section, member] : boolean_members) {
            if (section == group && member == key) {
                const nlohmann::json value = take_scalar(reader);
                kept.set(member, value.is_boolean()
                                     ? std::optional<KeptMembers::Value>(value.get<bool>())
                                     : std::nullopt);
                return true;
            }
        }
        return reader.skip_value();
    });
    return kept;
}

// A text member of a skill list's item, held while the item's other members are read.
struct HeldText {
    std::string text;
    bool present = false;

    void take(std::optional<std::string_view> value) {
        present = value.has_value();
        if (value) {
            text.assign(*value);
        }
    }
    std::optional<std::string_view> view() const {
        return present ? std::optional<std::string_view>(text) : std::nullopt;
    }
};

// A skill list of the line ("skills" or a measurement list) under the list rules, read where
// its value stands (none: an empty list) once the agent is known.
SkillUses skill_list_of(json::Reader& reader, std::optional<json::Reader::Mark> place,
                        std::string_view agent_id, const SkillKeyContext& context) {
    SkillUses uses;
    if (!place) {
        return uses;
    }
    reader.rewind(*place);
    bool open = true; // the list takes more uses
    HeldText id;
    HeldText name;
    HeldText folder;
    HeldText via;
    nlohmann::json loaded_tokens;
    take_elements(reader, [&] {
        json::Kind kind{};
        if (!open || !reader.peek(kind) ||
            (kind != json::Kind::string && kind != json::Kind::object)) {
            return reader.skip_value();
        }
        if (kind == json::Kind::string) {
            if (const auto text = take_text(reader)) {
                open = add_skill_use(
                    uses, SkillItem{.name = *text, .channel = {}, .loaded_tokens = nullptr},
                    agent_id, context);
            }
            return true;
        }
        for (HeldText* held : {&id, &name, &folder, &via}) {
            held->present = false;
        }
        bool has_tokens = false;
        take_members(reader, [&](std::string_view key) {
            if (key == "loaded_tokens") {
                loaded_tokens = take_scalar(reader);
                has_tokens = true;
                return true;
            }
            for (const auto& [held_key, held] :
                 {std::pair{"id", &id}, std::pair{"name", &name}, std::pair{"folder", &folder},
                  std::pair{"installed_via", &via}}) {
                if (key == held_key) {
                    held->take(take_text(reader));
                    return true;
                }
            }
            return reader.skip_value();
        });
        const SkillItem item{
            .name = id.view().value_or(name.view().value_or(folder.view().value_or(""))),
            .channel = via.view(),
            .loaded_tokens = has_tokens ? &loaded_tokens : nullptr};
        open = add_skill_use(uses, item, agent_id, context);
        return true;
    });
    return uses;
}

// The known tags of the line's list, each once, at most six.
struct Tags {
    std::array<std::string_view, tag_cap> kept{};
    std::size_t size = 0;
};

Tags read_tags(json::Reader& reader) {
    Tags tags;
    take_elements(reader, [&] {
        const auto text = take_text(reader);
        const auto tag = text && tags.size < tag_cap ? known_text(known_tags, *text) : std::nullopt;
        const auto kept_end = tags.kept.begin() + static_cast<std::ptrdiff_t>(tags.size);
        if (tag && std::find(tags.kept.begin(), kept_end, *tag) == kept_end) {
            tags.kept[tags.size++] = *tag;
        }
        return true;
    });
    return tags;
}

// The category of "task", a known one or none.
std::optional<std::string_view> read_category(json::Reader& reader) {
    const auto known = [](std::optional<std::string_view> text) {
        return text ? known_text(task_categories, *text) : std::nullopt;
    };
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::object) {
        return known(take_text(reader));
    }
    std::optional<std::string_view> category;
    take_members(reader, [&](std::string_view key) {
        if (key != "category") {
            return reader.skip_value();
        }
        category = known(take_text(reader));
        return true;
    });
    return category;
}

// What the members of a line give its report, read as each member comes: a repeated member
// replaces all that the one before it gave. The skill lists, whose keys depend on the agent,
// are only found, to be read once the whole line is.
struct LineValues {
    std::optional<std::string_view> outcome;
    GivenAgent agent;
    std::optional<std::int64_t> time;
    KeptMembers checks;
    KeptMembers duration_ms;
    KeptMembers flags;
    std::optional<std::string> model;
    std::optional<std::uint64_t> rating;
    Tags tags;
    std::optional<std::string_view> category;
    KeptMembers tokens;
    KeptMembers tools;
    std::optional<std::uint64_t> turns;
    std::optional<bool> useful;
    KeptMembers user;
    std::optional<json::Reader::Mark> skills;
    std::optional<json::Reader::Mark> installed_skills;
    std::optional<json::Reader::Mark> skill_errors;

    // Reads the whole line, every member checked as JSON; false when it is no JSON object.
    bool read(json::Reader& reader) {
        json::Kind kind{};
        if (!reader.peek(kind) || kind != json::Kind::object) {
            return false;
        }
        return reader.read_members([&](std::string_view key) {
            const auto source = source_of(key);
            if (!source) {
                return reader.skip_value();
            }
            take(reader, *source);
            return !reader.failed();
        }) && reader.finish();
    }

private:
    void take(json::Reader& reader, Source source) {
        switch (source) {
        case Source::outcome: {
            const auto text = take_text(reader);
            outcome = text ? known_text(outcomes, *text) : std::nullopt;
            return;
        }
        case Source::agent:
            agent = read_agent(reader);
            return;
        case Source::at:
            time = read_time(reader);
            return;
        case Source::checks:
            checks = read_group(reader, source, "checks");
            return;
        case Source::duration_ms:
            duration_ms = read_group(reader, source, "duration_ms");
            return;
        case Source::flags:
            flags = read_group(reader, source, "flags");
            return;
        case Source::model: {
            const auto text = take_text(reader);
            const auto id = text ? short_id_of(*text) : std::nullopt;
            model = id ? std::optional<std::string>(*id) : std::nullopt;
            return;
        }
        case Source::rating:
            rating = bounded_count(take_scalar(reader), 5);
            return;
        case Source::tags:
            tags = read_tags(reader);
            return;
        case Source::task:
            category = read_category(reader);
            return;
        case Source::tokens:
            tokens = read_group(reader, source, "tokens");
            return;
        case Source::tools:
            tools = read_group(reader, source, "tools");
            return;
        case Source::turns:
            turns = bounded_count(take_scalar(reader), 100'000);
            return;
        case Source::useful: {
            const nlohmann::json value = take_scalar(reader);
            useful = value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
            return;
        }
        case Source::user:
            user = read_group(reader, source, "user");
            return;
        case Source::skills:
            skills = reader.mark();
            break;
        case Source::installed_skills:
            installed_skills = reader.mark();
            break;
        case Source::skill_errors:
            skill_errors = reader.mark();
            break;
        }
        (void)reader.skip_value();
    }
};

// The report of a line whose values were read, written member by member in key order; none
// without a valid outcome.
std::optional<LineReport> report_of(json::Reader& reader, const LineValues& values,
                                    const ReportLineContext& context, bool with_measurement_lists) {
    if (!values.outcome) {
        return std::nullopt;
    }
    LineReport line;
    line.agent = values.agent.report_id(context.agent_hint);

    std::string text;
    text.reserve(report_room);
    json::Writer writer(text);
    writer.begin_object();
    writer.plain_key("agent");
    writer.begin_object();
    writer.plain_key("name");
    writer.string(line.agent);
    if (values.agent.version) {
        writer.plain_key("version");
        writer.string(*values.agent.version);
    }
    writer.end_object();
    writer.plain_key("app");
    writer.string(http::program_user_agent());
    const std::int64_t at = plausible_time(values.time, context.now_ms);
    writer.plain_key("at");
    writer.number(at);
    values.checks.write(writer, "checks");
    values.duration_ms.write(writer, "duration_ms");
    values.flags.write(writer, "flags");
    writer.plain_key("id");
    // After a key the writer puts nothing before the value: its literal starts here.
    const std::size_t id_literal = text.size();
    writer.string(context.report_id);
    const std::size_t id_size = text.size() - id_literal - 2;
    if (values.model) {
        writer.plain_key("model");
        writer.string(*values.model);
    }
    writer.plain_key("os");
    writer.string("linux");
    writer.plain_key("outcome");
    writer.string(*values.outcome);
    line.runs.head_end = text.size();
    if (values.rating && *values.rating >= 1) {
        writer.plain_key("rating");
        writer.number(*values.rating);
    }
    line.skills = skill_list_of(reader, values.skills, line.agent, context.skills);
    writer.plain_key("skills");
    write_skill_uses(writer, line.skills);
    if (values.tags.size > 0) {
        writer.plain_key("tags");
        writer.begin_array();
        for (std::size_t i = 0; i < values.tags.size; ++i) {
            writer.string(values.tags.kept[i]);
        }
        writer.end_array();
    }
    line.runs.middle_begin = text.size();
    writer.plain_key("task");
    writer.begin_object();
    writer.plain_key("category");
    writer.string(values.category.value_or("diger"));
    writer.end_object();
    values.tokens.write(writer, "tokens");
    values.tools.write(writer, "tools");
    if (values.turns) {
        writer.plain_key("turns");
        writer.number(*values.turns);
    }
    line.runs.middle_end = text.size();
    if (values.useful) {
        writer.plain_key("useful");
        writer.boolean(*values.useful);
    }
    line.runs.tail_begin = text.size();
    values.user.write(writer, "user");
    writer.end_object();

    if (with_measurement_lists) {
        line.installed_skills =
            skill_list_of(reader, values.installed_skills, line.agent, context.skills);
        line.skill_errors = skill_list_of(reader, values.skill_errors, line.agent, context.skills);
    }
    line.report = StoredReport::from_written(std::move(text), id_literal + 1, id_size, at);
    return line;
}

// A measurement list as the line gives it: the generic value, null when missing.
nlohmann::json list_as_given(json::Reader& reader, std::optional<json::Reader::Mark> place) {
    nlohmann::json list;
    if (place) {
        reader.rewind(*place);
        (void)reader.read_value(list, json::RepeatedKeys::keep_last);
    }
    return list;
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
    // Most lines are UTF-8 already: they are taken as they stand.
    std::string decoded;
    std::string_view line = raw;
    if (!text::is_well_formed_utf8(raw)) {
        decoded.reserve(raw.size());
        text::decode_lossy_utf8(raw, [&](std::string_view piece) { decoded.append(piece); });
        line = decoded;
    }
    while (line.starts_with(byte_order_mark)) {
        line.remove_prefix(byte_order_mark.size());
    }
    return std::string(text::trim_white_space(line));
}

std::int64_t report_time(const nlohmann::json* at, std::int64_t now_ms) {
    std::optional<std::int64_t> time;
    if (const auto text = text_of(at)) {
        time = parse_rfc3339_milliseconds(text::trim_white_space(*text));
    } else if (at) {
        time = time_of_number(*at);
    }
    return plausible_time(time, now_ms);
}

std::optional<LineReport> read_report_line(std::string_view prepared_line,
                                           const ReportLineContext& context,
                                           bool with_measurement_lists) {
    if (prepared_line.size() > report_line_limit) {
        return std::nullopt;
    }
    json::Reader reader(prepared_line, json::strict());
    LineValues values;
    if (!values.read(reader)) {
        return std::nullopt;
    }
    return report_of(reader, values, context, with_measurement_lists);
}

std::optional<nlohmann::json> parse_report_line(std::string_view prepared_line,
                                                const ReportLineContext& context,
                                                LineSkillLists* lists) {
    if (prepared_line.size() > report_line_limit) {
        return std::nullopt;
    }
    json::Reader reader(prepared_line, json::strict());
    LineValues values;
    if (!values.read(reader)) {
        return std::nullopt;
    }
    const std::optional<LineReport> line = report_of(reader, values, context, false);
    if (!line) {
        return std::nullopt;
    }
    if (lists) {
        lists->installed_skills = list_as_given(reader, values.installed_skills);
        lists->skill_errors = list_as_given(reader, values.skill_errors);
    }
    return line->report.value();
}

} // namespace zuv::reports
