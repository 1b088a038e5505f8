// Loading the catalogue archive at start-up: reading a 20,000-item document (about 10 MB, one
// line, the shipped archive's proportions) into a Catalog with its registry recipes derived,
// against nlohmann::json::parse of the same bytes. Prints the times, their ratio, and the
// process's peak resident memory while the catalogue is loaded, against the document's size.
// Targets: under 150 ms, and a peak under three times the document.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/startup_catalog.hpp"
#include "json/writer.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::bench::reset_peak;
using zuv::bench::status_bytes;
using zuv::catalog::Item;

// Generates a synthetic catalogue in memory and measures two readers on it, the program's own and
// nlohmann's. One Draw runs through the item builders in a fixed sequence, and make_document
// writes each item as JSON into a string that document() keeps for the life of the process. main
// builds that string first, then takes the memory reading, and only afterwards runs the timed
// benchmarks, because an earlier load could leave freed heap for the measured one to reuse.
constexpr std::string_view registry_host = "clawhub.ai";

// Deterministic draws: the same document on every run and every machine.
class Draw {
public:
    // Takes the remainder of the raw engine output, since the standard distributions may give
    // different results in different libraries. n must not be zero.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool chance(std::size_t in, std::size_t of) { return below(of) < in; }
    // A length from `low` to `high`, most of them near `typical`.
    std::size_t length(std::size_t low, std::size_t typical, std::size_t high) {
        // Two averaged draws make a hump midway between low and typical: length(6, 530, 3482)
        // takes a and b from 0 to 524, so n runs from 6 to 530 and centres on 268. low must not
        // exceed typical, or the unsigned subtraction wraps.
        const std::size_t a = below(typical - low + 1);
        const std::size_t b = below(typical - low + 1);
        std::size_t n = low + (a + b) / 2;
        // One call in fifty spreads evenly up to high instead, which gives the few very long
        // texts.
        if (chance(1, 50)) {
            n = low + below(high - low + 1);
        }
        return n;
    }

private:
    std::mt19937_64 engine_{3101};
};

// Four of the forty entries hold a quote, backslash, line break or tab, which JSON must escape,
// and the non-ASCII ones are multi-byte UTF-8, so both readers do more than copy plain letters.
const std::vector<std::string_view> words = {
    "agent",   "skill",    "workflow",   "data",        "review",      "deploy",    "cloud",
    "tests",   "security", "content",    "SEO",         "API",         "server",    "report",
    "summary", "browser",  "veri",       "analiz",      "güvenlik",    "içerik",    "şablon",
    "sunucu",  "araç",     "otomasyon",  "özet",        "ağ",          "数据",      "智能体",
    "код",     "данные",   "\"quoted\"", "back\\slash", "line\nbreak", "tab\there", "and",
    "the",     "for",      "with",       "your",        "files"};

// length is a lower bound in bytes: whole words are added until it is reached, so the text can run
// over, and zero gives an empty string.
std::string text_of(Draw& draw, std::size_t length) {
    std::string out;
    while (out.size() < length) {
        if (!out.empty()) {
            out += ' ';
        }
        out += words[draw.below(words.size())];
    }
    return out;
}

// At most `bytes` bytes of a text, cut before a character rather than inside it.
std::string cut(std::string text, std::size_t bytes) {
    if (text.size() > bytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Cutting "ağ" (61 C4 9F) to 2
        // finds 9F at index 2, steps back to C4 at index 1 and keeps "a"; half a character would
        // be invalid UTF-8, which nlohmann's parser rejects.
        while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            --bytes;
        }
        text.resize(bytes);
    }
    return text;
}

std::string slug_of(Draw& draw, std::size_t length) {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < length) {
        // The size test leaves room for characters after a hyphen, so a slug never ends with one
        // and has exactly length characters. For length 6 a hyphen can follow the first, second or
        // third character.
        if (!out.empty() && out.size() + 2 < length && draw.chance(1, 6)) {
            out += '-';
        }
        out += letters[draw.below(letters.size())];
    }
    return out;
}

std::string hex40(Draw& draw) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 40; ++i) {
        out += digits[draw.below(16)];
    }
    return out;
}

const std::vector<std::string_view> categories = {
    "ajan",      "veri",     "finans",   "kod",      "pazarlama", "icerik", "devops",
    "diger",     "guvenlik", "sosyal",   "video",    "hedef",     "is",     "gunluk",
    "modelleme", "site",     "iletisim", "eticaret", "egitim",    "saglik"};

