/*
 * Runs one HTTP server per peer, bound to the given address on a free port, and answers each GET
 * from a map keyed by the exact target. Each request is stored with its headers under the mutex;
 * log() and last_headers() are both drawn from that one list, so they agree with requests().
 * Answers may be set or replaced while the server runs and apply from the next request on.
 */
#include "support/fake_peer.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "support/served_connections.hpp"

namespace zuv::testing {

FakePeer::FakePeer(std::string address, std::string host)
    : address_(address), host_(host.empty() ? address : std::move(host)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        CannedAnswer reply{.status = 500, .body = "{}", .headers = {}, .chunked = false};
        {
            const std::scoped_lock lock(mutex_);
            requests_.push_back({request.target, request.headers});
            // The query is part of the key: an answer set for "/a" is not found for "/a?page=2".
            if (const auto found = answers_.find(request.target); found != answers_.end()) {
                reply = found->second;
            }
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) {
            response.set_header(name, value);
        }
        if (!reply.chunked) {
            response.set_content(reply.body, "application/json");
            return;
        }
        auto body = std::make_shared<std::string>(std::move(reply.body));
        response.set_chunked_content_provider(
            "application/json",
            [body, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                while (sent < body->size()) {
                    // Sends at most 65536 bytes a write: a body of 150000 goes out as 65536, 65536
                    // and 18928.
                    const std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - sent);
                    if (!sink.write(body->data() + sent, n)) {
                        // A failed write, as when the client has gone, ends the answer early.
                        return false;
                    }
                    sent += n;
                }
                sink.done();
                return true;
            });
    });
    // Answers go out at once, not held back for the client's acknowledgement.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port(address);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakePeer::~FakePeer() {
    // Connections are ended before the stop, and the join comes last because the thread returns
    // only once the server has stopped.
    end_served_connections(address_, port_);
    server_.stop();
    thread_.join();
}

std::string FakePeer::base(const std::string& host) const {
    return "http://" + host + ":" + std::to_string(port_);
}

void FakePeer::answer(const std::string& target, CannedAnswer reply) {
    const std::scoped_lock lock(mutex_);
    answers_[target] = std::move(reply);
}

void FakePeer::redirect(const std::string& target, const std::string& location) {
    answer(target,
           {.status = 302, .body = "", .headers = {{"Location", location}}, .chunked = false});
}

std::vector<std::string> FakePeer::log() const {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> targets;
    for (const PeerRequest& request : requests_) {
        targets.push_back(request.target);
    }
    return targets;
}

std::vector<PeerRequest> FakePeer::requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

httplib::Headers FakePeer::last_headers() const {
    const std::scoped_lock lock(mutex_);
    // Before the first request there is no last entry to read, so the result is empty headers.
    return requests_.empty() ? httplib::Headers{} : requests_.back().headers;
}

} // namespace zuv::testing
