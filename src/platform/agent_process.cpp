#include "platform/agent_process.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/agent_supervisor.hpp"
#include "platform/last_error.hpp"
#include "platform/unique_fd.hpp"
#include "text/lossy_utf8.hpp"

extern char** environ;

namespace zuv::platform {
namespace {

using Clock = std::chrono::steady_clock;

RunFailure system_failure(int value = errno) {
    return {RunFailureKind::system, system_error_code(value)};
}

// The text of `bytes`, sized once: the kept window may triple when it is not UTF-8, and
// growing by doubling would hold two large copies at once.
std::string lossy_utf8_text(std::string_view bytes) {
    std::size_t size = 0;
    text::decode_lossy_utf8(bytes, [&](std::string_view piece) { size += piece.size(); });
    std::string text;
    text.reserve(size);
    text::decode_lossy_utf8(bytes, [&](std::string_view piece) { text.append(piece); });
    return text;
}

// The most recent agent_output_kept bytes of one stream. It grows with the output up to that
// size and then wraps; every read goes straight into its place, so there is no read buffer
// beside it and a long output costs one copy (the kernel's) whatever its length.
class OutputRing {
public:
    // One read of at most agent_output_read bytes: the count, 0 at the end of the stream, or -1
    // with errno set.
    ssize_t read_from(int fd) {
        if (!wrapped_ && size_ == capacity_) {
            grow();
        }
        char* const at = bytes_.get() + (wrapped_ ? next_ : size_);
        const std::size_t room =
            std::min(agent_output_read, wrapped_ ? agent_output_kept - next_ : capacity_ - size_);
        const ssize_t got = ::read(fd, at, room);
        if (got <= 0) {
            return got;
        }
        const auto count = static_cast<std::size_t>(got);
        if (wrapped_) {
            next_ = (next_ + count) % agent_output_kept;
        } else if ((size_ += count) == agent_output_kept) {
            wrapped_ = true;
            next_ = 0;
        }
        return got;
    }

    // The kept bytes, oldest first, as text; the ring is empty afterwards.
    std::string take_text() {
        char* const begin = bytes_.get();
        if (wrapped_) {
            std::rotate(begin, begin + next_, begin + size_);
        }
        std::string text = lossy_utf8_text(std::string_view(begin, size_));
        *this = OutputRing();
        return text;
    }

private:
    void grow() {
        const std::size_t capacity =
            std::min(agent_output_kept, std::max(capacity_ * 2, agent_output_read / 4));
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(bytes_.get(), size_, bytes.get());
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0; // bytes held
    std::size_t next_ = 0; // once wrapped: where the next byte goes, which is the oldest one
    bool wrapped_ = false; // the ring holds agent_output_kept bytes
};

// The parent's end of one output pipe.
struct OutputStream {
    UniqueFd fd; // closed once the stream ended or failed
    bool ended = false;
    OutputRing kept;
};

// Reads what is there, a bounded number of reads so that the clock is looked at often even
// when the process writes without a pause. A read error ends the stream with what it kept.
void read_ready(OutputStream& stream) {
    constexpr int reads_per_turn = 16;
    for (int turn = 0; turn < reads_per_turn; ++turn) {
        const ssize_t got = stream.kept.read_from(stream.fd.get());
        if (got > 0) {
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        stream.ended = true; // the end of the stream, or a failed read
        (void)stream.fd.close();
        return;
    }
}

// Waits up to `wait` for output or for a report of the supervisor (when `reports` is not
// negative), then reads the output that arrived.
void pump(OutputStream& out, OutputStream& err, int reports, std::chrono::milliseconds wait) {
    std::array<pollfd, 3> fds{};
    std::array<OutputStream*, 3> streams{};
    nfds_t count = 0;
    if (reports >= 0) {
        fds[count++] = {reports, POLLIN, 0};
    }
    for (OutputStream* stream : {&out, &err}) {
        if (!stream->ended) {
            streams[count] = stream;
            fds[count++] = {stream->fd.get(), POLLIN, 0};
        }
    }
    if (::poll(fds.data(), count, static_cast<int>(wait.count())) <= 0) {
        return; // the time passed, or a signal came: the caller looks at the clock
    }
    for (nfds_t i = 0; i < count; ++i) {
        if (streams[i] != nullptr && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            read_ready(*streams[i]);
        }
    }
}

std::chrono::milliseconds until(Clock::time_point deadline, Clock::time_point now) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    return std::clamp(left, std::chrono::milliseconds(0), agent_poll_interval);
}

// Reads both streams until `stream` ends or a second has passed. A stream still open then
// is given up: its text is empty.
void drain(OutputStream& stream, OutputStream& out, OutputStream& err) {
    const Clock::time_point deadline = Clock::now() + agent_drain_limit;
    while (!stream.ended) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            (void)stream.fd.close();
            stream.ended = true;
            stream.kept = OutputRing();
            return;
        }
        pump(out, err, -1, until(deadline, now));
    }
}

struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

std::expected<Pipe, std::error_code> make_pipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::unexpected(last_error());
    }
    return Pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// Only the runner's end waits on nothing; the other end keeps blocking writes.
