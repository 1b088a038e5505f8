// Start-up of the program against the bare GTK 3 + WebKitGTK 4.1 program (bare_program.cpp):
// both are started in alternation (each round swaps which goes first), with warm data folders
// and on the one X display of the caller, and timed from just before exec (the test builds'
// start-up marks) to
//   - the first web frame on the screen,
//   - the first command that reaches C++, and
//   - the Browse screen's first rendered result (the bare program: its page's one element
//     drawn).
// From the page's own frame loop (the test build's watch, shell/gtk/startup_watch.cpp) it takes
// the splash's longest still between its first frame and its end, and the longest main-thread
// task in that time; and 5 s after the splash is gone (the bare program: after its element is
// drawn) the resident memory of every process of each program.
// The program runs signed in against the fake site on 127.0.0.1 (every peer of it there), whose
// catalogue answers a full page. Prints the medians, their ratios and where the program's time
// goes. Each round also starts both once more with an empty cache folder (XDG_CACHE_HOME), as
// the first start after installing does: the software GL driver keeps the shaders it compiled
// there, and the engine its caches. Those first starts are reported on their own; every other
// start follows one that filled the cache folder. Run under one Xvfb, with a test build
// (ZUV_TEST_HOOKS), on the cores to measure on:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0,1
//   build-test/bench/startup/zuv-bench-startup [ROUNDS [FIRST_START_ROUNDS]]
//
// (FIRST_START_ROUNDS: how many of the rounds add the first starts, all by default; 0 for none.)
// (ZUV_BENCH_PROGRAM=PATH times that copy of the program instead of the build's own;
// ZUV_BENCH_SMAPS=FOLDER keeps the smaps of every process measured there;
// ZUV_BENCH_MARKS=FOLDER keeps the marks file of every timed run there.)
//
// Targets: the splash's longest still under 100 ms; exec -> first command at most 1.25 x the
// bare program; exec -> first web frame at most 1.15 x; idle resident memory of all processes
// at most 1.30 x; Browse's first result before the splash's earliest end in every round.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_folders.hpp"
#include "signed_in_folder.hpp"
#include "support/checkout_paths.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Marks = std::map<std::string, long long>; // name -> nanoseconds since exec

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Marks read_marks(const fs::path& file, long long start) {
    Marks marks;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) {
            // A figure of the page's own ("measure ..."), not a moment: kept as it is.
            const bool figure = line.starts_with("measure ");
            marks.emplace(line.substr(0, tab),
                          std::stoll(line.substr(tab + 1)) - (figure ? 0 : start));
        }
    }
    return marks;
}

// The memory of one process (or of the processes of one name), in kilobytes.
struct Memory {
    long long resident = 0;
    long long anonymous = 0;
    long long proportional = 0;
};
using MemoryByProcess = std::map<std::string, Memory>; // process name -> its memory

struct Subject {
    std::string name;
    std::vector<std::string> argv;
    fs::path root;                        // HOME and the XDG folders, kept across rounds: warm
    std::vector<std::string> final_marks; // the run ends when all are written
    std::vector<std::string> extra_env = {};
    std::vector<Marks> runs = {};
    std::vector<MemoryByProcess> memory = {};
    std::vector<Marks> first_starts = {}; // the runs that began with an empty cache folder
};

// Empties the subject's cache folder, as a first start after installing finds it: no shaders
// compiled by the GL driver, none of the engine's caches.
void empty_cache_folder(const Subject& subject) {
    fs::remove_all(subject.root / "cache");
    fs::create_directories(subject.root / "cache");
}

std::string read_text(const fs::path& path) {
    std::string text;
    if (std::FILE* in = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(in);
    }
    return text;
}

// The kilobytes of one field ("Rss:") of a smaps_rollup text.
long long field_kb(const std::string& text, const std::string& field) {
    const auto at = text.find("\n" + field);
    if (at == std::string::npos) {
        return 0;
    }
    return std::atoll(text.c_str() + at + 1 + field.size());
}

