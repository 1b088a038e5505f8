// The outbox as every reports pass handles it: a 20,000-entry outbox of realistic reports
// (about 15 MB) read whole and written whole, and 10,000 report lines parsed into reports. The
// read reports the heap it adds at its end against the file's size ("heap_per_file_byte").

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include "reports/ids.hpp"
#include "reports/line.hpp"
#include "reports/outbox.hpp"
#include "support/bench_folder.hpp"

namespace {

using namespace zuv::reports;

constexpr std::int64_t now = 1'766'000'000'000;

// A line as an agent writes it: agent, model, task, outcome, rating, tags, counts, skills and
// a long free-text note the report drops.
std::string agent_line(std::mt19937_64& random) {
    const char* agents[] = {"Claude Code", "codex-cli", "Gemini CLI", "opencode", "Cursor"};
    const char* outcomes[] = {"completed", "partial", "failed", "abandoned"};
    nlohmann::json line = {
        {"at", now / 1000 - static_cast<std::int64_t>(random() % 1'000'000)},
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

const std::vector<std::string>& lines() {
    static const std::vector<std::string> made = [] {
        std::mt19937_64 random(10'000);
        std::vector<std::string> out;
        for (int i = 0; i < 10'000; ++i) {
            out.push_back(agent_line(random));
        }
        return out;
    }();
    return made;
}

// Reports as ingest makes them, each grown to about 750 bytes by its skills, as a busy
// outbox's reports are.
std::vector<Entry> outbox_entries() {
    const SkillKeyContext skills;
    std::vector<Entry> entries;
    for (int i = 0; i < 20'000; ++i) {
        const std::string& line = lines()[static_cast<std::size_t>(i) % lines().size()];
        const std::string id = derive_report_id(std::string(64, 'k'), "codex-20261119.jsonl",
                                                line + std::to_string(i));
        auto report = parse_report_line(
            line, ReportLineContext{
                      .agent_hint = "codex", .skills = skills, .now_ms = now, .report_id = id});
        Entry entry;
        entry.report = std::move(*report);
        for (int s = 0; s < 4; ++s) {
            entry.report["skills"].push_back(
                {{"id", "k:skill-" + std::to_string(s) + "-" + std::to_string(i % 97)},
                 {"installed_via", "elle"},
                 {"loaded_tokens", 1000 + s}});
        }
        entry.status = i % 3 == 0 ? EntryStatus::sent : EntryStatus::pending;
        entry.receivedAt = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(i);
        if (entry.status == EntryStatus::sent) {
            entry.sentAt = entry.receivedAt + 10;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

struct OutboxFolder {
    zuv::bench::BenchFolder folder;
    ReportsState state = init_reports_state(folder.path(), folder.path());
    std::vector<Entry> entries = outbox_entries();

    OutboxFolder() {
        std::vector<Entry> written = entries;
        if (!write_outbox(state, written, now)) {
            std::abort();
        }
    }
    std::uintmax_t file_size() const {
        return std::filesystem::file_size(state.privateDir / "outbox.jsonl");
    }
};

OutboxFolder& outbox() {
    static OutboxFolder made;
    return made;
}

void BM_ReadOutbox(benchmark::State& state) {
    OutboxFolder& folder = outbox();
    std::size_t added = 0;
    std::vector<Entry> entries;
    for (auto _ : state) {
        // Freeing the last read is the caller's, not the read's.
        state.PauseTiming();
        entries.clear();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        entries = read_outbox(folder.state);
        added = std::max(added, mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(entries.size());
    }
    state.counters["file_MB"] = static_cast<double>(folder.file_size()) / 1e6;
    state.counters["heap_per_file_byte"] =
        static_cast<double>(added) / static_cast<double>(folder.file_size());
}

void BM_WriteOutbox(benchmark::State& state) {
    OutboxFolder& folder = outbox();
    std::vector<Entry> entries;
    for (auto _ : state) {
        // The copy and the freeing of the last one are the caller's, not the write's.
        state.PauseTiming();
        entries = folder.entries;
        state.ResumeTiming();
        if (!write_outbox(folder.state, entries, now)) {
            state.SkipWithError("the write failed");
        }
    }
}

void BM_ParseReportLines(benchmark::State& state) {
    const SkillKeyContext skills;
    const std::string id(32, 'a');
    std::size_t valid = 0;
    for (auto _ : state) {
        for (const std::string& line : lines()) {
            valid += parse_report_line(line, ReportLineContext{.agent_hint = "codex",
                                                               .skills = skills,
                                                               .now_ms = now,
                                                               .report_id = id})
                         ? 1
                         : 0;
        }
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10'000);
}

BENCHMARK(BM_ReadOutbox)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteOutbox)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseReportLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
