// The ingest pass as the reports worker meets it: 10,000 new report lines in three inbox files
// taken into a 20,000-entry outbox with measurement sharing on (events queued, measurement.json
// and the outbox rewritten, inbox.json last); and the quiet pass over the same state once
// everything is read, which the worker runs every 15 seconds under the reports lock.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "catalog/item.hpp"
#include "reports/ids.hpp"
#include "reports/ingest.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "reports/outbox.hpp"
#include "support/bench_folder.hpp"
#include "support/report_corpus.hpp"

namespace {

using namespace zuv;
using namespace zuv::reports;

// An hour after the lines' times; the inbox files, written now, are never quiet or old for it.
constexpr std::int64_t ingest_now = bench::report_corpus_now + 3'600'000;
constexpr std::size_t new_lines = 10'000;
const char* const inbox_files[] = {"claude-20261119.jsonl", "codex-20261119.jsonl",
                                   "gemini-20261119.jsonl"};

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The catalogue knows the skills the lines name, so their events carry keys.
std::shared_ptr<const measurement::CatalogueKeyIndex> catalogue_keys() {
    std::vector<catalog::Item> items;
    for (const char* slug : {"pdf", "docs-writer", "frontend-design"}) {
        catalog::Item item;
        item.id = slug;
        item.name = slug;
        item.type = "skill";
        item.source = std::string("https://zuvskills.example/k/") + slug;
        items.push_back(std::move(item));
    }
    return std::make_shared<const measurement::CatalogueKeyIndex>(
        measurement::build_catalogue_key_index(items, "zuvskills.example"));
}

// The folders before the pass: the inbox files, a busy outbox and measurement sharing,
// kept as bytes so that each measured pass starts from the same files.
struct IngestWorld {
    bench::BenchFolder folder;
    ReportsState state = init_reports_state(folder.home(), folder.data());
    SkillKeyContext context;
    std::string outbox_bytes;
    std::string measurement_bytes;

    explicit IngestWorld(bool sharing = true) {
        context.catalogue_keys = catalogue_keys();
        const std::vector<std::string> lines = bench::agent_report_lines(new_lines, 20'000);
        std::string files[3];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            files[i % 3] += lines[i] + "\n";
        }
        for (int f = 0; f < 3; ++f) {
            write_bytes(state.inboxRoot / "inbox" / inbox_files[f], files[f]);
        }
        std::vector<Entry> entries =
            bench::busy_outbox_entries(bench::agent_report_lines(10'000, 10'000), 20'000);
        measurement::MeasurementState on;
        on.enabled = sharing;
        if (!write_outbox(state, entries, static_cast<std::uint64_t>(ingest_now)) ||
            !measurement::save_measurement_state(state, on)) {
            std::abort();
        }
        outbox_bytes = file_bytes(state.privateDir / "outbox.jsonl");
        measurement_bytes = file_bytes(state.privateDir / "measurement.json");
    }
    // Back to the files before the pass; the report id key stays, as it does between passes.
    void reset() const {
        write_bytes(state.privateDir / "outbox.jsonl", outbox_bytes);
        write_bytes(state.privateDir / "measurement.json", measurement_bytes);
        std::filesystem::remove(state.privateDir / "inbox.json");
    }
};

// The same pass with measurement sharing off and then on: the difference is the events' part.
void BM_IngestTenThousandLines(benchmark::State& state) {
    IngestWorld world(state.range(0) == 1);
    std::uint64_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        auto stats = ingest_agent_reports(world.state, world.context, ingest_now);
        if (!stats) {
            state.SkipWithError(stats.error().c_str());
            return;
        }
        added = stats->added;
    }
    state.counters["added"] = static_cast<double>(added);
    state.counters["queued_events"] =
        static_cast<double>(measurement::load_measurement_state(world.state).queue.size());
    state.counters["outbox_MB"] =
        static_cast<double>(std::filesystem::file_size(world.state.privateDir / "outbox.jsonl")) /
        1e6;
}

void BM_QuietPass(benchmark::State& state) {
    IngestWorld world;
    world.reset();
    if (!ingest_agent_reports(world.state, world.context, ingest_now)) {
        state.SkipWithError("the first pass failed");
        return;
    }
    for (auto _ : state) {
        auto stats = ingest_agent_reports(world.state, world.context, ingest_now);
        if (!stats || stats->added != 0) {
            state.SkipWithError("the quiet pass found something");
            return;
        }
    }
}

BENCHMARK(BM_IngestTenThousandLines)
    ->ArgName("sharing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuietPass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