// The memory of every process of the group, by process name.
MemoryByProcess memory_of_group(pid_t group) {
    MemoryByProcess memory;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string stat = read_text(entry.path() / "stat");
        const auto name_end = stat.rfind(')');
        if (name_end == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(name_end + 2));
        std::string state;
        long long parent = 0;
        long long process_group = 0;
        rest >> state >> parent >> process_group;
        if (process_group != group) {
            continue;
        }
        const std::string name = stat.substr(stat.find('(') + 1, name_end - stat.find('(') - 1);
        const std::string rollup = "\n" + read_text(entry.path() / "smaps_rollup");
        // ZUV_BENCH_SMAPS=FOLDER keeps each process's smaps there, to see what holds the memory.
        if (const char* keep = std::getenv("ZUV_BENCH_SMAPS"); keep != nullptr && *keep != '\0') {
            std::ofstream(fs::path(keep) / (name + "-" + pid + ".smaps"))
                << read_text(entry.path() / "smaps");
        }
        Memory& sum = memory[name];
        sum.resident += field_kb(rollup, "Rss:");
        sum.anonymous += field_kb(rollup, "Anonymous:");
        sum.proportional += field_kb(rollup, "Pss:");
    }
    return memory;
}

struct Run {
    Marks marks;
    MemoryByProcess memory;
};

