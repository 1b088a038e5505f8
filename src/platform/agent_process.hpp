#pragma once
// Running an agent's command line for Find Skill: one process in a folder of the caller's
// choice, the last part of what it writes kept, a time limit, and the process and everything
// it started killed at the end. This is the only place that starts agent programs.
//
// The process is started by a supervising process of its own (platform/agent_supervisor.hpp)
// that is a child subreaper tied to this program by a pipe: when the run ends in any way (the
// process's end, the time limit, a failure) or this program dies, the supervisor kills the
// process and every process below it, including those that left its session or group, and
// the call returns only once they are all gone. The process gets a process group of its own,
// standard input from /dev/null, one pipe for each of standard output and standard error, the
// inherited environment and the argument list exactly as given: no shell, no PATH search. One
// poll loop on the calling thread reads both pipes and waits for the supervisor's reports, so
// nothing is left running when the call returns: no reader thread, no open pipe.

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace zuv::platform {

// How an agent's command line is started.
struct AgentLaunch {
    std::filesystem::path program;               // absolute; started as it is
    std::optional<std::filesystem::path> script; // absolute; the first argument when present
};

// A run whose process ended on its own within the limit.
struct AgentRun {
    std::string stdout_text; // the last at most agent_output_kept bytes, as lossy UTF-8
    std::string stderr_text;
    bool success = false; // exited with status 0
};

enum class RunFailureKind {
    timed_out, // the limit passed before the process ended
    not_found, // the program (or the interpreter its "#!" line names) does not exist
    system,    // any other failure to start or to watch the process, in `error`
};

struct RunFailure {
    RunFailureKind kind;
    std::error_code error; // empty for timed_out
};

// The most recent bytes kept per stream, and the most one read from a pipe takes. Reads go
// straight into the kept window, so their size costs no memory; a read as large as the pipe
// (64 KiB) keeps the runner well ahead of a fast writer.
inline constexpr std::size_t agent_output_kept = 196'608;
inline constexpr std::size_t agent_output_read = 65'536;
// The longest the loop waits before it looks at the clock again.
inline constexpr std::chrono::milliseconds agent_poll_interval{30};
// After a normal end, how long each pipe may take to reach its end (standard output first);
// a pipe still open then (a process outside the agent's tree was handed it) gives an empty
// text.
inline constexpr std::chrono::seconds agent_drain_limit{1};

// Runs `launch` in `folder` with `args` (after the launch's script), for at most `limit`. The
// process is looked at once at once, so a limit of zero still sees a process that has already
// ended; an ended process counts as ended even when the limit has also passed. A program or
// script that is not an absolute path is refused (EINVAL) before anything starts. Output that
// is not UTF-8 has each maximal ill-formed part replaced by U+FFFD, so a character cut at the
// front of the kept window becomes U+FFFD.
[[nodiscard]] std::expected<AgentRun, RunFailure> run_agent_cli(const AgentLaunch& launch,
                                                                const std::filesystem::path& folder,
                                                                std::span<const std::string> args,
                                                                std::chrono::seconds limit);

} // namespace zuv::platform
