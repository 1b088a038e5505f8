#pragma once
// Report lines as agents write them and a busy outbox of the reports ingest makes from them,
// shared by the reports benchmarks.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reports/ids.hpp"
#include "reports/line.hpp"
#include "reports/outbox.hpp"

namespace zuv::bench {

inline constexpr std::int64_t report_corpus_now = 1'766'000'000'000;

// A line as an agent writes it: agent, model, task, outcome, rating, tags, counts, skills and
// a long free-text note the report drops.
inline std::string agent_report_line(std::mt19937_64& random) {
    const char* agents[] = {"Claude Code", "codex-cli", "Gemini CLI", "opencode", "Cursor"};
    const char* outcomes[] = {"completed", "partial", "failed", "abandoned"};
    nlohmann::json line = {
        {"at", report_corpus_now / 1000 - static_cast<std::int64_t>(random() % 1'000'000)},
        {"agent",
         {{"name", agents[random() % 5]}, {"version", "1." + std::to_string(random() % 40)}}},
        {"model", "model-" + std::to_string(random() % 9) + ".1"},
        {"task", {{"category", random() % 2 ? "kod" : "veri"}}},
        {"outcome", outcomes[random() % 4]},
        {"rating", 1 + random() % 5},
        {"tags", {"hizli", "temiz-is"}},
        {"turns", random() % 200},
        {"tools", {{"calls", random() % 500}, {"errors", random() % 9}}},
        {"duration_ms", {{"active", random() % 600'000}, {"total", random() % 900'000}}},
        {"tokens",
         {{"input", random() % 900'000},
          {"output", random() % 90'000},
          {"cache_read", random() % 5'000'000}}},
        {"user", {{"corrections", random() % 4}, {"stopped", false}}},
        {"checks", {{"tests_before", "fail"}, {"tests_after", "pass"}}},
        {"skills", {"pdf", {{"name", "docs-writer"}, {"loaded_tokens", 1200}}, "frontend-design"}},
        {"note", std::string(200, 'n')},
    };
    return line.dump();
}

// `count` lines from a fixed seed.
inline std::vector<std::string> agent_report_lines(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(agent_report_line(random));
    }
    return lines;
}

// Reports as ingest makes them from `lines`, each grown to about 750 bytes by its skills, as a
// busy outbox's reports are; a third of them sent.
inline std::vector<reports::Entry> busy_outbox_entries(const std::vector<std::string>& lines,
                                                       std::size_t count) {
    const reports::SkillKeyContext skills;
    std::vector<reports::Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[i % lines.size()];
        const std::string id = reports::derive_report_id(
            std::string(64, 'k'), "codex-20261119.jsonl", line + std::to_string(i));
        auto report =
            reports::parse_report_line(line, reports::ReportLineContext{.agent_hint = "codex",
                                                                        .skills = skills,
                                                                        .now_ms = report_corpus_now,
                                                                        .report_id = id});
        for (int s = 0; s < 4; ++s) {
            (*report)["skills"].push_back(
                {{"id", "k:skill-" + std::to_string(s) + "-" + std::to_string(i % 97)},
                 {"installed_via", "elle"},
                 {"loaded_tokens", 1000 + s}});
        }
        reports::Entry entry;
        entry.report = reports::StoredReport(*report);
        entry.status = i % 3 == 0 ? reports::EntryStatus::sent : reports::EntryStatus::pending;
        entry.receivedAt = static_cast<std::uint64_t>(report_corpus_now) - i;
        if (entry.status == reports::EntryStatus::sent) {
            entry.sentAt = entry.receivedAt + 10;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace zuv::bench
