// The report upload and the reports summary as the Reports section meets them: one upload run
// of 500 due reports (the outbox read, 10 batches of 50 sorted, signed bodies, the sealed
// identity opened once, the outbox written once and inbox.json) against a transport that
// answers at once from memory; and reports_summary (its ingest of an empty inbox, then the
// counts and usage rows) over a 20,000-entry outbox of realistic reports.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/summary.hpp"
#include "reports/upload.hpp"
#include "support/bench_folder.hpp"
#include "support/report_corpus.hpp"
#include "support/signed_upload_folder.hpp"

namespace {

using namespace zuv;
using namespace zuv::reports;

constexpr std::int64_t now = zuv::bench::report_corpus_now;

const std::vector<std::string>& lines() {
    static const std::vector<std::string> made = zuv::bench::agent_report_lines(10'000, 72);
    return made;
}

// `count` pending reports dated within the last hour, so that none has expired.
std::vector<Entry> due_entries(std::size_t count) {
    std::vector<Entry> entries = zuv::bench::busy_outbox_entries(lines(), count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        nlohmann::json report = entries[i].report.value();
        report["at"] = now - static_cast<std::int64_t>(i) * 1'000;
        entries[i].report = StoredReport(report);
        entries[i].status = EntryStatus::pending;
        entries[i].sentAt.reset();
    }
    return entries;
}

void BM_UploadFiveHundredReports(benchmark::State& bench) {
    zuv::bench::SignedUploadFolder signed_folder;
    const ReportsState& state = signed_folder.state;
    if (!signed_folder.seal_identity() ||
        !save_report_settings(state,
                              ReportSettings{.upload = true, .collect = {}, .off_agents = {}})) {
        bench.SkipWithError("the identity or the settings could not be written");
        return;
    }
    const std::vector<Entry> due = due_entries(500);
    zuv::bench::AnswerAtOnce transport(R"({"accepted":50,"duplicate":0})");
    for (auto _ : bench) {
        bench.PauseTiming();
        std::vector<Entry> fresh = due;
        if (!write_outbox(state, fresh, static_cast<std::uint64_t>(now))) {
            bench.SkipWithError("the outbox could not be written");
            return;
        }
        transport.requests = 0;
        bench.ResumeTiming();
        auto report =
            upload_reports(state, transport, "https://site.example", now, signed_folder.keys);
        benchmark::DoNotOptimize(report);
        bench.PauseTiming();
        if (!report || report->sent != 500 || transport.requests != 10) {
            bench.SkipWithError("the run did not send 500 reports in 10 batches");
            return;
        }
        bench.ResumeTiming();
    }
    bench.counters["batches"] = 10;
    bench.counters["body_bytes_per_run"] =
        static_cast<double>(transport.bytes) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_UploadFiveHundredReports)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SummaryOfTwentyThousandEntries(benchmark::State& bench) {
    const zuv::bench::BenchFolder folder;
    const ReportsState state = init_reports_state(folder.home(), folder.data());
    std::vector<Entry> entries = zuv::bench::busy_outbox_entries(lines(), 20'000);
    if (!write_outbox(state, entries, static_cast<std::uint64_t>(now))) {
        bench.SkipWithError("the outbox could not be written");
        return;
    }
    const SkillKeyContext context;
    std::size_t rows = 0;
    for (auto _ : bench) {
        auto summary = reports_summary(state, context, now);
        if (!summary || summary->total != 20'000) {
            bench.SkipWithError("the summary did not count the outbox");
            return;
        }
        rows = summary->agents.size() + summary->skills.size();
        benchmark::DoNotOptimize(summary);
    }
    bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SummaryOfTwentyThousandEntries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