std::expected<Pipe, std::error_code> make_pipe_read_without_waiting() {
    auto pipe = make_pipe();
    if (!pipe) {
        return pipe;
    }
    const int flags = ::fcntl(pipe->read.get(), F_GETFL);
    if (flags < 0 || ::fcntl(pipe->read.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        return std::unexpected(last_error());
    }
    return pipe;
}

bool is_folder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The agent's argument list: the program, the launch's script, then the caller's arguments.
class ArgumentList {
public:
    ArgumentList(const AgentLaunch& launch, std::span<const std::string> args) {
        words_.reserve(args.size() + 2);
        words_.push_back(launch.program.native());
        if (launch.script) {
            words_.push_back(launch.script->native());
        }
        words_.insert(words_.end(), args.begin(), args.end());
        pointers_.reserve(words_.size() + 1);
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        pointers_.push_back(nullptr);
    }

    char* const* argv() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// The next report of the supervisor, waiting for it when `wait` is set; nothing when none has
// come yet. A supervisor that ended without a report (killed from outside: the agent died
// with it) is a system error.
std::expected<std::optional<SupervisorReport>, std::error_code> next_report(int fd, bool wait) {
    for (;;) {
        SupervisorReport report;
        const ssize_t got = ::read(fd, &report, sizeof(report));
        if (got == static_cast<ssize_t>(sizeof(report))) {
            return report;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait) {
                return std::nullopt;
            }
            pollfd ready{fd, POLLIN, 0};
            (void)::poll(&ready, 1, -1);
            continue;
        }
        return std::unexpected(system_error_code(got < 0 ? errno : ECHILD));
    }
}

// pidfd_open(2) (close-on-exec). Called directly: glibc 2.36's <sys/pidfd.h> declares it
// without C linkage for C++.
int open_pidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0U));
}

// Whether the process behind `pidfd` has ended; false for no pidfd (a kernel before 5.3).
bool has_ended(int pidfd) {
    if (pidfd < 0) {
        return false;
    }
    pollfd ended{pidfd, POLLIN, 0};
    return ::poll(&ended, 1, 0) > 0 && (ended.revents & POLLIN) != 0;
}

RunFailure start_failure(int error, const std::filesystem::path& folder) {
    // ENOENT from the folder is no missing program.
    if (error == ENOENT && is_folder(folder)) {
        return {RunFailureKind::not_found, system_error_code(error)};
    }
    return system_failure(error);
}

enum class Ending { exited, timed_out, failed };

} // namespace

std::expected<AgentRun, RunFailure> run_agent_cli(const AgentLaunch& launch,
                                                  const std::filesystem::path& folder,
                                                  std::span<const std::string> args,
                                                  std::chrono::seconds limit) {
    if (!launch.program.is_absolute() || (launch.script && !launch.script->is_absolute())) {
        return std::unexpected(system_failure(EINVAL));
    }
    auto out_pipe = make_pipe_read_without_waiting();
    auto err_pipe = make_pipe_read_without_waiting();
    auto control = make_pipe();
    auto reports = make_pipe_read_without_waiting();
    for (const auto* made : {&out_pipe, &err_pipe, &control, &reports}) {
        if (!*made) {
            return std::unexpected(RunFailure{RunFailureKind::system, made->error()});
        }
    }
    const ArgumentList arguments(launch, args);
    auto supervisor = start_agent_supervisor({.program = launch.program.c_str(),
                                              .argv = arguments.argv(),
                                              .envp = environ,
                                              .folder = folder.c_str()},
                                             {.stdout_write = out_pipe->write.get(),
                                              .stderr_write = err_pipe->write.get(),
                                              .control_read = control->read.get(),
                                              .report_write = reports->write.get()},
                                             std::move(control->write));
    if (!supervisor) {
        return std::unexpected(RunFailure{RunFailureKind::system, supervisor.error()});
    }
    // The supervisor holds its own copies; the pipes end when the agent's tree is all gone.
    for (UniqueFd* theirs : {&out_pipe->write, &err_pipe->write, &control->read, &reports->write}) {
        (void)theirs->close();
    }
    OutputStream out{.fd = std::move(out_pipe->read), .ended = false, .kept = {}};
    OutputStream err{.fd = std::move(err_pipe->read), .ended = false, .kept = {}};
    const int report_fd = reports->read.get();

    const auto started = next_report(report_fd, true);
    if (!started) {
        return std::unexpected(system_failure(started.error().value()));
    }
    if ((*started)->kind == SupervisorReport::Kind::start_failed) {
        return std::unexpected(start_failure((*started)->value, folder));
    }
    // The agent stays unreaped until the supervisor has reported its end or is told to end
    // the run, so the pid is the agent's own here.
    const UniqueFd agent(open_pidfd((*started)->value));

    const Clock::time_point deadline = Clock::now() + limit;
    Ending ending = Ending::failed;
    int failure = 0;
    bool success = false;
    bool ended_at_limit = false;
    for (;;) {
        const auto report = next_report(report_fd, ended_at_limit);
        if (!report) {
            failure = report.error().value();
            break;
        }
        if (*report && (*report)->kind == SupervisorReport::Kind::ended) {
            ending = Ending::exited;
            success = (*report)->code == CLD_EXITED && (*report)->value == 0;
            break;
        }
        if (ended_at_limit) {
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            // An agent that has ended counts as ended even at the limit; the supervisor's
            // report of it is on its way.
            if (!has_ended(agent.get())) {
                ending = Ending::timed_out;
                break;
            }
            ended_at_limit = true;
            continue;
        }
        pump(out, err, report_fd, until(deadline, now));
    }
    // Once the supervisor is gone, so is every process of the agent's tree.
    supervisor->end();

    if (ending == Ending::timed_out) {
        return std::unexpected(RunFailure{RunFailureKind::timed_out, {}});
    }
    if (ending == Ending::failed) {
        return std::unexpected(system_failure(failure));
    }
    drain(out, out, err);
    drain(err, out, err);
    return AgentRun{.stdout_text = out.kept.take_text(),
                    .stderr_text = err.kept.take_text(),
                    .success = success};
}

} // namespace zuv::platform
