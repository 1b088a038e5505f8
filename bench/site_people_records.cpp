// Decoding the site's people and message replies from their bytes: a 4 MiB conversation page
// (`Thread`, 4 MiB of messages) and a 4 MiB profile reply (`RawProfile` with long lists of
// products, picks, communities and activity), every field through its lenient reader.
//
// Prints the speed in MB/s of reply bytes and the peak resident memory one decode adds while
// its record is alive. Targets: at least 100 MB/s each, and the peak below twice the body.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "json/record.hpp"
#include "site/messages/records/message_records.hpp"
#include "site/people/records/profile.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::bench::memory_added_by;
using zuv::bench::mib;

// The builders test this size before adding each record, so a body ends a little above 4 MiB,
// never below it. The figures in main therefore use the body's real size().
constexpr std::size_t body_size = 4 * 1024 * 1024;

// A conversation page of about 4 MiB: messages of varied length, ids as numbers and texts.
const std::string& thread_body() {
    // Built on the first call and kept; later calls return the same string, so the timed loops
    // never include the building.
    static const std::string body = [] {
        std::string out = R"({"with":{"id":"abc123","name":"Ada \u00d6z","handle":"ada",)"
                          R"("mate":"fox-2","staff":"1","avatar":"/m/a.png"},"state":"acik",)"
                          R"("more":true,"items":[)";
        for (std::size_t i = 0; out.size() < body_size; ++i) {
            if (i != 0) {
                out += ',';
            }
            const bool mine = i % 3 == 0;
            // Even ids are numbers and odd ones texts: i = 2 gives 2, i = 3 gives "3".
            out += R"({"id":)" + (i % 2 == 0 ? std::to_string(i) : '"' + std::to_string(i) + '"');
            // `mine` alternates between the boolean true (every third message) and the text "0".
            // The std::string is needed because two C strings cannot be joined with +.
            out += std::string(R"(,"mine":)") + (mine ? "true" : "\"0\"");
            // The padding runs from 0 to 96 characters, and each text holds escapes, so no message
            // can be taken over byte for byte.
            out += R"(,"text":"Merhaba, bu bir deneme mesaj\u0131 )" + std::string(i % 97, 'x') +
                   R"( \"quoted\" line\nnext",)";
            // 10 + i % 50 stays within 10 to 59, so the minutes are always valid and two digits
            // wide.
            out += R"("at":"2024-05-01T10:)" + std::to_string(10 + i % 50) + R"(:00Z"})";
        }
        out += "]}";
        return out;
    }();
    return body;
}

// A profile reply of about 4 MiB: its lists long, every kind of field present.
const std::string& profile_body() {
    static const std::string body = [] {
        std::string out =
            R"({"id":"abc123","name":"Ada","handle":"ada","since":"2023-01-02T03:04:05.678Z",)"
            R"("motto":"m","bio":"b","links":["https://a.example","http://b"],)"
            R"("agents":"[\"codex\",\"claude\"]","open":true,"connections":"12",)"
            R"("rel":{"state":"on","mine":null},"can":[true,1],"products":[)";
        // The three lists of 4,000 entries come to less than 1.5 MB together, which leaves the
        // rest of the body to the topics. Raising these counts shrinks the topics, down to none
        // once the size is reached.
        for (std::size_t i = 0; i < 4000; ++i) {
            out += (i ? "," : "");
            out += R"({"id":)" + std::to_string(i) +
                   R"(,"title":"Product title","summary":"A one-line summary of the product",)"
                   R"("price":" 120 ","category":"tools","agents":["codex",7,"claude"]})";
        }
        out += R"(],"picks":[)";
        for (std::size_t i = 0; i < 4000; ++i) {
            out += (i ? "," : "");
            out += R"({"slug":"kit-)" + std::to_string(i) +
                   R"(","type":"skill","title":"Deploy kit","description":"Ships it.",)"
                   R"("stars":"42","price":1.5,"agents":["codex"]})";
        }
        out += R"(],"communities":[)";
        for (std::size_t i = 0; i < 4000; ++i) {
            out += (i ? "," : "");
            // A community is an array without keys, so the order of its values is part of its
            // shape.
            out +=
                R"(["c)" + std::to_string(i) + R"(","slug","Community name","/m/c.png","sahip"])";
        }
        out += R"(],"activity":{"posts":[],"comments":[],"topics":[)";
        // Unlike the lists before it, this one has no fixed count: it grows until the whole body
        // reaches body_size.
        for (std::size_t i = 0; out.size() < body_size; ++i) {
            out += (i ? "," : "");
            out += R"({"id":"t)" + std::to_string(i) +
                   R"(","title":"A topic title","replies":" 7 ","at":"2024-05-01T10:00:00+03:00",)"
                   R"("community":"slug"})";
        }
        out += "]}}";
        return out;
    }();
    return body;
}

