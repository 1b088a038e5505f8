#pragma once
// A listener on 127.0.0.1 that stands in for a host outside a window's rules: it answers
// nothing and counts the TCP connections made to it (a connection opened ahead of need sends
// no request, so only the connection itself can be seen). Each is closed once accepted.

#include <atomic>
#include <string>
#include <thread>

#include "support/loopback_listener.hpp"

namespace zuv::testing {

class ConnectionCounter {
public:
    ConnectionCounter();
    ~ConnectionCounter();
    ConnectionCounter(const ConnectionCounter&) = delete;
    ConnectionCounter& operator=(const ConnectionCounter&) = delete;

    int port() const { return listener_.port; }
    // How many connections were accepted so far.
    int connections() const { return connections_; }

private:
    void serve();

    LoopbackListener listener_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

} // namespace zuv::testing
