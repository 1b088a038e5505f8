#include "platform/agent_supervisor.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/child_sweep.hpp"
#include "platform/last_error.hpp"

namespace zuv::platform {
namespace {

// Where the supervisor keeps its descriptors: the agent inherits 0 (/dev/null), 1 and 2 (its
// output pipes); 3 and 4 close on exec.
constexpr int control_fd = 3;
constexpr int report_fd = 4;
constexpr int placed_count = 5;

void send(int fd, const SupervisorReport& report) noexcept {
    while (::write(fd, &report, sizeof(report)) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void give_up_start(int fd, int error) noexcept {
    send(fd, {.kind = SupervisorReport::Kind::start_failed, .code = 0, .value = error});
    ::_exit(0);
}

// Puts /dev/null, the two output pipes, the control pipe and the report pipe at 0 to 4 and
// closes every other descriptor the fork copied from the program: descriptors of other runs
// among them, whose control pipes would otherwise never see their end. The pipes may sit at
// any number, 0 to 4 included, so each is first copied out of the way.
void place_descriptors(const SupervisorPipes& pipes) noexcept {
    constexpr int out_of_the_way = 10;
    const int report = ::fcntl(pipes.report_write, F_DUPFD_CLOEXEC, out_of_the_way);
    if (report < 0) {
        give_up_start(pipes.report_write, errno);
    }
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null < 0) {
        give_up_start(report, errno);
    }
    const std::array<int, placed_count> sources = {null, pipes.stdout_write, pipes.stderr_write,
                                                   pipes.control_read, report};
    std::array<int, placed_count> moved{};
    for (int place = 0; place < placed_count; ++place) {
        moved[place] = ::fcntl(sources[place], F_DUPFD_CLOEXEC, out_of_the_way);
        if (moved[place] < 0) {
            give_up_start(report, errno);
        }
    }
    for (int place = 0; place < placed_count; ++place) {
        const int flags = place < control_fd ? 0 : O_CLOEXEC;
        if (::dup3(moved[place], place, flags) < 0) {
            give_up_start(report, errno);
        }
    }
    close_descriptors_from(placed_count);
}

// Handlers of the program would run the program's code in this copy of it: every handled
// signal goes back to its default. SIGPIPE is the agent's default whatever the program does
// with it; SIGCHLD and SIGTERM must not be ignored, since an ignored SIGCHLD reaps children
// unseen and both are read from a signalfd.
void reset_signal_handlers() noexcept {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, nullptr, &current) != 0) {
            continue;
        }
        const bool handled = current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        if (handled || signal == SIGPIPE || signal == SIGCHLD || signal == SIGTERM) {
            (void)::sigaction(signal, &default_action, nullptr);
        }
    }
}

// The agent's side of the second fork (a vfork: it shares the supervisor's memory until it
// execs, and only makes system calls). It leads a group of its own and dies with the
// supervisor; a failed chdir or exec is told through `error_pipe`, which closes on exec.
[[noreturn]] void exec_agent(const AgentCommand& command, pid_t supervisor,
                             int error_pipe) noexcept {
    (void)::setpgid(0, 0);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != supervisor) {
        ::_exit(127);
    }
    if (::chdir(command.folder) == 0) {
        sigset_t none;
        sigemptyset(&none);
        (void)::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(command.program, command.argv, command.envp);
    }
    const int error = errno;
    while (::write(error_pipe, &error, sizeof(error)) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Reaps every ended child but the agent (orphans of the agent's tree). Returns true once the
// agent has ended, after reporting how. The agent itself is left unreaped, so that its pid,
// and so its group's id, stay its own while the rest is killed.
bool agent_ended(pid_t agent) noexcept {
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (info.si_pid == 0) {
            return false;
        }
        if (info.si_pid == agent) {
            send(report_fd, {.kind = SupervisorReport::Kind::ended,
                             .code = info.si_code,
                             .value = info.si_status});
            return true;
        }
        while (::waitpid(info.si_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Waits until the agent ends, the control pipe ends (the runner is done or gone), or SIGTERM
// comes.
void watch(pid_t agent, int signals) noexcept {
    std::array<pollfd, 2> fds = {pollfd{control_fd, POLLIN, 0}, pollfd{signals, POLLIN, 0}};
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        if (fds[1].revents == 0) {
            continue;
        }
        bool asked_to_end = false;
        signalfd_siginfo info{};
        while (::read(signals, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info))) {
            asked_to_end = asked_to_end || info.ssi_signo == SIGTERM;
        }
        if (asked_to_end || agent_ended(agent)) {
            return;
        }
    }
}

// The supervisor's whole life; every signal is blocked on entry and stays blocked.
[[noreturn]] void supervise(const AgentCommand& command, const SupervisorPipes& pipes,
                            pid_t runner) noexcept {
    // A group of its own, so that a signal to the program's group (a terminal's Ctrl-C, a
    // kill of the group) leaves the supervisor to clean up after the program.
    (void)::setpgid(0, 0);
    // SIGTERM when the runner's thread ends. The control pipe is what counts: when the runner
    // is gone already, no agent is started at all.
    (void)::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != runner) {
        ::_exit(0);
    }
    place_descriptors(pipes);
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        give_up_start(report_fd, errno);
    }
    reset_signal_handlers();
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGCHLD);
    sigaddset(&watched, SIGTERM);
    const int signals = ::signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        give_up_start(report_fd, errno);
    }
    std::array<int, 2> exec_error{};
    if (::pipe2(exec_error.data(), O_CLOEXEC) != 0) {
        give_up_start(report_fd, errno);
    }
    const pid_t self = ::getpid();
    // vfork: the supervisor is a copy of the whole program, whose page tables a second fork
    // would copy once more only to exec at once. The child makes only system calls before
    // its exec and never returns.
    const pid_t agent = ::vfork();
    if (agent < 0) {
        give_up_start(report_fd, errno);
    }
    if (agent == 0) {
        exec_agent(command, self, exec_error[1]);
    }
    ::close(exec_error[1]);
    // The agent has its own copies; the output pipes end with the agent's tree.
    for (int fd = 0; fd < control_fd; ++fd) {
        ::close(fd);
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(exec_error[0], &error, sizeof(error));
    } while (got < 0 && errno == EINTR);
    ::close(exec_error[0]);
    if (got == static_cast<ssize_t>(sizeof(error))) {
        end_all_children(agent);
        give_up_start(report_fd, error);
    }
    send(report_fd, {.kind = SupervisorReport::Kind::started, .code = 0, .value = agent});
    watch(agent, signals);
    end_all_children(agent);
    ::_exit(0);
}

} // namespace

AgentSupervisor::AgentSupervisor(AgentSupervisor&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), control_(std::move(other.control_)) {}

void AgentSupervisor::end() noexcept {
    if (pid_ <= 0) {
        return;
    }
    (void)control_.close();
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

std::expected<AgentSupervisor, std::error_code> start_agent_supervisor(const AgentCommand& command,
                                                                       const SupervisorPipes& pipes,
                                                                       UniqueFd control_write) {
    // Blocked across the fork, so that no handler of the program runs in the supervisor.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    (void)::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t runner = ::getpid();
    // _Fork: no fork handlers, which could take locks that another thread of the program holds.
    const pid_t pid = ::_Fork();
    if (pid == 0) {
        supervise(command, pipes, runner);
    }
    const int error = errno;
    (void)::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) {
        return std::unexpected(system_error_code(error));
    }
    return AgentSupervisor(pid, std::move(control_write));
}

} // namespace zuv::platform
