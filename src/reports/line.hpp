#pragma once
// The one line an agent appends to its inbox file at the end of a task, and the report it
// becomes. Agents of other makers write these lines from a prose instruction, so only four
// faults reject a line: too long, not JSON, not an object, no valid "outcome". Every other
// fault costs only its value.
//
// The report's objects keep their members in byte order of the keys at every level: agent
// {name, version?}, app, at, checks?, duration_ms?, flags?, id, model?, os, outcome, rating?,
// skills, tags?, task {category}, tokens?, tools?, turns?, useful?, user?.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reports/normalise.hpp"
#include "reports/stored_report.hpp"

namespace zuv::reports {

struct SkillKeyContext;

inline constexpr std::size_t report_line_limit = 65'536;
inline constexpr std::string_view inbox_file_suffix = ".jsonl";

// An inbox file: its name valid UTF-8 ending in ".jsonl" (".jsonl" alone included).
bool is_inbox_file_name(std::string_view name);

// The agent named by a file's name: every trailing ".jsonl" removed, then the text before the
// last "-"; none without a "-".
std::optional<std::string> inbox_agent_hint(std::string_view file_name);

// A line as read from its file (without its line feed) made ready to parse: bytes that are not
// UTF-8 replaced by U+FFFD, leading U+FEFF removed, then White_Space trimmed at both ends.
std::string prepare_report_line(std::string_view raw);

// What a line is read with besides its text.
struct ReportLineContext {
    std::optional<std::string_view> agent_hint; // from the file's name
    const SkillKeyContext& skills;
    std::int64_t now_ms;        // the ingest time
    std::string_view report_id; // derived by ingest from the key, the file and the line
};

// The two skill lists of a line that only the measurement events read, as the line gives
// them (null when missing); the report keeps neither.
struct LineSkillLists {
    nlohmann::json installed_skills;
    nlohmann::json skill_errors;
};

// What the ingest takes from a valid line: its report as the outbox keeps it, read straight
// from the line's text, with what the measurement events need of it.
struct LineReport {
    // Where, in the report's text, the members a task-end event copies stand: the members
    // before "skills" end at `head_end`; those from "task" to "turns", the comma before them
    // included, run from `middle_begin` to `middle_end`; "user" and the closing brace start at
    // `tail_begin`.
    struct Runs {
        std::size_t head_end = 0;
        std::size_t middle_begin = 0;
        std::size_t middle_end = 0;
        std::size_t tail_begin = 0;
    };

    StoredReport report;
    Runs runs;
    std::string_view agent; // the report's agent: one of the report ids, or "other"
    SkillUses skills;       // the report's "skills"
    // The line's two measurement lists under the rules of "skills" (empty unless asked for).
    SkillUses installed_skills;
    SkillUses skill_errors;
};

// The report of a prepared line, or none when the line is invalid; the measurement lists
// normalised only when asked for.
std::optional<LineReport> read_report_line(std::string_view prepared_line,
                                           const ReportLineContext& context,
                                           bool with_measurement_lists);

// The same report as a generic value. With `lists`, the line's two measurement lists are kept
// there as well, as the line gives them.
std::optional<nlohmann::json> parse_report_line(std::string_view prepared_line,
                                                const ReportLineContext& context,
                                                LineSkillLists* lists = nullptr);

// The time a line's "at" stands for: an RFC 3339 text, or a number of seconds (below 10^11) or
// milliseconds; used when in [1, now + 300,000], else the ingest time.
std::int64_t report_time(const nlohmann::json* at, std::int64_t now_ms);

} // namespace zuv::reports
