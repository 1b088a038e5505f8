#pragma once
// The supervising process of one agent run: a small process between the program and the
// agent that makes sure nothing the agent started outlives the run or the program.
//
// Linux has no job object that ends a whole process tree, and a process group does not hold a
// descendant that calls setsid() or setpgid(). So each run gets a process of its own, forked
// from the runner's thread, that
// - is a child subreaper (PR_SET_CHILD_SUBREAPER): every orphan below it, whatever its session
//   or group, becomes its child instead of init's, so it can always find them;
// - is tied to the program by a control pipe: when the runner closes its end, or the program
//   dies in any way (its descriptors close even on SIGKILL), the supervisor kills the agent
//   and every descendant, reaps them all and exits; it also does so on SIGTERM, which
//   PR_SET_PDEATHSIG sends it when the runner's thread goes;
// - starts the agent with PR_SET_PDEATHSIG SIGKILL, so the agent dies with it even if the
//   supervisor itself is killed.
// It reports on a second pipe when the agent started (or why it could not) and how it ended,
// and ends every descendant as soon as the agent has ended. The agent's output pipes go
// straight to the runner.
//
// The supervisor is a fork of the program without an exec, so the program stays one file
// that updates itself, and no helper has to be found at run time. It runs in a copy of a
// program with many threads and therefore makes only plain system calls on memory prepared
// before the fork: no allocation, no lock, no exception.
//
// A cgroup of its own would hold the tree as tightly, but an unprivileged process gets one
// only where systemd has delegated a subtree to the user, which containers and CI machines
// often lack; the subreaper works for every user on every kernel since 3.4.

#include <expected>
#include <system_error>

#include <sys/types.h>

#include "platform/unique_fd.hpp"

namespace zuv::platform {

// The agent's command, as the supervisor passes it to execve(2).
struct AgentCommand {
    const char* program; // absolute; no PATH search
    char* const* argv;   // ends with a null pointer
    char* const* envp;
    const char* folder; // the agent's working folder
};

// The descriptors the supervisor is given. The runner closes its copies of them once the
// supervisor has started.
struct SupervisorPipes {
    int stdout_write; // becomes the agent's standard output
    int stderr_write; // becomes the agent's standard error
    int control_read; // its end (or a byte) ends the run
    int report_write; // where SupervisorReport messages go
};

// One message from the supervisor, written in one piece (a pipe keeps it whole).
struct SupervisorReport {
    enum class Kind : int {
        started,      // `value` is the agent's pid
        start_failed, // `value` is the errno of the failed chdir(2) or execve(2)
        ended,        // `code` and `value` are the si_code and si_status of the agent's end
    };
    Kind kind = Kind::start_failed;
    int code = 0;
    int value = 0;
};

// A started supervisor. Ending it closes the control pipe and waits for the supervisor, so
// that once end() returns the agent and all its descendants are gone and reaped.
class AgentSupervisor {
public:
    AgentSupervisor(pid_t pid, UniqueFd control) : pid_(pid), control_(std::move(control)) {}
    AgentSupervisor(AgentSupervisor&& other) noexcept;
    AgentSupervisor& operator=(AgentSupervisor&&) = delete;
    AgentSupervisor(const AgentSupervisor&) = delete;
    AgentSupervisor& operator=(const AgentSupervisor&) = delete;
    ~AgentSupervisor() { end(); }

    void end() noexcept;

private:
    pid_t pid_;
    UniqueFd control_; // the write end of the control pipe
};

// Forks the supervisor, which then starts the agent. `control_write` is the runner's end of
// the control pipe (the supervisor reads `pipes.control_read`). Fails only when the fork
// fails; a program that cannot start is reported as start_failed on the report pipe.
[[nodiscard]] std::expected<AgentSupervisor, std::error_code>
start_agent_supervisor(const AgentCommand& command, const SupervisorPipes& pipes,
                       UniqueFd control_write);

} // namespace zuv::platform
