// The local catalogue query as the Browse screen runs it on every keystroke, on a generated
// catalogue of 4,880 (the shipped catalogue's size), 20,000 and 100,000 items. Each case
// reports its median (p50) over repetitions; the folded catalogue is built once per size, as
// the program builds it once. The search shapes (a common word, a rare word, an absent word,
// three words, a word's first letters) run beside the same search in SQLite's full-text index
// (FTS5) over the same texts, which answers the total and the first page by its own rank in
// one statement; the program prints the ratios at the end (target: at most 1).

#include "catalog/query/catalog_query.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#if ZUV_BENCH_SQLITE
#include <sqlite3.h>
#endif

#include "catalog/catalog.hpp"
#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/local_query.hpp"
#include "catalog/query/relevance.hpp"
#include "catalog/query/search_index.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::catalog::Catalog;
using zuv::catalog::FoldedCatalog;
using zuv::catalog::Item;
using zuv::catalog::Query;

constexpr const char* words[] = {
    "data",   "pdf",      "tools",    "agent",    "review",   "deploy",    "test",    "cloud",
    "search", "design",   "report",   "sheet",    "server",   "git",       "docs",    "image",
    "audit",  "security", "python",   "rust",     "query",    "browser",   "mail",    "slack",
    "notes",  "chart",    "invoice",  "schedule", "monitor",  "translate", "convert", "summary",
    "kod",    "belge",    "güvenlik", "tarayıcı", "İstanbul", "çeviri",    "ΣΥΝΟΨΗ",  "workflow",
};
constexpr std::size_t word_count = sizeof words / sizeof words[0];

// The same catalogue for the same size on every run: about 1,000 publishers, names of two or
// three words, descriptions of 20 to 40 words (one in ten with non-ASCII words), tags, and a
// star count on two items of three.
std::shared_ptr<const Catalog> generated_catalog(std::size_t size) {
    std::mt19937_64 random(20'000);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto word = [&](bool ascii) {
        return std::string(words[pick(ascii ? word_count - 8 : word_count)]);
    };
    auto catalog = std::make_shared<Catalog>();
    catalog->source = "generated";
    catalog->generatedAt = "2026-01-01T00:00:00Z";
    catalog->items.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        Item item;
        const bool ascii = pick(10) != 0;
        const std::size_t publisher = pick(1000);
        item.author = "owner" + std::to_string(publisher);
        item.repo = pick(5) == 0 ? std::string() : item.author + "/repo" + std::to_string(pick(4));
        item.name = word(true) + "-" + word(ascii) + (pick(2) == 0 ? "-" + word(true) : "");
        item.type = pick(4) == 0 ? "mcp" : "skill";
        item.id = item.type + ":" + item.repo + ":" + item.name + "-" + std::to_string(i);
        const std::size_t length = 20 + pick(21);
        for (std::size_t w = 0; w < length; ++w) {
            item.description += (w == 0 ? "" : " ") + word(ascii);
        }
        item.description += ".";
        item.source = "https://github.com/" + item.repo;
        for (std::size_t t = 0; t < 3; ++t) {
            item.tags.push_back(word(true));
        }
        item.category = words[pick(8)];
        if (pick(3) != 0) {
            item.stars = random() % 50'000;
        }
        catalog->items.push_back(std::move(item));
    }
    return catalog;
}

const FoldedCatalog& folded_catalog(std::size_t size) {
    static std::map<std::size_t, std::unique_ptr<FoldedCatalog>> built;
    auto& slot = built[size];
    if (!slot) {
        slot = std::make_unique<FoldedCatalog>(generated_catalog(size));
    }
    return *slot;
}

Query query_with(const std::string& search, const std::string& sort) {
    Query query;
    query.search = search;
    query.sort = sort;
    query.pageSize = 24;
    return query;
}

void run_query(benchmark::State& state, const Query& query) {
    const FoldedCatalog& folded = folded_catalog(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto page = zuv::catalog::query_local_catalog(folded, query);
        benchmark::DoNotOptimize(page);
        state.counters["total"] = static_cast<double>(page.total);
    }
}

