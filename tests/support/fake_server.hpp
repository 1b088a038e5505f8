#pragma once
// A fake peer on 127.0.0.1: a cpp-httplib server on a free port, its routes given up front,
// serving on its own thread until the test ends. A Gate holds an answer back until the test
// (or its end) lets it go, so that time-out tests never wait for the server.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <httplib.h>

#include "support/served_connections.hpp"

namespace zuv::testing {

class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until the gate opens, at most `limit` (a few seconds by default).
    void wait(std::chrono::seconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class FakeServer {
public:
    explicit FakeServer(const std::function<void(httplib::Server&)>& routes)
        : FakeServer([&](httplib::Server& server, Gate&) { routes(server); }) {}
    // Routes that hold answers back wait on the gate.
    explicit FakeServer(const std::function<void(httplib::Server&, Gate&)>& routes) {
        routes(server_, gate_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from here on; requests wait until the loop below takes them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is lost on a server whose loop has not started yet.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeServer() {
        gate_.open();
        end_served_connections("127.0.0.1", port_);
        server_.stop();
        thread_.join();
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return origin() + path; }
    // Opened when the server goes, before it stops.
    Gate& gate() { return gate_; }

private:
    Gate gate_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace zuv::testing