std::vector<std::string> environment_for(const Subject& subject, const fs::path& marks) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("HOME=") && !text.starts_with("XDG_") &&
            !text.starts_with("ZUV_STARTUP_MARKS=")) {
            env.push_back(text);
        }
    }
    env.push_back("HOME=" + (subject.root / "home").string());
    env.push_back("XDG_DATA_HOME=" + (subject.root / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (subject.root / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (subject.root / "cache").string());
    env.push_back("NO_AT_BRIDGE=1");
    env.push_back("ZUV_STARTUP_MARKS=" + marks.string());
    env.insert(env.end(), subject.extra_env.begin(), subject.extra_env.end());
    return env;
}

// ZUV_BENCH_MARKS=FOLDER keeps the marks of each timed run there ("program-3.txt": the program's
// third), as milliseconds since exec, to see the figures the summary does not print and how the
// runs spread.
void keep_marks(const Subject& subject, const Marks& marks) {
    const char* keep = std::getenv("ZUV_BENCH_MARKS");
    if (keep == nullptr || *keep == '\0') {
        return;
    }
    std::ofstream out(fs::path(keep) /
                      (subject.name + "-" + std::to_string(subject.runs.size()) + ".txt"));
    for (const auto& [name, value] : marks) {
        out << name << '\t' << static_cast<double>(value) / 1e6 << '\n';
    }
}

// Starts the subject in a process group of its own, waits for its final marks, and 5 s later
// reads the memory of the group's processes and ends the group. Nothing when the marks did not
// come within a minute.
std::optional<Run> run_once(const Subject& subject) {
    const fs::path marks = subject.root / "marks.txt";
    fs::remove(marks);
    std::vector<std::string> env = environment_for(subject, marks);
    std::vector<char*> env_ptrs;
    for (auto& text : env) {
        env_ptrs.push_back(text.data());
    }
    env_ptrs.push_back(nullptr);
    std::vector<std::string> args = subject.argv;
    std::vector<char*> arg_ptrs;
    for (auto& text : args) {
        arg_ptrs.push_back(text.data());
    }
    arg_ptrs.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (subject.root / "output.txt").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);

    const long long start = now_ns();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, arg_ptrs[0], &files, &attr, arg_ptrs.data(), env_ptrs.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", arg_ptrs[0], std::strerror(spawned));
        return std::nullopt;
    }
    const pid_t group = pid;
    bool reaped = false;
    std::optional<Run> result;
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    const auto all_seen = [&](const Marks& seen) {
        return std::all_of(subject.final_marks.begin(), subject.final_marks.end(),
                           [&](const std::string& name) { return seen.contains(name); });
    };
    while (std::chrono::steady_clock::now() < give_up) {
        if (all_seen(read_marks(marks, start))) {
            std::this_thread::sleep_for(5s);
            result = Run{read_marks(marks, start), memory_of_group(group)};
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its final marks (see %s)\n", subject.name.c_str(),
                         log.c_str());
            reaped = true;
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (!result && !reaped) {
        std::fprintf(stderr, "%s gave not all of its final marks within a minute (see %s)\n",
                     subject.name.c_str(), log.c_str());
    }
    kill(-group, SIGKILL);
    if (!reaped) {
        waitpid(pid, nullptr, 0);
    }
    // The web processes belong to the group too: wait until all of it has gone.
    const auto gone_by = std::chrono::steady_clock::now() + 10s;
    while (kill(-group, 0) == 0 && std::chrono::steady_clock::now() < gone_by) {
        std::this_thread::sleep_for(5ms);
    }
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The median of the time from mark `from` ("" for exec) to mark `to`, in milliseconds.
double median_between(const Subject& subject, const std::string& from, const std::string& to) {
    std::vector<double> values;
    for (const Marks& marks : subject.runs) {
        const auto end = marks.find(to);
        const auto begin = from.empty() ? marks.end() : marks.find(from);
        if (end == marks.end() || (!from.empty() && begin == marks.end())) {
            continue;
        }
        const long long origin = from.empty() ? 0 : begin->second;
        values.push_back(static_cast<double>(end->second - origin) / 1e6);
    }
    return median(values);
}

// Every mark of the subject's runs with its median since exec, earliest first.
std::vector<std::pair<double, std::string>> timeline(const Subject& subject) {
    std::set<std::string> names;
    for (const Marks& marks : subject.runs) {
        for (const auto& entry : marks) {
            if (!entry.first.starts_with("measure ")) {
                names.insert(entry.first);
            }
        }
    }
    std::vector<std::pair<double, std::string>> ordered;
    for (const std::string& name : names) {
        ordered.emplace_back(median_between(subject, "", name), name);
    }
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

// A listing page of the site's catalogue: 24 rows, more to come.
std::string listing_page() {
    std::vector<nlohmann::json> rows;
    for (int n = 1; n <= 24; ++n) {
        const std::string number = std::to_string(n);
        rows.push_back(zuv::testing::row(
            "tool-" + number, "Tool " + number,
            {{"description", "Live tool number " + number}, {"repo", "acme/live-tools"}}));
    }
    return zuv::testing::listing_body(1, true, rows, 480);
}

bool print_ratio(const char* what, double program, double bare, double target,
                 const char* unit = "ms") {
    const double ratio = bare > 0 ? program / bare : 0;
    const bool met = ratio > 0 && ratio <= target;
    std::printf("%s, median: program %.0f %s, bare %.0f %s\n", what, program, unit, bare, unit);
    std::printf("  ratio %.2f (target <= %.2f): %s\n", ratio, target, met ? "met" : "MISSED");
    return met;
}

// The median of one figure of the page ("measure NAME"), in milliseconds (a count as it is).
double median_figure(const Subject& subject, const std::string& name, double scale = 1e6) {
    std::vector<double> values;
    for (const Marks& marks : subject.runs) {
        if (const auto found = marks.find("measure " + name); found != marks.end()) {
            values.push_back(static_cast<double>(found->second) / scale);
        }
    }
    return median(values);
}

double largest_figure(const Subject& subject, const std::string& name) {
    double largest = 0;
    for (const Marks& marks : subject.runs) {
        if (const auto found = marks.find("measure " + name); found != marks.end()) {
            largest = std::max(largest, static_cast<double>(found->second) / 1e6);
        }
    }
    return largest;
}

// The median memory of each process name, and of all of them together, in megabytes.
struct MemoryFigures {
    std::map<std::string, Memory> by_process;
    double resident_total = 0;
};

MemoryFigures median_memory(const Subject& subject) {
    MemoryFigures figures;
    std::set<std::string> names;
    for (const MemoryByProcess& run : subject.memory) {
        for (const auto& entry : run) {
            names.insert(entry.first);
        }
    }
    const auto median_of = [&](auto pick) {
        std::vector<double> values;
        for (const MemoryByProcess& run : subject.memory) {
            values.push_back(pick(run));
        }
        return static_cast<long long>(median(values));
    };
    for (const std::string& name : names) {
        const auto field = [&](long long Memory::*member) {
            return median_of([&](const MemoryByProcess& run) {
                const auto found = run.find(name);
                return found == run.end() ? 0.0 : static_cast<double>(found->second.*member);
            });
        };
        figures.by_process[name] = {field(&Memory::resident), field(&Memory::anonymous),
                                    field(&Memory::proportional)};
    }
    figures.resident_total = static_cast<double>(median_of([](const MemoryByProcess& run) {
                                 double total = 0;
                                 for (const auto& entry : run) {
                                     total += static_cast<double>(entry.second.resident);
                                 }
                                 return total;
                             })) /
                             1024;
    return figures;
}

void print_memory(const char* who, const MemoryFigures& figures) {
    std::printf("%s, idle (medians, MB): all processes %.0f resident\n", who,
                figures.resident_total);
    for (const auto& [name, memory] : figures.by_process) {
        std::printf("  %-18s resident %5.0f  anonymous %5.0f  proportional %5.0f\n", name.c_str(),
                    static_cast<double>(memory.resident) / 1024,
                    static_cast<double>(memory.anonymous) / 1024,
                    static_cast<double>(memory.proportional) / 1024);
    }
}

// The splash's earliest end: its hold, 2,640 ms after its first frame.
constexpr long long splash_hold_ns = 2'640'000'000;

// The starts with an empty cache folder, beside the same figures of the later starts.
void print_first_starts(const Subject& program, const Subject& bare) {
    if (program.first_starts.empty() && bare.first_starts.empty()) {
        return;
    }
    // The figures' functions read a subject's runs: these copies hold the first starts.
    Subject program_first = program;
    program_first.runs = program.first_starts;
    Subject bare_first = bare;
    bare_first.runs = bare.first_starts;
    std::printf("first starts, with an empty cache folder (%zu program, %zu bare), against the "
                "later starts (medians, ms):\n",
                program_first.runs.size(), bare_first.runs.size());
    std::printf("  %-44s %8s %8s\n", "", "first", "later");
    const auto row = [](const char* what, double first, double later) {
        std::printf("  %-44s %8.0f %8.0f\n", what, first, later);
    };
    row("program: exec -> first web frame", median_between(program_first, "", "first web frame"),
        median_between(program, "", "first web frame"));
    row("bare: exec -> first web frame", median_between(bare_first, "", "first web frame"),
        median_between(bare, "", "first web frame"));
    row("program: exec -> first command", median_between(program_first, "", "first command"),
        median_between(program, "", "first command"));
    row("bare: exec -> first command", median_between(bare_first, "", "first command"),
        median_between(bare, "", "first command"));
    row("program: exec -> splash gone", median_between(program_first, "", "splash gone"),
        median_between(program, "", "splash gone"));
    row("splash's longest still", median_figure(program_first, "splash longest still"),
        median_figure(program, "splash longest still"));
    row("  largest", largest_figure(program_first, "splash longest still"),
        largest_figure(program, "splash longest still"));
    row("  began after the splash's first frame",
        median_figure(program_first, "splash longest still from"),
        median_figure(program, "splash longest still from"));
    row("splash's longest main-thread task", median_figure(program_first, "splash longest task"),
        median_figure(program, "splash longest task"));
    row("splash's frames (a count)", median_figure(program_first, "splash frames", 1),
        median_figure(program, "splash frames", 1));
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    if (argc > 1) {
        rounds = std::max(1, std::atoi(argv[1]));
    }
    int first_start_rounds = rounds;
    if (argc > 2) {
        first_start_rounds = std::clamp(std::atoi(argv[2]), 0, rounds);
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
        return 2;
    }
    zuv::testing::FakeSite site;
    zuv::testing::answer_listing(site, listing_page());
    // ZUV_BENCH_PROGRAM names another build of the program (a copy of an earlier one, to
    // compare before and after a change).
    const char* other_program = std::getenv("ZUV_BENCH_PROGRAM");
    Subject program{"program",
                    {other_program != nullptr && *other_program != '\0'
                         ? std::string(other_program)
                         : zuv::bench::program_path().string()},
                    zuv::bench::fresh_program_root("startup", "program"),
                    {"browse first result", "splash gone", "first web frame"}};
    program.extra_env.push_back("ZUV_PEERS_JSON=" + zuv::bench::peers_at(site.origin()));
    Subject bare{"bare",
                 {zuv::bench::bare_program_path().string()},
                 zuv::bench::fresh_program_root("startup", "bare"),
                 {"first rendered", "first web frame"}};
    bare.argv.push_back((bare.root / "webview").string());
    if (auto signed_in =
            zuv::bench::sign_in_folder(site, program.root / "data", program.root / "config");
        !signed_in) {
        std::fprintf(stderr, "cannot sign the program's data folder in: %s\n",
                     signed_in.error().c_str());
        return 1;
    }

    // One untimed start each, so that both data folders (and the page caches) are warm.
    for (Subject* subject : {&program, &bare}) {
        if (!run_once(*subject)) {
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        Subject* order[2] = {&program, &bare};
        if (round % 2 == 1) {
            std::swap(order[0], order[1]);
        }
        for (Subject* subject : order) {
            if (auto run = run_once(*subject)) {
                subject->runs.push_back(std::move(run->marks));
                keep_marks(*subject, subject->runs.back());
                subject->memory.push_back(std::move(run->memory));
            }
        }
        if (round >= first_start_rounds) {
            continue;
        }
        // The next round's starts follow these, as a user's second start follows the first.
        for (Subject* subject : order) {
            empty_cache_folder(*subject);
            if (auto run = run_once(*subject)) {
                subject->first_starts.push_back(std::move(run->marks));
            }
        }
    }

    const double program_first = median_between(program, "", "first command");
    const double bare_first = median_between(bare, "", "first command");
    const double program_frame = median_between(program, "", "first web frame");
    const double bare_frame = median_between(bare, "", "first web frame");
    const double program_result = median_between(program, "", "browse first result");
    const double bare_result = median_between(bare, "", "first rendered");
    std::printf("rounds: %zu program, %zu bare (interleaved)\n", program.runs.size(),
                bare.runs.size());
    std::printf("(later starts: each after a start that filled the cache folder)\n");
    bool met = print_ratio("exec -> first web frame", program_frame, bare_frame, 1.15);
    met = print_ratio("exec -> first command", program_first, bare_first, 1.25) && met;
    std::printf("exec -> Browse's first rendered result, median: program %.0f ms (bare: its "
                "page's element drawn, %.0f ms)\n",
                program_result, bare_result);
    int result_in_time = 0;
    for (const Marks& marks : program.runs) {
        const auto result = marks.find("browse first result");
        const auto first = marks.find("splash first frame");
        if (result != marks.end() && first != marks.end() &&
            result->second < first->second + splash_hold_ns) {
            ++result_in_time;
        }
    }
    std::printf("  before the splash's earliest end in %d of %zu rounds: %s\n", result_in_time,
                program.runs.size(),
                result_in_time == static_cast<int>(program.runs.size()) ? "met" : "MISSED");
    met = met && result_in_time == static_cast<int>(program.runs.size());
    const double still = median_figure(program, "splash longest still");
    std::printf("the splash, from its first frame to its end (the page's own frame times):\n");
    std::printf("  longest still, median %.0f ms, largest %.0f ms (target < 100 ms): %s\n", still,
                largest_figure(program, "splash longest still"), still < 100 ? "met" : "MISSED");
    met = met && still < 100;
    std::printf("  the longest still began, median, %.0f ms after the splash's first frame\n",
                median_figure(program, "splash longest still from"));
    // Each round's figures, to pool several runs of the driver into one median.
    std::printf("  each round's longest still (ms) and when it began:");
    for (const Marks& marks : program.runs) {
        const auto still_of = marks.find("measure splash longest still");
        const auto from = marks.find("measure splash longest still from");
        if (still_of != marks.end() && from != marks.end()) {
            std::printf(" %lld@%lld", still_of->second / 1'000'000, from->second / 1'000'000);
        }
    }
    std::printf("\n");
    std::printf("  longest main-thread task (a 0 ms timer chain's longest turn), median %.0f ms, "
                "largest %.0f ms\n",
                median_figure(program, "splash longest task"),
                largest_figure(program, "splash longest task"));
    std::printf("  frames, median %.0f; of them while the blocks fall, median %.0f\n",
                median_figure(program, "splash frames", 1),
                median_figure(program, "splash rain frames", 1));
    std::printf("  exec -> its first frame %.0f ms, -> gone %.0f ms\n",
                median_between(program, "", "splash first frame"),
                median_between(program, "", "splash gone"));
    const MemoryFigures program_memory = median_memory(program);
    const MemoryFigures bare_memory = median_memory(bare);
    print_memory("the program, 5 s after the splash is gone", program_memory);
    print_memory("the bare program, 5 s after its element is drawn", bare_memory);
    met = print_ratio("idle resident memory of all processes", program_memory.resident_total,
                      bare_memory.resident_total, 1.30, "MB") &&
          met;
    print_first_starts(program, bare);
    std::printf("where the program's time goes (medians, ms):\n");
    const char* steps[][3] = {
        {"", "run", "loading and linking the program"},
        {"run", "context built", "application context"},
        {"context built", "gtk ready", "GTK start"},
        {"gtk ready", "windows made", "windows (hidden)"},
        {"windows made", "instance locked", "shaping, folders, lock"},
        {"instance locked", "web views loading", "web context and views"},
        {"web views loading", "setup done", "setup's rest, beside the web process"},
        {"web views loading", "request /index.html", "web process start, to the page's request"},
        {"request /index.html", "first command", "the page's own start, to its first command"},
        {"first command", "browse first result", "first command, to Browse's first result"},
    };
    for (const auto& step : steps) {
        std::printf("  %-44s %6.0f\n", step[2], median_between(program, step[0], step[1]));
    }
    std::printf("the bare program (medians, ms):\n");
    std::printf("  %-44s %6.0f\n", "exec -> the page's request",
                median_between(bare, "", "request /index.html"));
    std::printf("  %-44s %6.0f\n", "the page's own start, to its first command",
                median_between(bare, "request /index.html", "first command"));
    std::printf("  %-44s %6.0f\n", "first command, to its element drawn",
                median_between(bare, "first command", "first rendered"));
    std::printf("the program, exec -> the page's request: %.0f ms\n",
                median_between(program, "", "request /index.html"));
    std::printf("the program's marks in order (medians since exec, ms):\n");
    for (const auto& [at, name] : timeline(program)) {
        std::printf("  %7.0f  %s\n", at, name.c_str());
    }
    std::printf("the bare program's marks in order (medians since exec, ms):\n");
    for (const auto& [at, name] : timeline(bare)) {
        std::printf("  %7.0f  %s\n", at, name.c_str());
    }
    fs::remove_all(program.root);
    fs::remove_all(bare.root);
    return met ? 0 : 3;
}
