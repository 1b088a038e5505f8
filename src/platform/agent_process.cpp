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
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/unique_fd.hpp"
#include "text/lossy_utf8.hpp"

extern char** environ;

namespace zuv::platform {
namespace {

using Clock = std::chrono::steady_clock;

std::error_code errno_code(int value = errno) {
    return {value, std::system_category()};
}

RunFailure system_failure(int value = errno) {
    return {RunFailureKind::system, errno_code(value)};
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

// Waits up to `wait` for output or for the process (when `process` is not negative), then
// reads what arrived.
void pump(OutputStream& out, OutputStream& err, int process, std::chrono::milliseconds wait) {
    std::array<pollfd, 3> fds{};
    std::array<OutputStream*, 3> streams{};
    nfds_t count = 0;
    if (process >= 0) {
        fds[count++] = {process, POLLIN, 0};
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

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// A started process that leads its own group. Ending it kills the group and then the process
// itself (it may have left the group), and only then reaps it: until then its pid, and so its
// group's id, cannot be given to another process.
class ProcessGroup {
public:
    explicit ProcessGroup(pid_t pid) : pid_(pid) {}
    ~ProcessGroup() { end(); }
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    pid_t pid() const { return pid_; }

    void end() {
        if (pid_ <= 0) {
            return;
        }
        (void)::kill(-pid_, SIGKILL);
        (void)::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    pid_t pid_;
};

struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

std::expected<Pipe, std::error_code> make_output_pipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::unexpected(errno_code());
    }
    Pipe pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
    // Only the parent's end waits on nothing; the child's keeps blocking writes.
    const int flags = ::fcntl(pipe.read.get(), F_GETFL);
    if (flags < 0 || ::fcntl(pipe.read.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        return std::unexpected(errno_code());
    }
    return pipe;
}

bool is_folder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::expected<ProcessGroup, RunFailure> spawn(const AgentLaunch& launch,
                                              const std::filesystem::path& folder,
                                              std::span<const std::string> args, Pipe& out,
                                              Pipe& err) {
    std::vector<std::string> words;
    words.reserve(args.size() + 2);
    words.push_back(launch.program.native());
    if (launch.script) {
        words.push_back(launch.script->native());
    }
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    SpawnActions actions;
    SpawnAttributes attributes;
    sigset_t no_signals;
    sigset_t default_signals;
    sigemptyset(&no_signals);
    sigemptyset(&default_signals);
    // The program starts with no signal blocked and SIGPIPE at its default, whatever this
    // process does with them.
    sigaddset(&default_signals, SIGPIPE);
    const std::array<int, 8> set_up = {
        ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0),
        ::posix_spawn_file_actions_adddup2(actions.get(), out.write.get(), STDOUT_FILENO),
        ::posix_spawn_file_actions_adddup2(actions.get(), err.write.get(), STDERR_FILENO),
        ::posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str()),
        ::posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP |
                                                         POSIX_SPAWN_SETSIGMASK |
                                                         POSIX_SPAWN_SETSIGDEF),
        ::posix_spawnattr_setpgroup(attributes.get(), 0),
        ::posix_spawnattr_setsigmask(attributes.get(), &no_signals),
        ::posix_spawnattr_setsigdefault(attributes.get(), &default_signals),
    };
    for (const int failed : set_up) {
        if (failed != 0) {
            return std::unexpected(system_failure(failed));
        }
    }
    pid_t pid = 0;
    // glibc reports a failed exec (and a failed chdir) as the result of posix_spawn.
    const int failed = ::posix_spawn(&pid, launch.program.c_str(), actions.get(), attributes.get(),
                                     argv.data(), environ);
    if (failed != 0) {
        // ENOENT from the folder is no missing program.
        if (failed == ENOENT && is_folder(folder)) {
            return std::unexpected(RunFailure{RunFailureKind::not_found, errno_code(failed)});
        }
        return std::unexpected(system_failure(failed));
    }
    return std::expected<ProcessGroup, RunFailure>(std::in_place, pid);
}

// pidfd_open(2) (close-on-exec). Called directly: glibc 2.36's <sys/pidfd.h> declares it
// without C linkage for C++.
int open_pidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0U));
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
    auto out_pipe = make_output_pipe();
    if (!out_pipe) {
        return std::unexpected(RunFailure{RunFailureKind::system, out_pipe.error()});
    }
    auto err_pipe = make_output_pipe();
    if (!err_pipe) {
        return std::unexpected(RunFailure{RunFailureKind::system, err_pipe.error()});
    }
    auto group = spawn(launch, folder, args, *out_pipe, *err_pipe);
    if (!group) {
        return std::unexpected(group.error());
    }
    // The child holds its own copies; the pipes end when the child's side is all gone.
    (void)out_pipe->write.close();
    (void)err_pipe->write.close();
    OutputStream out{.fd = std::move(out_pipe->read), .ended = false, .kept = {}};
    OutputStream err{.fd = std::move(err_pipe->read), .ended = false, .kept = {}};

    UniqueFd process(open_pidfd(group->pid()));
    if (!process) {
        return std::unexpected(system_failure());
    }

    const Clock::time_point deadline = Clock::now() + limit;
    Ending ending = Ending::failed;
    int failure = 0;
    bool success = false;
    for (;;) {
        // WNOWAIT leaves the process unreaped, so that its group can still be killed by its id.
        siginfo_t info{};
        if (::waitid(P_PIDFD, static_cast<id_t>(process.get()), &info,
                     WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR) {
                continue;
            }
            failure = errno;
            break;
        }
        if (info.si_pid != 0) {
            ending = Ending::exited;
            success = info.si_code == CLD_EXITED && info.si_status == 0;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            ending = Ending::timed_out;
            break;
        }
        pump(out, err, process.get(), until(deadline, now));
    }
    group->end();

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
