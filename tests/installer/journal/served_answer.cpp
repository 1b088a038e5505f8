/*
 * Forks a child process that runs the HTTP server, and ties it to the object with two pipes. The
 * child writes its port into the first, and the constructor turns it into the base address. The
 * second carries no data: its end of file tells the child to exit, and the destructor brings that
 * about before it reaps the child.
 */
#include "installer/journal/served_answer.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/fake_peer.hpp"

namespace zuv::installer::test {
namespace {

// The server's side: the peer started, its port told, then served until the hold pipe ends.
[[noreturn]] void serve(const std::string& target, const std::string& body, int ready, int hold) {
    // Not destroyed: the process ends with _exit, and the server thread with it.
    testing::FakePeer peer("127.0.0.1");
    peer.answer(target, {.status = 200, .body = body, .headers = {}, .chunked = false});
    const int port = peer.port();
    if (::write(ready, &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
        ::_exit(1);
    }
    ::close(ready);
    char byte = 0;
    while (::read(hold, &byte, 1) > 0) {
    }
    ::_exit(0);
}

} // namespace

ServedAnswer::ServedAnswer(const std::string& target, const std::string& body) {
    int ready[2] = {-1, -1};
    int hold[2] = {-1, -1};
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    server_ = ::fork();
    if (server_ == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        serve(target, body, ready[1], hold[0]);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    int port = 0;
    // The write end is closed here by now, so a child that dies early gives end of file instead of
    // a hang, and base_ stays empty.
    if (server_ > 0 && ::read(ready[0], &port, sizeof port) == static_cast<ssize_t>(sizeof port)) {
        base_ = "http://127.0.0.1:" + std::to_string(port);
    }
    ::close(ready[0]);
}

ServedAnswer::~ServedAnswer() {
    // Closed before the wait: the child leaves its read loop only at end of file, so waiting first
    // would block.
    if (hold_ >= 0) {
        ::close(hold_);
    }
    if (server_ > 0) {
        int status = 0;
        ::waitpid(server_, &status, 0);
    }
}

} // namespace zuv::installer::test
