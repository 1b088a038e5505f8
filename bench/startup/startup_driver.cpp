// Start-up of the program against the bare GTK 3 + WebKitGTK 4.1 program (bare_program.cpp):
// both are started in alternation (each round swaps which goes first), with warm data folders
// and on the one X display of the caller, and timed from just before exec (the test builds'
// start-up marks) to
//   - the first command that reaches C++, and
//   - the Browse screen's first rendered result (the bare program: its page's one element
//     drawn).
// The program runs signed in against the fake site on 127.0.0.1 (every peer of it there), whose
// catalogue answers a full page. Prints the medians, their ratios and where the program's time
// goes. Run under one Xvfb, with a test build (ZUV_TEST_HOOKS):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-test/bench/startup/zuv-bench-startup [ROUNDS]
//
// Targets: exec -> first command at most 1.10 x the bare program; exec -> Browse's first
// rendered result at most 1.25 x.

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
            marks.emplace(line.substr(0, tab), std::stoll(line.substr(tab + 1)) - start);
        }
    }
    return marks;
}

struct Subject {
    std::string name;
    std::vector<std::string> argv;
    fs::path root;          // HOME and the XDG folders, kept across rounds: warm
    std::string final_mark; // the run ends when it is written
    std::vector<std::string> extra_env = {};
    std::vector<Marks> runs = {};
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

// Starts the subject in a process group of its own, waits for its final mark, ends the group.
// Nothing when the mark did not come within a minute.
std::optional<Marks> run_once(const Subject& subject) {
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
    std::optional<Marks> result;
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < give_up) {
        Marks seen = read_marks(marks, start);
        if (seen.contains(subject.final_mark)) {
            result = std::move(seen);
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before \"%s\" (see %s)\n", subject.name.c_str(),
                         subject.final_mark.c_str(), log.c_str());
            reaped = true;
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (!result && !reaped) {
        std::fprintf(stderr, "%s gave no \"%s\" within a minute (see %s)\n", subject.name.c_str(),
                     subject.final_mark.c_str(), log.c_str());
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
            names.insert(entry.first);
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

void print_ratio(const char* what, double program_ms, double bare_ms, double target) {
    const double ratio = bare_ms > 0 ? program_ms / bare_ms : 0;
    std::printf("%s, median: program %.0f ms, bare %.0f ms\n", what, program_ms, bare_ms);
    std::printf("  ratio %.2f (target <= %.2f): %s\n", ratio, target,
                ratio > 0 && ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    if (argc > 1) {
        rounds = std::max(1, std::atoi(argv[1]));
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
        return 2;
    }
    zuv::testing::FakeSite site;
    zuv::testing::answer_listing(site, listing_page());
    Subject program{"program",
                    {zuv::bench::program_path().string()},
                    zuv::bench::fresh_program_root("startup", "program"),
                    "browse first result"};
    program.extra_env.push_back("ZUV_PEERS_JSON=" + zuv::bench::peers_at(site.origin()));
    Subject bare{"bare",
                 {zuv::bench::bare_program_path().string()},
                 zuv::bench::fresh_program_root("startup", "bare"),
                 "first rendered"};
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
            if (auto marks = run_once(*subject)) {
                subject->runs.push_back(std::move(*marks));
            }
        }
    }

    const double program_first = median_between(program, "", "first command");
    const double bare_first = median_between(bare, "", "first command");
    const double program_result = median_between(program, "", "browse first result");
    const double bare_result = median_between(bare, "", "first rendered");
    std::printf("rounds: %zu program, %zu bare (interleaved)\n", program.runs.size(),
                bare.runs.size());
    print_ratio("exec -> first command", program_first, bare_first, 1.10);
    print_ratio("exec -> Browse's first rendered result (bare: its page's element drawn)",
                program_result, bare_result, 1.25);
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
    const bool met = bare_first > 0 && program_first / bare_first <= 1.10 && bare_result > 0 &&
                     program_result / bare_result <= 1.25;
    return met ? 0 : 3;
}