void common(Item& item, Draw& draw) {
    item.category = categories[draw.below(categories.size())];
    const std::size_t licence = draw.below(20000);
    // The bounds are cumulative and must stay in rising order: 604 draws give MIT, the next 8
    // NOASSERTION, then 2 and 1 for the others, so 610 is NOASSERTION. From 615 up, about 97 in
    // 100, no licence is assigned.
    if (licence < 604) {
        item.license = "MIT";
    } else if (licence < 612) {
        item.license = "NOASSERTION";
    } else if (licence < 614) {
        item.license = "AGPL-3.0";
    } else if (licence < 615) {
        item.license = "Apache-2.0";
    }
}

void add_tags(Item& item, Draw& draw) {
    const std::size_t count = 1 + draw.below(5);
    for (std::size_t i = 0; i < count; ++i) {
        item.tags.push_back(draw.chance(1, 3) ? std::string("agent-skills")
                                              : slug_of(draw, 2 + draw.below(12)));
    }
}

// n picks the repository in rotation and the star count with it, so items of one repository agree
// on both. make_document goes on counting n in its second batch, so the featured items fall only
// in the first.
Item github_skill(Draw& draw, std::size_t n, bool recipe) {
    static const std::vector<std::string_view> repos = {
        "Anthropic-Labs/skills", "obra/superpowers", "openai/skills",   "vercel-labs/agent-skills",
        "trailofbits/skills",    "getsentry/skills", "wshobson/agents", "Composio/awesome-skills"};
    const std::string repo(repos[n % repos.size()]);
    const std::string folder = "skills/" + slug_of(draw, 6 + draw.below(20));
    Item item;
    item.id = zuv::catalog::github_skill_id(repo, folder + "/SKILL.md");
    item.name = slug_of(draw, draw.length(4, 18, 862));
    item.description = text_of(draw, draw.length(6, 530, 3482));
    item.type = "skill";
    item.author = draw.chance(933, 1090) ? repo.substr(0, repo.find('/')) : text_of(draw, 12);
    item.repo = repo;
    item.source = "https://github.com/" + repo;
    if (draw.chance(7156, 10000)) {
        add_tags(item, draw);
    }
    if (recipe) {
        item.install = nlohmann::json{
            {"kind", "skill"}, {"repo", repo}, {"revision", hex40(draw)}, {"directory", folder}};
    }
    item.featured = n < 3;
    common(item, draw);
    item.stars = 28706 + (n % repos.size()) * 53000;
    return item;
}

Item registry_skill(Draw& draw, std::size_t n) {
    std::string owner = slug_of(draw, 5 + draw.below(12));
    // Over 8,910 calls this gives ten owners a dot (n = 0, 891, up to 8019), and the slug below is
    // 70 characters long three times (n = 0, 2970, 5940).
    if (n % 891 == 0) {
        owner += ".dev";
    }
    const std::string slug = slug_of(draw, n % 2970 == 0 ? 70 : 5 + draw.below(25));
    Item item;
    item.id = zuv::catalog::clawhub_skill_id(owner, slug);
    item.name = text_of(draw, draw.length(4, 20, 120));
    item.description = text_of(draw, draw.length(6, 440, 3482));
    item.type = "skill";
    item.author = owner;
    item.source = "https://clawhub.ai/" + owner + "/skills/" + slug;
    if (draw.chance(7156, 10000)) {
        add_tags(item, draw);
    }
    common(item, draw);
    return item;
}

Item mcp_server(Draw& draw, bool github, bool recipe) {
    const std::string owner = slug_of(draw, 4 + draw.below(12));
    const std::string name = slug_of(draw, 4 + draw.below(20));
    const std::string space = "io.github." + owner;
    Item item;
    item.id = zuv::catalog::mcp_server_id(space + "/" + name);
    // text_of may overshoot the drawn length, so cut is what holds the name and the description to
    // 100 bytes.
    item.name = cut(text_of(draw, draw.length(3, 18, 100)), 100);
    item.description = cut(text_of(draw, draw.length(10, 80, 100)), 100);
    item.type = "mcp";
    item.author = space;
    if (github) {
        item.repo = owner + "/" + name;
        item.source = "https://github.com/" + item.repo;
        // make_document asks for 3,047 + 1,917 = 4,964 GitHub servers, so about 3,905 get a star
        // count, and about 2,322 of those are set to zero here.
        if (draw.chance(3905, 4964)) {
            item.stars = draw.chance(2322, 3905) ? 0 : draw.below(120814);
        }
    } else {
        item.source = "https://registry.modelcontextprotocol.io/v0/servers/" + space + "%2F" +
                      name + "/versions/1." + std::to_string(draw.below(20)) + ".0";
    }
    if (draw.chance(22, 10000)) {
        add_tags(item, draw);
    }
    if (recipe) {
        item.install = nlohmann::json{
            {"kind", "mcp"},
            {"config", {{"type", "http"}, {"url", "https://mcp." + owner + ".example/" + name}}}};
    }
    common(item, draw);
    return item;
}

