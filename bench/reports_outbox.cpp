// The outbox as every reports pass handles it: a 20,000-entry outbox of realistic reports
// (about 15 MB) read whole and written whole, and 10,000 report lines parsed into reports. The
// read reports the heap it adds at its end against the file's size ("heap_per_file_byte").

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "reports/ids.hpp"
#include "reports/line.hpp"
#include "reports/outbox.hpp"
#include "support/bench_folder.hpp"
#include "support/report_corpus.hpp"

namespace {

using namespace zuv::reports;

constexpr std::int64_t now = zuv::bench::report_corpus_now;

const std::vector<std::string>& lines() {
    static const std::vector<std::string> made = zuv::bench::agent_report_lines(10'000, 10'000);
    return made;
}

struct OutboxFolder {
    zuv::bench::BenchFolder folder;
    ReportsState state = init_reports_state(folder.path(), folder.path());
    std::vector<Entry> entries = zuv::bench::busy_outbox_entries(lines(), 20'000);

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
