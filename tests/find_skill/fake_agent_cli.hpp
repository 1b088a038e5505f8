#pragma once
// Fake agent command lines: one shell script, installed under any command name in a folder
// that becomes the whole PATH. Each run appends its folder and arguments to NAME.calls in the
// log folder, then does what the environment variable FAKE_AGENT_<NAME> says (NAME upper-cased,
// '-' as '_'; for the arguments "exec resume --help" the variable FAKE_AGENT_<NAME>_RESUME):
//   "<code>:<text>"  prints the text and a line feed on standard output and exits with the code;
//   "sleep"          never ends;
//   unset            exits with 127, printing nothing.
// FAKE_AGENT_<NAME>_ERR, when set, is printed on standard error before the exit. A run whose
// arguments do not end with "--help" does what FAKE_AGENT_<NAME>_RUN says instead, when set.
// With leave_sleepers(), every run first starts a sleeper in a session of its own that holds
// its output pipes, as a daemonising helper would, and waits until the sleeper runs.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::testing {

class FakeAgentClis {
public:
    FakeAgentClis()
        : path_("PATH", bin().string()), log_("FAKE_AGENT_LOG", (root_ / "log").string()) {
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(root_ / "log");
    }

    // Installs the fake under `command` (its behaviour comes from the environment).
    void install(const std::string& command) {
        const std::filesystem::path file = bin() / command;
        std::ofstream(file) << script;
        ::chmod(file.c_str(), 0755);
    }

    // Installs the fake and sets what it does: "<code>:<help text>" or "sleep".
    void install(const std::string& command, const std::string& behaviour) {
        install(command);
        set(variable(command), behaviour);
    }
    void set_resume_help(const std::string& command, const std::string& behaviour) {
        set(variable(command) + "_RESUME", behaviour);
    }
    // What a run that is no help probe does: "<code>:<text>" or "sleep".
    void set_run(const std::string& command, const std::string& behaviour) {
        set(variable(command) + "_RUN", behaviour);
    }
    void set_standard_error(const std::string& command, const std::string& text) {
        set(variable(command) + "_ERR", text);
    }

    void leave_sleepers() {
        std::filesystem::create_directories(root_ / "left");
        set("FAKE_AGENT_LEFT", (root_ / "left").string());
    }
    // The pids of the sleepers the runs left, one per run.
    std::vector<int> sleeper_pids() const {
        std::vector<int> pids;
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "left")) {
            std::ifstream in(entry.path());
            int pid = 0;
            if (in >> pid) {
                pids.push_back(pid);
            }
        }
        return pids;
    }

    // Each run of `command`: "<folder> <arguments...>".
    std::vector<std::string> calls(const std::string& command) const {
        std::ifstream in(root_ / "log" / (command + ".calls"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path bin() const { return root_ / "bin"; }

private:
    static constexpr const char* script = R"(#!/bin/sh
PATH=/usr/bin:/bin
self=$(basename "$0")
{ printf '%s' "$PWD"; for arg; do printf ' %s' "$arg"; done; echo; } >> "$FAKE_AGENT_LOG/$self.calls"
if [ -n "${FAKE_AGENT_LEFT-}" ]; then
    left=$(mktemp "$FAKE_AGENT_LEFT/$self.XXXXXX")
    setsid sh -c 'echo $$ > "$1.pid"; exec sleep 1000' sh "$left" &
    while [ ! -s "$left.pid" ]; do sleep 0.01; done
    rm -f "$left"
fi
var=FAKE_AGENT_$(printf '%s' "$self" | tr 'a-z-' 'A-Z_')
base=$var
[ "$*" = "exec resume --help" ] && var=${var}_RESUME
eval "behaviour=\${$var-}"
eval "err=\${${base}_ERR-}"
case "$*" in
*--help) ;;
*) eval "run=\${${base}_RUN-}"; [ -n "$run" ] && behaviour=$run ;;
esac
case "$behaviour" in
"") exit 127 ;;
sleep) exec sleep 1000 ;;
esac
printf '%s\n' "${behaviour#*:}"
[ -n "$err" ] && printf '%s\n' "$err" >&2
exit "${behaviour%%:*}"
)";

    static std::string variable(const std::string& command) {
        std::string name = "FAKE_AGENT_";
        for (const char c : command) {
            name += c == '-' ? '_' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        return name;
    }

    void set(const std::string& name, const std::string& value) {
        variables_.erase(name);
        variables_.emplace(name, std::make_unique<ScopedEnv>(name.c_str(), value));
    }

    TempDir root_;
    ScopedEnv path_;
    ScopedEnv log_;
    std::map<std::string, std::unique_ptr<ScopedEnv>> variables_;
};

} // namespace zuv::testing
