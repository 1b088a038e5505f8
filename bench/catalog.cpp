// The catalogue's hot paths in one program, for comparing commits (bench/compare.sh):
//   - the start-up read of the shipped catalogue document (records, registry recipes, picks);
//   - local queries over the shipped catalogue and over a 20,000-item catalogue;
//   - `overview` on a warm workspace (slot filled, state.json with installs, history and
//     favourites) at 20,000 items, and the one-time catalogue part of its answer.
// The 20,000-item catalogue repeats the shipped catalogue's items under new ids, so its facets
// have the shipped proportions. Target for the warm overview: under 2 ms.

#include "catalog/catalog.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "catalog/embedded_documents.hpp"
#include "catalog/overview/catalog_summary.hpp"
#include "catalog/overview/overview_command.hpp"
#include "catalog/overview/pending_change_check.hpp"
#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/local_query.hpp"
#include "catalog/query/relevance.hpp"
#include "catalog/startup_catalog.hpp"
#include "installer/journal/recovery.hpp"
#include "json/record.hpp"
#include "storage/workspace.hpp"
#include "support/bench_folder.hpp"

namespace {

using zuv::catalog::Catalog;
using zuv::catalog::FoldedCatalog;

constexpr std::string_view registry_host = "clawhub.ai";
constexpr std::size_t large_size = 20'000;

Catalog startup_read() {
    auto catalog = zuv::catalog::read_embedded_catalog(zuv::catalog::embedded_catalog_document(),
                                                       registry_host);
    if (!catalog) {
        std::fprintf(stderr, "the shipped catalogue does not read: %s\n", catalog.error().c_str());
        std::exit(1);
    }
    std::ostringstream warnings;
    zuv::catalog::add_builtin_picks(*catalog, zuv::catalog::embedded_picks_document(), warnings);
    return std::move(*catalog);
}

// The shipped catalogue (arg 0) or the shipped items repeated up to `size` under new ids.
std::shared_ptr<const Catalog> catalog_of(std::size_t size) {
    static const auto shipped = std::make_shared<const Catalog>(startup_read());
    static std::shared_ptr<const Catalog> large;
    if (size == 0) {
        return shipped;
    }
    if (!large) {
        auto grown = std::make_shared<Catalog>(*shipped);
        for (std::size_t i = 0; grown->items.size() < size; ++i) {
            auto item = shipped->items[i % shipped->items.size()];
            item.id += "#" + std::to_string(i / shipped->items.size() + 1);
            grown->items.push_back(std::move(item));
        }
        large = std::move(grown);
    }
    return large;
}

const FoldedCatalog& folded_of(std::size_t size) {
    static std::unique_ptr<FoldedCatalog> shipped;
    static std::unique_ptr<FoldedCatalog> large;
    auto& slot = size == 0 ? shipped : large;
    if (!slot) {
        slot = std::make_unique<FoldedCatalog>(catalog_of(size));
    }
    return *slot;
}

void BM_StartupRead(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(startup_read());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(
        state.iterations() * zuv::catalog::embedded_catalog_document().size()));
}
BENCHMARK(BM_StartupRead)->Unit(benchmark::kMillisecond);

void run_query(benchmark::State& state, const std::string& search, const std::string& sort) {
    const FoldedCatalog& folded = folded_of(static_cast<std::size_t>(state.range(0)));
    zuv::catalog::Query query;
    query.search = search;
    query.sort = sort;
    query.pageSize = 24;
    for (auto _ : state) {
        auto page = zuv::catalog::query_local_catalog(folded, query);
        benchmark::DoNotOptimize(page);
        state.counters["total"] = static_cast<double>(page.total);
    }
}

void BM_QueryRecommended(benchmark::State& state) {
    run_query(state, "", "recommended");
}
void BM_QueryOneWord(benchmark::State& state) {
    run_query(state, "data", "recommended");
}
void BM_QueryThreeWords(benchmark::State& state) {
    run_query(state, "data pdf tools", "recommended");
}
void BM_QueryByStars(benchmark::State& state) {
    run_query(state, "", "stars");
}

// Arg 0: the shipped catalogue; 20000: the large one.
BENCHMARK(BM_QueryRecommended)->Arg(0)->Arg(large_size)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOneWord)->Arg(0)->Arg(large_size)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryThreeWords)->Arg(0)->Arg(large_size)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryByStars)->Arg(0)->Arg(large_size)->Unit(benchmark::kMillisecond);

// A home and a data folder removed at the end.
class Folders : public zuv::bench::BenchFolder {
public:
    Folders() {
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(data() / "backups");
    }
};

// A state.json of a user some weeks in: 20 installs, 250 history entries, 100 favourites.
void write_state(const std::filesystem::path& data, const Catalog& catalog) {
    nlohmann::json installed = nlohmann::json::array();
    nlohmann::json history = nlohmann::json::array();
    nlohmann::json favorites = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        installed.push_back({{"id", "00000000-0000-4000-8000-0000000000" + std::to_string(10 + i)},
                             {"itemId", catalog.items[static_cast<std::size_t>(i)].id},
                             {"agentId", "claude"},
                             {"name", catalog.items[static_cast<std::size_t>(i)].name},
                             {"type", "skill"},
                             {"at", "2026-11-08T15:58:35Z"},
                             {"path", "/home/user/.claude/skills/skill-" + std::to_string(i)},
                             {"hash", std::string(64, 'a')},
                             {"revision", std::string(40, 'b')},
                             {"key", nullptr},
                             {"config", nullptr}});
    }
    for (int i = 0; i < 250; ++i) {
        history.push_back({{"id", "activity-" + std::to_string(i)},
                           {"name", "skill-" + std::to_string(i % 20)},
                           {"agentId", "claude"},
                           {"action", "install"},
                           {"at", "2026-11-08T15:58:35Z"}});
    }
    for (std::size_t i = 0; i < 100; ++i) {
        favorites.push_back(catalog.items[i * 37].id);
    }
    std::ofstream(data / "state.json") << nlohmann::json{
        {"installed", installed},
        {"history", history},
        {"favorites", favorites},
        {"preferences", {{"theme", "dark"}}}}.dump(2);
    for (int i = 0; i < 5; ++i) {
        std::ofstream(data / "backups" / ("config-" + std::to_string(i) + ".bak")) << "x";
    }
}

// The command's body as the pool runs it, after a first call has filled the slot and made the
// catalogue part; the answer is also written out as the page receives it.
void BM_OverviewWarm(benchmark::State& state) {
    const Folders folders;
    const auto catalog = catalog_of(large_size);
    write_state(folders.data(), *catalog);
    zuv::storage::WorkspaceSlot slot;
    const zuv::catalog::OverviewSources sources{folders.home(), folders.data(), catalog, slot};
    zuv::catalog::OverviewCatalogPart catalog_part;
    const zuv::catalog::PendingChangeRecovery recovery = zuv::installer::recover_pending_change;
    if (auto first = zuv::catalog::overview(sources, catalog_part, recovery); !first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto answer = zuv::catalog::overview(sources, catalog_part, recovery);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        bytes = zuv::json::dump(*answer).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OverviewWarm)->Unit(benchmark::kMillisecond);

// What the first overview adds once: counts, featured items and facets of 20,000 items.
void BM_OverviewCatalogPart(benchmark::State& state) {
    const auto catalog = catalog_of(large_size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zuv::catalog::summarize_catalog(*catalog));
    }
}
BENCHMARK(BM_OverviewCatalogPart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
