#pragma once
// A fake GitHub REST API on 127.0.0.1: canned answers by request target (path and query), a log
// of the targets asked for, and the headers of the last request.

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

class FakeGithub {
public:
    FakeGithub();
    ~FakeGithub();
    FakeGithub(const FakeGithub&) = delete;
    FakeGithub& operator=(const FakeGithub&) = delete;

    // "http://127.0.0.1:{port}"; `host` may name the same server another way ("localhost").
    std::string base(const std::string& host = "127.0.0.1") const;
    int port() const { return port_; }

    // Targets without a canned answer get 500.
    void answer(const std::string& target, CannedAnswer reply);
    void answer_json(const std::string& target, const std::string& body, int status = 200) {
        answer(target, {.status = status, .body = body, .headers = {}, .chunked = false});
    }
    void redirect(const std::string& target, const std::string& location);

    std::vector<std::string> log() const;
    httplib::Headers last_headers() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, CannedAnswer> answers_;
    std::vector<std::string> log_;
    httplib::Headers last_headers_;
};

} // namespace zuv::testing
