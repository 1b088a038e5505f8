/*
 * Serves canned answers from one catch-all GET route on a server thread, while the test's thread
 * sets answers and reads the log. The mutex guards the answers, the log and the last headers,
 * which both threads touch. The constructor returns only once the server runs, and the destructor
 * stops it before joining.
 */
#include "support/fake_github.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

namespace zuv::testing {

FakeGithub::FakeGithub() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Stands when the target has no canned answer.
        CannedAnswer reply{.status = 500, .body = "{}", .headers = {}, .chunked = false};
        {
            // Held only to log the request and copy the answer out, so a slow send never blocks
            // the test's calls. The entry is made before the answer goes out, so a client that has
            // its answer finds the request logged.
            const std::scoped_lock lock(mutex_);
            log_.push_back(request.target);
            last_headers_ = request.headers;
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
        // The provider runs after this handler has returned, so it shares ownership of the body.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        response.set_chunked_content_provider(
            "application/json",
            [body, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                while (sent < body->size()) {
                    const std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - sent);
                    if (!sink.write(body->data() + sent, n)) {
                        return false;
                    }
                    sent += n;
                }
                sink.done();
                return true;
            });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the loop to start, as a stop() that came earlier could be lost and leave join()
    // waiting.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeGithub::~FakeGithub() {
    server_.stop();
    thread_.join();
}

std::string FakeGithub::base(const std::string& host) const {
    return "http://" + host + ":" + std::to_string(port_);
}

void FakeGithub::answer(const std::string& target, CannedAnswer reply) {
    const std::scoped_lock lock(mutex_);
    answers_[target] = std::move(reply);
}

void FakeGithub::redirect(const std::string& target, const std::string& location) {
    answer(target,
           {.status = 302, .body = "", .headers = {{"Location", location}}, .chunked = false});
}

std::vector<std::string> FakeGithub::log() const {
    const std::scoped_lock lock(mutex_);
    return log_;
}

httplib::Headers FakeGithub::last_headers() const {
    const std::scoped_lock lock(mutex_);
    return last_headers_;
}

} // namespace zuv::testing
