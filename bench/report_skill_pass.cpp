// The report skill's pass in its steady state, as every overview runs it while collection is
// on: seven detected agents, every copy already current, so the pass only reads.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "agents/agent_registry.hpp"
#include "reports/skill/report_setup.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "reports/skill/report_skill_writer.hpp"
#include "storage/created/created_files.hpp"
#include "support/bench_folder.hpp"

namespace {

using namespace zuv;

void BM_SteadyPassOverSevenAgents(benchmark::State& state) {
    const bench::BenchFolder home;
    const bench::BenchFolder data;
    std::vector<agents::Agent> agents = agents::agent_registry(home.path());
    for (agents::Agent& agent : agents) {
        agent.detected = true;
    }
    storage::CreatedFiles created(data.path());
    const std::vector<std::string> off;
    // The first pass places the copies; the ones measured find them current.
    if (!reports::report_skill_writer(agents, home.path(), data.path(), created, true, off)
             .empty()) {
        state.SkipWithError("the first pass failed");
        return;
    }
    for (auto _ : state) {
        const auto failures =
            reports::report_skill_writer(agents, home.path(), data.path(), created, true, off);
        benchmark::DoNotOptimize(failures.size());
    }
}

// The statuses built after it, as the switches and the start-up answer them.
void BM_StatusesOverSevenAgents(benchmark::State& state) {
    const bench::BenchFolder home;
    std::vector<agents::Agent> agents = agents::agent_registry(home.path());
    for (agents::Agent& agent : agents) {
        agent.detected = true;
    }
    const std::vector<std::string> off;
    const std::string rendered = reports::render_report_skill(home.path());
    for (auto _ : state) {
        auto setup = reports::build_report_setup(agents, home.path(), true, off, rendered, {});
        benchmark::DoNotOptimize(setup.agents.size());
    }
}

BENCHMARK(BM_SteadyPassOverSevenAgents)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusesOverSevenAgents)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
