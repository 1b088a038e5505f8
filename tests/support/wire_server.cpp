/*
 * Plays a scripted HTTP peer on one background thread, which reads, records and answers a
 * connection before it takes the next. The head is split by hand into a list, so repeated headers
 * stay apart. The mutex guards the recorded requests, which the test's thread copies out, and an
 * atomic flag ends the loop. A request is recorded before its reply goes out, so a client that has
 * its answer will find the request in the list.
 */
#include "support/wire_server.hpp"

#include <cstdlib>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuv::testing {
namespace {

// Tested before each read of up to 4096 bytes, so a request can pass this by at most 4095.
constexpr std::size_t most_request_bytes = 1 << 20;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads until `done` says the bytes so far hold all there is, the peer stops or a cap.
template <class Done>
void read_until(int connection, std::string& bytes, Done done) {
    char buffer[4096];
    while (!done(bytes) && bytes.size() < most_request_bytes) {
        pollfd ready{connection, POLLIN, 0};
        // The five seconds bound each wait for more bytes, not the whole request. Callers aren't
        // told why reading stopped and must look at the bytes.
        if (::poll(&ready, 1, 5000) <= 0) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

WireServer::WireServer(std::string reply)
    : reply_(std::move(reply)), listener_(listen_on_loopback(8)) {
    thread_ = std::thread([this] { serve(); });
}

WireServer::~WireServer() {
    stopping_ = true;
    // Joined before the socket is closed, so the loop never waits on a closed descriptor.
    thread_.join();
    ::close(listener_.socket);
}

std::vector<WireRequest> WireServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void WireServer::serve() {
    while (!stopping_) {
        if (const auto connection = next_connection(listener_, 20)) {
            answer(*connection);
            ::close(*connection);
        }
    }
}

void WireServer::answer(int connection) {
    std::string bytes;
    read_until(connection, bytes,
               [](const std::string& b) { return b.find("\r\n\r\n") != std::string::npos; });
    const std::size_t head_end = bytes.find("\r\n\r\n");
    if (head_end == std::string::npos) {
        return;
    }
    WireRequest request;
    std::size_t body_length = 0;
    std::string_view head(bytes.data(), head_end);
    bool first = true;
    while (!head.empty()) {
        const std::size_t end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        // The head was cut before its blank line, so the last header has no line end and empties
        // the view here.
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 2);
        if (first) {
            request.request_line = std::string(line);
            first = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        std::string name(line.substr(0, colon));
        std::string value(colon == std::string_view::npos ? std::string_view()
                                                          : trimmed(line.substr(colon + 1)));
        if (name == "Content-Length") {
            body_length = std::strtoull(value.c_str(), nullptr, 10);
        }
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    const std::size_t body_start = head_end + 4;
    // The first read may already have taken some or all of the body; then this one waits only for
    // the rest.
    read_until(connection, bytes,
               [&](const std::string& b) { return b.size() >= body_start + body_length; });
    request.body = bytes.substr(body_start, body_length);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    std::string_view left = reply_;
    while (!left.empty()) {
        // Without MSG_NOSIGNAL, a peer that hung up early would end the whole test process with
        // SIGPIPE.
        const ssize_t sent = ::send(connection, left.data(), left.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        left.remove_prefix(static_cast<std::size_t>(sent));
    }
}

} // namespace zuv::testing