// Shared by the timed loops and the memory measurement, so both run the same decode. A body that
// fails to decode ends the program, as the time of a failed read would mean nothing.
template <class T>
T decoded(const std::string& body) {
    auto record = zuv::json::read<T>(body, zuv::json::strict());
    if (!record) {
        std::fprintf(stderr, "the bench body does not decode: %s\n",
                     record.error().message.c_str());
        std::abort();
    }
    // Without the move the whole record would be copied out of the result, adding to both the time
    // and the peak memory.
    return std::move(*record);
}

void BM_ReadThread4MiB(benchmark::State& state) {
    const std::string& body = thread_body();
    for (auto _ : state) {
        // The record dies at the end of each round, so the measured time includes freeing it.
        auto thread = decoded<zuv::site::messages::Thread>(body);
        benchmark::DoNotOptimize(thread);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadThread4MiB)->Unit(benchmark::kMillisecond);

void BM_ReadRawProfile4MiB(benchmark::State& state) {
    const std::string& body = profile_body();
    for (auto _ : state) {
        auto profile = decoded<zuv::site::people::RawProfile>(body);
        benchmark::DoNotOptimize(profile);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadRawProfile4MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Both bodies are built before any measurement, so their own memory is not counted as the
    // decode's.
    const std::string& thread = thread_body();
    const std::string& profile = profile_body();
    // Measured before the benchmarks run, since memory their loops leave with the allocator could
    // be reused and hide part of what a decode needs.
    const std::size_t thread_added =
        memory_added_by([&] { return decoded<zuv::site::messages::Thread>(thread); });
    const std::size_t profile_added =
        memory_added_by([&] { return decoded<zuv::site::people::RawProfile>(profile); });

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    // Each name must equal its benchmark function's name, as it is the key into reporter.times;
    // with another name the speed line would silently be left out.
    const struct {
        const char* name;
        const std::string* body;
        std::size_t added;
    } rows[] = {{"BM_ReadThread4MiB", &thread, thread_added},
                {"BM_ReadRawProfile4MiB", &profile, profile_added}};
    for (const auto& row : rows) {
        const auto found = reporter.times.find(row.name);
        // A benchmark left out by a command-line filter has no time; its speed line is skipped,
        // while the memory line below is still printed.
        if (found != reporter.times.end() && found->second > 0) {
            // The time is taken as milliseconds: a body of 4.2 MB read in 42 ms gives 4.2 / 0.042
            // = 100 MB/s, just on the target.
            const double mb_per_s =
                static_cast<double>(row.body->size()) / 1e6 / (found->second / 1e3);
            std::printf("%s: %.2f ms, %.0f MB/s of reply bytes (target: at least 100 MB/s) %s\n",
                        row.name, found->second, mb_per_s, mb_per_s >= 100 ? "met" : "MISSED");
        }
        // The comparison is strict: for a 4 MiB body, adding exactly 8 MiB counts as missed.
        const std::size_t bound = 2 * row.body->size();
        std::printf("%s: body %.2f MiB; peak memory a decode adds %.2f MiB (target: below "
                    "%.2f MiB = twice the body) %s\n",
                    row.name, mib(row.body->size()), mib(row.added), mib(bound),
                    row.added < bound ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    // A missed target is only printed; the exit code stays 0.
    return 0;
}