// The document, written item by item so that no second copy of it is ever held.
std::string make_document() {
    // The builders share this one generator, so adding or moving a single draw changes everything
    // after it in the document.
    Draw draw;
    std::string out;
    // 11 << 20 is 11,534,336 bytes, room for the expected size, so that growth need not reallocate
    // and briefly hold two buffers.
    out.reserve(11 << 20);
    zuv::json::Writer writer(out);
    writer.begin_object();
    writer.key("generatedAt");
    writer.string("2026-11-08T15:58:35.116354Z");
    writer.key("source");
    writer.string("ZUV skills yerel katalog arşivi");
    writer.key("items");
    writer.begin_array();
    const auto emit = [&](const Item& item) { zuv::catalog::write_item(item, writer); };
    // The seven groups add up to 20,000: 1,052 + 3,047 + 4,163 items carry a recipe, the other
    // 11,738 are written without one.
    for (std::size_t i = 0; i < 1052; ++i)
        emit(github_skill(draw, i, true));
    for (std::size_t i = 0; i < 3047; ++i)
        emit(mcp_server(draw, true, true));
    for (std::size_t i = 0; i < 4163; ++i)
        emit(mcp_server(draw, false, true));
    for (std::size_t i = 0; i < 38; ++i)
        emit(github_skill(draw, 1052 + i, false));
    for (std::size_t i = 0; i < 8910; ++i)
        emit(registry_skill(draw, i));
    for (std::size_t i = 0; i < 1917; ++i)
        emit(mcp_server(draw, true, false));
    for (std::size_t i = 0; i < 873; ++i)
        emit(mcp_server(draw, false, false));
    writer.end_array();
    writer.end_object();
    return out;
}

const std::string& document() {
    // Built on the first call, which main makes before any measurement, so generation is not
    // timed.
    static const std::string doc = make_document();
    return doc;
}

std::size_t load_catalogue() {
    auto catalog = zuv::catalog::read_embedded_catalog(document(), registry_host);
    if (!catalog) {
        std::fprintf(stderr, "the generated document does not read: %s\n", catalog.error().c_str());
        std::exit(1);
    }
    // The catalogue is destroyed on return, so freeing it is part of the measured time, as freeing
    // the tree is in parse_nlohmann.
    return catalog->items.size();
}

std::size_t parse_nlohmann() {
    return nlohmann::json::parse(document())["items"].size();
}

void BM_LoadCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(load_catalogue());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_nlohmann());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

struct Residency {
    std::size_t before; // resident size before the load, the document included
    std::size_t peak;   // the highest resident size while loading
};

// The first load of the process, before any other parse has grown the heap.
Residency measure_first_load() {
    // Has to follow the building of the document, or the peak reached while generating it could
    // count as the load's.
    reset_peak();
    Residency r{};
    r.before = status_bytes("VmRSS:");
    auto catalog = zuv::catalog::read_embedded_catalog(document(), registry_host);
    // Read while the catalogue is still alive. The result is not checked here; main calls
    // load_catalogue next, which exits on a failed read.
    r.peak = status_bytes("VmHWM:");
    benchmark::DoNotOptimize(catalog);
    return r;
}

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string& doc = document();
    const Residency memory = measure_first_load();
    std::printf("document: %zu bytes, %zu items\n", doc.size(), load_catalogue());

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The keys are the registered function names, so renaming a benchmark means changing them here
    // too.
    const double ours = reporter.times["BM_LoadCatalogue"];
    const double theirs = reporter.times["BM_NlohmannParse"];
    std::printf("\ncatalogue load (parse, records, recipes): %.2f ms (target: under 150 ms)\n",
                ours);
    std::printf("nlohmann::json::parse of the same bytes:  %.2f ms\n", theirs);
    if (theirs > 0) {
        std::printf("time ratio (load / nlohmann): %.3f\n", ours / theirs);
    }
    // The document is already resident before the load, so it drops out: 15 MB before and a 45 MB
    // peak leave 30 MB, 3.00 times a 10 MB document, while the whole-process ratio printed last
    // would be 4.50.
    const std::size_t loaded = memory.peak - memory.before;
    std::printf("resident memory: %.1f MB before the load (the document and the program), "
                "peak %.1f MB while loading\n",
                megabytes(memory.before), megabytes(memory.peak));
    std::printf("memory the load adds at its peak: %.1f MB = %.2f times the document "
                "(target: under 3)\n",
                megabytes(loaded), static_cast<double>(loaded) / static_cast<double>(doc.size()));
    std::printf("whole process peak / document size: %.2f\n",
                static_cast<double>(memory.peak) / static_cast<double>(doc.size()));
    benchmark::Shutdown();
    return 0;
}