void BM_Recommended(benchmark::State& state) {
    run_query(state, query_with("", "recommended"));
}
void BM_OneCommonWord(benchmark::State& state) {
    run_query(state, query_with("data", "recommended"));
}
void BM_WordMatchingNothing(benchmark::State& state) {
    run_query(state, query_with("zzqx", "recommended"));
}
void BM_ThreeWords(benchmark::State& state) {
    run_query(state, query_with("data pdf tools", "recommended"));
}
// One publisher of a thousand: a word about one item in a thousand has.
void BM_RareWord(benchmark::State& state) {
    run_query(state, query_with("owner123", "recommended"));
}
// The first letters of a word, as typed before the word is whole.
void BM_WordStart(benchmark::State& state) {
    run_query(state, query_with("secu", "recommended"));
}
void BM_SortByStars(benchmark::State& state) {
    run_query(state, query_with("", "stars"));
}
void BM_SortByName(benchmark::State& state) {
    run_query(state, query_with("", "name"));
}

// Favourites-only, as the command answers it: the favourites catalogue is built for every
// query (no live catalogue here, so no cached live items are looked up).
void BM_FavoritesOnly(benchmark::State& state) {
    const FoldedCatalog& folded = folded_catalog(static_cast<std::size_t>(state.range(0)));
    zuv::catalog::FoldedCatalogCache cache;
    zuv::storage::Workspace workspace;
    workspace.catalog = folded.shared();
    const auto& items = folded.catalog().items;
    for (std::size_t i = 0; i < 10'000; ++i) {
        workspace.store.favorites.push_back(items[(i * 7919) % items.size()].id);
    }
    Query query = query_with("", "recommended");
    query.favoritesOnly = true;
    zuv::catalog::query_local_catalog(workspace, query, nullptr, cache); // folds once
    for (auto _ : state) {
        auto page = zuv::catalog::query_local_catalog(workspace, query, nullptr, cache);
        benchmark::DoNotOptimize(page);
        state.counters["total"] = static_cast<double>(page.total);
    }
}

// The one-time fold of the whole catalogue, its index included.
void BM_FoldCatalog(benchmark::State& state) {
    const auto catalog = generated_catalog(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        FoldedCatalog folded(catalog);
        benchmark::DoNotOptimize(folded);
    }
}

// The index's part of the fold, with the size of what it keeps.
void BM_BuildSearchIndex(benchmark::State& state) {
    const auto catalog = generated_catalog(static_cast<std::size_t>(state.range(0)));
    std::vector<zuv::catalog::FoldedItem> folded;
    folded.reserve(catalog->items.size());
    for (const Item& item : catalog->items) {
        folded.push_back(zuv::catalog::fold_item(item));
    }
    for (auto _ : state) {
        const zuv::catalog::SearchIndex index(folded);
        state.counters["terms"] = static_cast<double>(index.term_count());
        state.counters["postings"] = static_cast<double>(index.posting_count());
        state.counters["MB"] = static_cast<double>(index.memory_bytes()) / 1e6;
    }
}

#if ZUV_BENCH_SQLITE
// ---- the anchor: the same texts in an FTS5 table (name, "repo author", tags, description),
// queried for every search word as a prefix, all words required.
struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementClose {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, SqliteClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementClose>;

void check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
    return Statement(statement);
}

std::string joined_tags(const Item& item) {
    std::string tags;
    for (const std::string& tag : item.tags) {
        tags += (tags.empty() ? "" : " ") + tag;
    }
    return tags;
}

sqlite3* full_text_index(std::size_t size) {
    static std::map<std::size_t, Database> built;
    auto& slot = built[size];
    if (slot) {
        return slot.get();
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(":memory:", &db), db);
    slot.reset(db);
    check(
        sqlite3_exec(db,
                     "CREATE VIRTUAL TABLE items USING fts5(name, repo_author, tags, description);"
                     "BEGIN;",
                     nullptr, nullptr, nullptr),
        db);
    const Statement insert = prepare(
        db, "INSERT INTO items(rowid, name, repo_author, tags, description) VALUES (?,?,?,?,?)");
    const auto& items = folded_catalog(size).catalog().items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const std::string repo_author = item.repo + " " + item.author;
        const std::string tags = joined_tags(item);
        sqlite3_bind_int64(insert.get(), 1, static_cast<sqlite3_int64>(i + 1));
        sqlite3_bind_text(insert.get(), 2, item.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 3, repo_author.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 4, tags.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 5, item.description.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert.get()), db);
        sqlite3_reset(insert.get());
    }
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    return db;
}

