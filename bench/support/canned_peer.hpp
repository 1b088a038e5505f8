#pragma once
// An HTTP peer on 127.0.0.1 for benchmarks: fixed bodies by request target (path and query),
// each sent from its one stored copy, so that the peer adds as little as it can per request.
// Targets without a body get 404. Bodies are set before the first request.
//
//   zuv::bench::CannedPeer peer;
//   peer.serve("/repos/alice/tools", R"({"default_branch":"main"})");
//   const std::string url = peer.origin() + "/repos/alice/tools";

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include <httplib.h>

namespace zuv::bench {

class CannedPeer {
public:
    CannedPeer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const auto found = bodies_.find(request.target);
            if (found == bodies_.end()) {
                response.status = 404;
                return;
            }
            const Body& body = found->second;
            response.set_content_provider(
                body.bytes.size(), body.type.c_str(),
                [&body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(body.bytes.data() + offset,
                                      std::min<std::size_t>(length, 65'536));
                });
        });
        // Answers go out at once, not held back for the client's acknowledgement.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~CannedPeer() {
        server_.stop();
        thread_.join();
    }
    CannedPeer(const CannedPeer&) = delete;
    CannedPeer& operator=(const CannedPeer&) = delete;

    void serve(const std::string& target, std::string bytes,
               std::string type = "application/json") {
        bodies_[target] = Body{std::move(bytes), std::move(type)};
    }

    // "http://127.0.0.1:PORT".
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    struct Body {
        std::string bytes;
        std::string type;
    };
    std::map<std::string, Body> bodies_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace zuv::bench
