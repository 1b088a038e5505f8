/*
 * Runs an HTTP server on a thread of its own, answering from stored bodies and logging each path.
 * The handler runs on the server's side while serve() and requested() are called from outside, so
 * one mutex guards both the answers and the log.
 */
#include "support/fake_github_api.hpp"

#include <chrono>
#include <utility>

namespace zuv::fuzz {

FakeGithubApi::FakeGithubApi() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        requested_.push_back(request.path);
        const std::string* body = &answers_.repository;
        // The path's fragment picks the body, and a path with neither fragment gets the
        // repository's.
        if (request.path.find("/git/trees/") != std::string::npos) {
            body = &answers_.tree;
        } else if (request.path.find("/commits/") != std::string::npos) {
            body = &answers_.commit;
        }
        if (body->empty()) {
            response.status = 404;
            return;
        }
        response.set_content(*body, "application/json");
    });
    // Binding comes before the thread starts, so the port is already known when base() is called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeGithubApi::~FakeGithubApi() {
    // stop() must come first: it makes the listening call return, without which join() would wait
    // forever.
    server_.stop();
    thread_.join();
}

std::string FakeGithubApi::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeGithubApi::serve(GithubAnswers answers) {
    std::lock_guard lock(mutex_);
    answers_ = std::move(answers);
    requested_.clear();
}

std::vector<std::string> FakeGithubApi::requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

} // namespace zuv::fuzz