// "w1"* "w2"* ...: every word as a prefix, all of them required.
std::string match_expression(const std::string& search) {
    std::string expression;
    std::size_t at = 0;
    while (at < search.size()) {
        const std::size_t end = std::min(search.find(' ', at), search.size());
        if (end > at) {
            expression += (expression.empty() ? "\"" : " \"") + search.substr(at, end - at) + "\"*";
        }
        at = end + 1;
    }
    return expression;
}

void run_full_text(benchmark::State& state, const std::string& search) {
    sqlite3* db = full_text_index(static_cast<std::size_t>(state.range(0)));
    const Statement query = prepare(db, "SELECT rowid, count(*) OVER () FROM items WHERE items "
                                        "MATCH ?1 ORDER BY rank LIMIT 24");
    const std::string expression = match_expression(search);
    for (auto _ : state) {
        sqlite3_bind_text(query.get(), 1, expression.c_str(), -1, SQLITE_STATIC);
        std::int64_t total = 0;
        std::int64_t rows = 0;
        while (sqlite3_step(query.get()) == SQLITE_ROW) {
            total = sqlite3_column_int64(query.get(), 1);
            rows += sqlite3_column_int64(query.get(), 0);
        }
        sqlite3_reset(query.get());
        benchmark::DoNotOptimize(rows);
        state.counters["total"] = static_cast<double>(total);
    }
}

#endif // ZUV_BENCH_SQLITE

struct SearchShape {
    const char* ours;
    const char* anchor;
    const char* search;
};
constexpr SearchShape search_shapes[] = {
    {"BM_OneCommonWord", "BM_Fts5OneCommonWord", "data"},
    {"BM_RareWord", "BM_Fts5RareWord", "owner123"},
    {"BM_WordMatchingNothing", "BM_Fts5WordMatchingNothing", "zzqx"},
    {"BM_ThreeWords", "BM_Fts5ThreeWords", "data pdf tools"},
    {"BM_WordStart", "BM_Fts5WordStart", "secu"},
};

// The three sizes, each repeated for its median.
void repeated_at_sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(4'880)
        ->Arg(20'000)
        ->Arg(100'000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

#define CATALOG_CASE(name) BENCHMARK(name)->Apply(repeated_at_sizes)

CATALOG_CASE(BM_Recommended);
CATALOG_CASE(BM_OneCommonWord);
CATALOG_CASE(BM_WordMatchingNothing);
CATALOG_CASE(BM_ThreeWords);
CATALOG_CASE(BM_RareWord);
CATALOG_CASE(BM_WordStart);
CATALOG_CASE(BM_SortByStars);
CATALOG_CASE(BM_SortByName);
CATALOG_CASE(BM_FavoritesOnly);
// What the program does once per catalogue: timed once.
#define ONE_TIME_CASE(name)                                                                        \
    BENCHMARK(name)                                                                                \
        ->Arg(4'880)                                                                               \
        ->Arg(20'000)                                                                              \
        ->Arg(100'000)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)

ONE_TIME_CASE(BM_FoldCatalog);
ONE_TIME_CASE(BM_BuildSearchIndex);

void register_anchors() {
#if ZUV_BENCH_SQLITE
    for (const SearchShape& shape : search_shapes) {
        benchmark::RegisterBenchmark(shape.anchor, [search = std::string(shape.search)](
                                                       benchmark::State& state) {
            run_full_text(state, search);
        })->Apply(repeated_at_sizes);
    }
#else
    std::printf("built without SQLite: the FTS5 anchor and the ratios are not measured\n");
#endif
}

// The median of a case at one size, as the reporter kept it.
double median_of(const zuv::bench::SummaryReporter& reporter, const std::string& name,
                 std::size_t size) {
    const auto found = reporter.medians.find(name + "/" + std::to_string(size) + "/repeats:5");
    return found == reporter.medians.end() ? 0 : found->second;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    register_anchors();
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-24s %8s %12s %12s %8s\n", "search", "items", "ours ms", "FTS5 ms", "ratio");
    for (const SearchShape& shape : search_shapes) {
        for (const std::size_t size : {4'880UZ, 20'000UZ, 100'000UZ}) {
            const double ours = median_of(reporter, shape.ours, size);
            const double anchor = median_of(reporter, shape.anchor, size);
            if (ours > 0 && anchor > 0) {
                std::printf("%-24s %8zu %12.4f %12.4f %8.2f\n", shape.search, size, ours, anchor,
                            ours / anchor);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
