// The layout-keeping edits of agent configuration files, proof included: putting an MCP server
// into a file and taking one out, each as the installer does it (open the text, edit, take the
// new text), per format on the golden files, on ~10 KB files of each format, and on generated
// `.claude.json` files of 100 KB, 1 MB and 10 MB.
//
// Targets: an edit of a 10 KB file under 1 ms; the 10 MB file within 120 times the 100 KB one
// (time grows at most linearly). The summary after the runs prints both.
//
// The allocator keeps freed memory for reuse at every size (by default glibc gives blocks of
// 128 KB and more back to the system at once, so only the large cases would pay for fresh pages
// in every iteration, which on a virtual machine can cost more than the edit itself). Run with
// --fresh-pages to keep glibc's default.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "installer/config_edit/json_config.hpp"
#include "installer/config_edit/toml_document.hpp"
#include "support/checkout_paths.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::agents::AgentFormat;

// The key claude_file writes into `mcpServers` and the take-out cases of the generated files
// remove again. Both sides use this one constant, because json_take_out counts a name it cannot
// remove as a failed edit.
const std::string app_server = "zuv-a1b2c3d4e5f60718";

// Reads the file as raw bytes, so its line endings reach the editor unchanged. A file that cannot
// be opened throws; main builds its inputs before it registers anything, so the program then ends
// without running a case.
std::string golden(const std::string& name) {
    const auto path = zuv::bench::source_folder() / "tests/installer/config_edit/golden" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing golden file " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A `.claude.json` of about `size` bytes: many projects, and the app's server in `mcpServers`.
std::string claude_file(std::size_t size) {
    std::string text = "{\n  \"numStartups\": 12,\n  \"theme\": \"dark\",\n  \"projects\": {\n";
    // The size is tested before each project is added, and the closing part follows the loop, so
    // the result ends up a little over `size`.
    for (int i = 0; text.size() < size; ++i) {
        text += "    \"/home/dev/src/project-" + std::to_string(i) +
                "\": {\n      \"allowedTools\": [\"Bash(npm test:*)\", \"Edit\"],\n"
                "      \"mcpServers\": {},\n      \"history\": [\"fix the flaky test\", "
                "\"write the changelog\"],\n      \"lastCost\": 0.125\n    },\n";
    }
    // Every generated project ends in a comma, so this last empty one is needed to close the list
    // as strict JSON. The top-level `mcpServers` comes after all the projects, each of which has a
    // nested, empty `mcpServers` of its own: the edit has to find its object by path, beyond
    // nearly the whole text.
    text += "    \"/last\": {}\n  },\n  \"mcpServers\": {\n    \"" + app_server +
            "\": {\n      \"type\": \"http\",\n      \"url\": \"https://x.example/mcp\"\n    }\n"
            "  }\n}\n";
    return text;
}

// OpenCode's file grown to about 10 KB with commented agent settings.
std::string opencode_10k() {
    std::string text = golden("opencode/opencode.jsonc");
    // Cuts off the root object's closing brace so that another member can follow; the last append
    // puts the brace back. The golden file has to contain a brace, since erase throws when rfind
    // finds none, and its last member has to end in a comma already, as none is added here.
    text.erase(text.rfind('}'));
    text += "  \"agent\": {\n";
    // The golden text counts towards the 10,000 bytes, so the agents only fill what is left.
    for (int i = 0; text.size() < 10'000; ++i) {
        // Comments, single quotes, bare keys and trailing commas are mixed on purpose: strict JSON
        // allows none of them, and the edit has to keep this layout.
        text += "    // the reviewer for area " + std::to_string(i) + "\n    'review-" +
                std::to_string(i) +
                "': { model: 'anthropic/claude-sonnet-4-5', temperature: 0.1, tools: { write: "
                "false, bash: false, }, },\n";
    }
    text += "  },\n}\n";
    return text;
}

// Codex's file grown to about 10 KB with profiles between comments.
std::string codex_10k() {
    std::string text = golden("codex/config.toml");
    for (int i = 0; text.size() < 10'000; ++i) {
        // The number keeps the table names distinct, as TOML forbids defining a table twice. The
        // multi-line string holds a line that looks like a table header, which an edit must read
        // as text and not as the start of a section.
        text += "\n# profile for team " + std::to_string(i) + "\n[profiles.team-" +
                std::to_string(i) +
                "]\nmodel = \"gpt-5-codex\" # default\napproval_policy = \"on-request\"\n"
                "notes = \"\"\"\n[not a table]\n\"\"\"\n";
    }
    return text;
}

// Each iteration opens the text anew, because the edit changes the document and a second put would
// start from a file that already has the entry. `map` is the path of the object that takes the
// server and must have one or two keys: front() needs the first, and no deeper level is created.
void json_put(benchmark::State& state, AgentFormat format, const std::string& text,
              const zuv::json::KeyPath& map) {
    // Built once outside the loop, so the time covers opening, editing and taking the text, not
    // making the entry.
    const auto entry = zuv::json::to_jsonc_value(
        {{"args", {"/c", "npx", "-y", "@acme/notes-server"}}, {"command", "cmd"}});
    for (auto _ : state) {
        auto doc = zuv::installer::open_json_config(format, text);
        // The order matters, since each level must exist before the next is used. For
        // {"mcpServers"} the first call finds or adds that object, the second is passed over as
        // the path has one key, and append_member then writes into it. The first failure ends the
        // chain.
        if (!doc || !doc->find_or_append_object({}, map.front()) ||
            (map.size() > 1 && !doc->find_or_append_object({map[0]}, map[1])) ||
            !doc->append_member(map, "zuv-ffffffffffffffff", entry)) {
            state.SkipWithError("the edit failed");
            return;
        }
        benchmark::DoNotOptimize(doc->text().data());
    }
    // Counts the input's bytes once per iteration, so the rates of small and large files can be
    // compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// `name` must be in `map` within `text`, or the case stops with an error. Opening the text anew in
// each iteration brings the member back for the next removal.
void json_take_out(benchmark::State& state, AgentFormat format, const std::string& text,
                   const zuv::json::KeyPath& map, const std::string& name) {
    for (auto _ : state) {
        auto doc = zuv::installer::open_json_config(format, text);
        if (!doc || !doc->remove_member(map, name)) {
            state.SkipWithError("the edit failed");
            return;
        }
        benchmark::DoNotOptimize(doc->text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void toml_put(benchmark::State& state, const std::string& text) {
    const toml::table entry{{"command", "npx"}, {"args", toml::array{"-y", "@acme/notes-server"}}};
    for (auto _ : state) {
        auto doc = zuv::installer::TomlDocument::open(text);
        if (!doc || !doc->put_server("zuv-ffffffffffffffff", entry)) {
            state.SkipWithError("the edit failed");
            return;
        }
        benchmark::DoNotOptimize(doc->text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Like json_take_out, this needs `name` to be present in `text` and starts each iteration from the
// unedited file.
void toml_take_out(benchmark::State& state, const std::string& text, const std::string& name) {
    for (auto _ : state) {
        auto doc = zuv::installer::TomlDocument::open(text);
        if (!doc || !doc->take_out_server(name)) {
            state.SkipWithError("the edit failed");
            return;
        }
        benchmark::DoNotOptimize(doc->text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// All texts are made once, before any timing. The registered cases keep references to these
// strings, so the object must outlive the benchmark run.
struct Inputs {
    std::string claude = golden("claude/claude-servers.json");
    std::string opencode = golden("opencode/opencode.jsonc");
    std::string codex = golden("codex/config.toml");
    std::string claude_10k = claude_file(10'000);
    // Inside the struct the member hides the function of the same name; the leading `::` reaches
    // the function.
    std::string opencode_10k = ::opencode_10k();
    std::string codex_10k = ::codex_10k();
    std::string claude_100k = claude_file(100'000);
    std::string claude_1m = claude_file(1'000'000);
    std::string claude_10m = claude_file(10'000'000);
};

// Only registers the cases; they run later, from main. Texts go in through std::cref, so the 10 MB
// file is not copied, while paths and server names are copied because they are locals or
// temporaries here. The labels are also the keys main's summary looks up, so renaming one here
// drops it from the summary unless main changes too.
void register_all(const Inputs& in) {
    using benchmark::RegisterBenchmark;
    // main compares the reported times with 1000 as microseconds, so this unit and that limit
    // belong together.
    const auto unit = benchmark::kMicrosecond;
    const zuv::json::KeyPath servers{"mcpServers"};
    const auto json_pair = [&](const std::string& label, AgentFormat format,
                               const std::string& text, const zuv::json::KeyPath& map,
                               const std::string& present) {
        RegisterBenchmark(("Put/" + label).c_str(), json_put, format, std::cref(text), map)
            ->Unit(unit);
        RegisterBenchmark(("TakeOut/" + label).c_str(), json_take_out, format, std::cref(text), map,
                          present)
            ->Unit(unit);
    };
    json_pair("claude-golden", AgentFormat::json, in.claude, servers, "zuv-2d8b6f0e3c4a1957");
    json_pair("opencode-golden", AgentFormat::opencode, in.opencode, {"mcp"}, "everything");
    RegisterBenchmark("Put/codex-golden", toml_put, std::cref(in.codex))->Unit(unit);
    RegisterBenchmark("TakeOut/codex-golden", toml_take_out, std::cref(in.codex), "github")
        ->Unit(unit);
    json_pair("claude-10KB", AgentFormat::json, in.claude_10k, servers, app_server);
    // "everything" must come from the golden file, which opencode_10k keeps as its beginning; the
    // generated agents add no server.
    json_pair("opencode-10KB", AgentFormat::opencode, in.opencode_10k, {"mcp"}, "everything");
    RegisterBenchmark("Put/codex-10KB", toml_put, std::cref(in.codex_10k))->Unit(unit);
    RegisterBenchmark("TakeOut/codex-10KB", toml_take_out, std::cref(in.codex_10k), "github")
        ->Unit(unit);
    json_pair("claude-100KB", AgentFormat::json, in.claude_100k, servers, app_server);
    json_pair("claude-1MB", AgentFormat::json, in.claude_1m, servers, app_server);
    json_pair("claude-10MB", AgentFormat::json, in.claude_10m, servers, app_server);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the benchmark flags it recognises from argv, so this program's own flag
    // is looked for afterwards and must be the first argument left.
    const bool fresh_pages = argc > 1 && std::string_view(argv[1]) == "--fresh-pages";
    if (!fresh_pages) {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    // Declared before the registration and alive until main returns, which keeps the references
    // held by the cases valid during the run.
    const Inputs inputs;
    std::printf("allocator: %s\n", fresh_pages ? "glibc's default (fresh pages for large blocks)"
                                               : "freed memory kept for reuse");
    std::printf("files: claude golden %zu B, opencode golden %zu B, codex golden %zu B; "
                "10 KB files %zu / %zu / %zu B; claude %zu / %zu / %zu B\n",
                inputs.claude.size(), inputs.opencode.size(), inputs.codex.size(),
                inputs.claude_10k.size(), inputs.opencode_10k.size(), inputs.codex_10k.size(),
                inputs.claude_100k.size(), inputs.claude_1m.size(), inputs.claude_10m.size());
    register_all(inputs);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Times are in microseconds (the unit every case reports in).
    std::printf("\nan edit of a 10 KB file, proof included (target under 1000 us):\n");
    for (const char* label : {"claude-10KB", "opencode-10KB", "codex-10KB"}) {
        for (const char* edit : {"Put/", "TakeOut/"}) {
            const std::string name = std::string(edit) + label;
            // A filter on the command line can leave cases out. The check also keeps operator[]
            // from inserting a time of zero, which would be printed as within target.
            if (reporter.times.contains(name)) {
                const double us = reporter.times[name];
                std::printf("  %-22s %9.1f us  %s\n", name.c_str(), us,
                            us < 1000 ? "within target" : "OVER TARGET");
            }
        }
    }
    std::printf("growth from 100 KB to 10 MB (target at most 120x):\n");
    for (const char* edit : {"Put/", "TakeOut/"}) {
        const std::string small = std::string(edit) + "claude-100KB";
        const std::string large = std::string(edit) + "claude-10MB";
        if (reporter.times.contains(small) && reporter.times.contains(large) &&
            reporter.times[small] > 0) {
            // The large file is about 100 times the small one, so linear growth gives about 100
            // and the limit leaves a fifth on top: 300 us for the small file allows up to 36,000
            // us for the large one. The test for a time above zero guards this division.
            const double ratio = reporter.times[large] / reporter.times[small];
            std::printf("  %-22s %9.1f us -> %10.1f us  %6.1fx  %s\n", edit, reporter.times[small],
                        reporter.times[large], ratio,
                        ratio <= 120 ? "within target" : "OVER TARGET");
        }
    }
    benchmark::Shutdown();
    return 0;
}
