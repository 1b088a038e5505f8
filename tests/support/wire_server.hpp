#pragma once
// A fake peer on 127.0.0.1 that keeps every request's head lines exactly as they came on the
// wire, in their order (cpp-httplib's servers hand headers over sorted by name). Each
// connection carries one request; the reply is the fixed text given, sent as it stands.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/loopback_listener.hpp"

namespace zuv::testing {

struct WireRequest {
    std::string request_line;                                 // "GET /api/x HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers; // as sent, in order
    std::string body;
};

class WireServer {
public:
    // `reply` is the whole answer: status line, headers, blank line and body.
    explicit WireServer(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                                            "Connection: close\r\n\r\n{}");
    ~WireServer();
    WireServer(const WireServer&) = delete;
    WireServer& operator=(const WireServer&) = delete;

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(listener_.port); }
    std::vector<WireRequest> requests();

private:
    void serve();
    void answer(int connection);

    std::string reply_;
    LoopbackListener listener_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<WireRequest> requests_;
    std::thread thread_;
};

} // namespace zuv::testing
