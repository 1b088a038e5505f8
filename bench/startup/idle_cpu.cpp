// What an idle screen costs: the processor time of the program's web process over 30 s, drawn
// in software (no GL composition), on
//   - the entry screen, where a new user sits while reading the verification mail, and
//   - Browse, signed in against the tests' fake site on 127.0.0.1 (every peer of it there).
// Each screen is measured once its start has settled: 12 s after the page's first command (the
// entry screen; the splash has left by then) or after Browse's first rendered result. Prints the
// share of one core taken by the web process and by the program itself. Run under one Xvfb with
// a test build (ZUV_TEST_HOOKS, for the start-up marks):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-test/bench/startup/zuv-bench-idle-cpu
//
// Target: the web process under 10 % of one core on each screen.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "program_folders.hpp"
#include "signed_in_folder.hpp"
#include "support/checkout_paths.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto settle_time = 12s;
constexpr auto measured_time = 30s;
constexpr double target_share = 0.10;

// A /proc stat file's one line, empty once the process has gone.
std::string stat_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// User and system time of a process in clock ticks, or nothing once it has gone.
std::optional<long long> cpu_ticks(int pid) {
    const std::string text = stat_line("/proc/" + std::to_string(pid) + "/stat");
    const auto name_end = text.rfind(')');
    if (name_end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(name_end + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stoll(field);
        } else if (number == 15) {
            stime = std::stoll(field);
        }
    }
    return utime + stime;
}

// The program's child processes named `name` (as /proc shows it, at most 15 characters).
std::vector<int> children_named(int parent, const std::string& name) {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string text = stat_line(entry.path() / "stat");
        const auto open = text.find('(');
        const auto close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos) {
            continue;
        }
        std::istringstream rest(text.substr(close + 2));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && text.substr(open + 1, close - open - 1) == name) {
            found.push_back(std::stoi(pid));
        }
    }
    return found;
}

bool mark_written(const fs::path& marks, const std::string& mark) {
    std::ifstream in(marks);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(mark + "\t")) {
            return true;
        }
    }
    return false;
}

struct Share {
    double web = 0;
    double program = 0;
};

// Starts the program in `root`, waits for `mark` and the settle time, and measures.
std::optional<Share> measure(const fs::path& root, const std::string& origin,
                             const std::string& mark) {
    const fs::path marks = root / "marks.txt";
    const std::map<std::string, std::string> environment{
        {"HOME", (root / "home").string()},
        {"XDG_DATA_HOME", (root / "data").string()},
        {"XDG_CONFIG_HOME", (root / "config").string()},
        {"XDG_CACHE_HOME", (root / "cache").string()},
        {"NO_AT_BRIDGE", "1"},
        {"ZUV_STARTUP_MARKS", marks.string()},
        {"ZUV_PEERS_JSON", zuv::bench::peers_at(origin)},
        {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"},
    };
    zuv::testing::ChildProcess program(zuv::bench::program_path(), {}, environment, root);
    if (!zuv::testing::eventually([&] { return mark_written(marks, mark); }, 60s)) {
        std::fprintf(stderr, "no \"%s\" within a minute: %s\n", mark.c_str(),
                     program.standard_error().c_str());
        return std::nullopt;
    }
    std::this_thread::sleep_for(settle_time);
    const std::vector<int> web = children_named(program.pid(), "WebKitWebProces");
    if (web.size() != 1) {
        std::fprintf(stderr, "%zu web processes\n", web.size());
        return std::nullopt;
    }
    const auto web_before = cpu_ticks(web.front());
    const auto program_before = cpu_ticks(program.pid());
    std::this_thread::sleep_for(measured_time);
    const auto web_after = cpu_ticks(web.front());
    const auto program_after = cpu_ticks(program.pid());
    if (!web_before || !web_after || !program_before || !program_after) {
        std::fprintf(stderr, "the web process ended while it was measured\n");
        return std::nullopt;
    }
    const double ticks =
        static_cast<double>(sysconf(_SC_CLK_TCK)) * static_cast<double>(measured_time.count());
    return Share{static_cast<double>(*web_after - *web_before) / ticks,
                 static_cast<double>(*program_after - *program_before) / ticks};
}

bool report(const char* screen, const std::optional<Share>& share) {
    if (!share) {
        std::printf("%s: not measured\n", screen);
        return false;
    }
    const bool met = share->web < target_share;
    std::printf("%s: web process %.1f %% of one core (target < %.0f %%: %s), program %.1f %%\n",
                screen, share->web * 100, target_share * 100, met ? "met" : "MISSED",
                share->program * 100);
    return met;
}

} // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
        return 2;
    }
    zuv::testing::FakeSite site;
    const fs::path entry_root = zuv::bench::fresh_program_root("idle", "entry");
    const fs::path browse_root = zuv::bench::fresh_program_root("idle", "browse");
    if (auto signed_in =
            zuv::bench::sign_in_folder(site, browse_root / "data", browse_root / "config");
        !signed_in) {
        std::fprintf(stderr, "cannot sign the data folder in: %s\n", signed_in.error().c_str());
        return 1;
    }
    std::printf("idle for %lld s after the start had settled, drawn in software\n",
                static_cast<long long>(measured_time.count()));
    const bool entry = report("entry screen", measure(entry_root, site.origin(), "first command"));
    const bool browse =
        report("Browse", measure(browse_root, site.origin(), "browse first result"));
    fs::remove_all(entry_root);
    fs::remove_all(browse_root);
    return entry && browse ? 0 : 3;
}
