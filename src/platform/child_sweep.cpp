#include "platform/child_sweep.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zuv::platform {
namespace {

// The value of a run of decimal digits, or -1 when the text holds anything else (or nothing).
long decimal(const char* text, const char* end) noexcept {
    if (text == end) {
        return -1;
    }
    long value = 0;
    for (; text != end; ++text) {
        if (*text < '0' || *text > '9' || value > 100'000'000) {
            return -1;
        }
        value = value * 10 + (*text - '0');
    }
    return value;
}

// The parent pid in /proc/<pid>/stat of the process named `name` (its pid as text), or -1.
// The command name in parentheses may hold any character, so the fields are counted from the
// last ')': " <state> <ppid> ...". A name is at most 16 bytes, so the first 512 bytes always
// hold the parent pid.
long parent_of(int proc, const char* name) noexcept {
    char path[32];
    std::size_t length = 0;
    for (; name[length] != '\0'; ++length) {
        if (length + sizeof("/stat") >= sizeof(path)) {
            return -1;
        }
        path[length] = name[length];
    }
    std::copy_n("/stat", sizeof("/stat"), path + length);
    const int fd = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1; // it ended since the listing
    }
    char stat[512];
    ssize_t got = 0;
    do {
        got = ::read(fd, stat, sizeof(stat));
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0) {
        return -1;
    }
    const char* const end = stat + got;
    const char* closing = end; // just past the last ')'
    while (closing != stat && closing[-1] != ')') {
        --closing;
    }
    // The state is one character between blanks; the parent pid follows.
    const char* const first = closing + 3;
    if (closing == stat || first >= end || closing[0] != ' ' || closing[2] != ' ') {
        return -1;
    }
    return decimal(first, std::find(first, end, ' '));
}

void sleep_a_millisecond() noexcept {
    timespec pause{.tv_sec = 0, .tv_nsec = 1'000'000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

int kill_listed_children() noexcept {
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) {
        return -1;
    }
    const long self = ::getpid();
    int killed = 0;
    alignas(dirent64) char entries[4096];
    for (;;) {
        const ssize_t got = ::getdents64(proc, entries, sizeof(entries));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (got < 0 && killed == 0) {
                killed = -1;
            }
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* const name = entry->d_name;
            const char* const name_end = name + std::strlen(name);
            const long pid = decimal(name, name_end);
            if (pid > 0 && parent_of(proc, name) == self &&
                ::kill(static_cast<pid_t>(pid), SIGKILL) == 0) {
                ++killed;
            }
        }
    }
    ::close(proc);
    return killed;
}

void end_all_children(pid_t leader) noexcept {
    if (leader > 0) {
        (void)::kill(-leader, SIGKILL);
        (void)::kill(leader, SIGKILL);
    }
    // Turns in a row in which children still ran but /proc showed none of them (a listing
    // taken while they changed): about a second of them is given up on.
    constexpr int blind_turns_allowed = 1000;
    int blind_turns = 0;
    for (;;) {
        int status = 0;
        const pid_t reaped = ::waitpid(-1, &status, WNOHANG);
        if (reaped > 0 || (reaped < 0 && errno == EINTR)) {
            continue;
        }
        if (reaped < 0) {
            return; // no child left
        }
        const int killed = kill_listed_children();
        if (killed < 0) {
            return;
        }
        if (killed > 0) {
            blind_turns = 0;
            // A killed child ends at once; its children are this process's before it is
            // reaped.
            while (::waitpid(-1, &status, 0) < 0 && errno == EINTR) {
            }
            continue;
        }
        if (++blind_turns > blind_turns_allowed) {
            return;
        }
        sleep_a_millisecond();
    }
}

void close_descriptors_from(int lowest) noexcept {
    if (::close_range(static_cast<unsigned>(lowest), ~0U, 0) == 0) {
        return;
    }
    // Kernels before 5.9: every number the limit allows, within reason.
    rlimit limit{};
    rlim_t highest = 65'536;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        highest = std::min(highest, limit.rlim_cur);
    }
    for (rlim_t fd = static_cast<rlim_t>(lowest); fd < highest; ++fd) {
        (void)::close(static_cast<int>(fd));
    }
}

} // namespace zuv::platform
