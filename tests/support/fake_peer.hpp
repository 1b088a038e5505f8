#pragma once
// A fake HTTP peer on a loopback address: canned answers by request target (path and query),
// and a log of every request asked for with its headers. GitHub's API and the two registries
// are fakes of this kind (fake_github.hpp, fake_registries.hpp), each on a host of its own, so
// that clients which tell peers apart by host, not by port, can be tested.

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace zuv::testing {

struct CannedAnswer {
    int status = 200;
    std::string body;
    std::multimap<std::string, std::string> headers;
    bool chunked = false; // sent without a declared length
};

struct PeerRequest {
    std::string target; // path and query as sent
    httplib::Headers headers;
};

class FakePeer {
public:
    // Listens on `address` (any address of 127.0.0.0/8) and names itself `host` in base();
    // an empty host names the address.
    explicit FakePeer(std::string address, std::string host = "");
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    // "http://{host}:{port}".
    std::string base() const { return base(host_); }
    // The same server named another way ("localhost").
    std::string base(const std::string& host) const;
    // The host the peer names itself by.
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // Targets without a canned answer get 500.
    void answer(const std::string& target, CannedAnswer reply);
    void answer_json(const std::string& target, const std::string& body, int status = 200) {
        answer(target, {.status = status, .body = body, .headers = {}, .chunked = false});
    }
    void redirect(const std::string& target, const std::string& location);

    std::vector<std::string> log() const;
    std::vector<PeerRequest> requests() const;
    httplib::Headers last_headers() const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::string address_;
    std::string host_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, CannedAnswer> answers_;
    std::vector<PeerRequest> requests_;
};

} // namespace zuv::testing
