/*
 * Carries requests from httplib to a dispatcher function and its replies back. The constructor
 * binds the port, so port() is known before start() hands over the store and begins listening on a
 * second thread. The handlers read the store through site_, which must outlive the serving, and
 * stop() ends it all, also from the destructor.
 */
#include "support/fake_site/site_server.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/fake_site/site_dispatch.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteRequest site_request_of(const httplib::Request& request) {
    SiteRequest site_request{.method = request.method,
                             .target = request.target,
                             .path = request.target.substr(0, request.target.find('?')),
                             .query = {},
                             .headers = WireOrderServer::current_headers(),
                             .body = request.body};
    // httplib may hold a key several times; try_emplace keeps the first, so "?a=1&a=2" gives "1".
    for (const auto& [key, value] : request.params) {
        site_request.query.try_emplace(key, value);
    }
    return site_request;
}

// The body's bytes in pieces, each after a pause, the first after a longer one so that the head
// goes alone; with or without a declared length.
void send_paced_body(std::shared_ptr<const AppDownload> body, const std::string& content_type,
                     httplib::Response& response) {
    // A piece of 0 would write nothing and never move the offset on, hence at least 1.
    const std::size_t piece = std::max<std::size_t>(1, body->piece);
    // The lambda holds a share of the body, because httplib calls it after the handler has
    // returned.
    const auto send_from = [body, piece](std::size_t offset, httplib::DataSink& sink) {
        // With a pause of 2 ms the first piece waits 20 ms.
        std::this_thread::sleep_for(offset == 0 ? 10 * body->pause : body->pause);
        // The last piece is cut to what is left: 40,000 bytes in pieces of 16,384 end with one of
        // 7,232.
        const std::size_t size = std::min(piece, body->bytes.size() - offset);
        return sink.write(body->bytes.data() + offset, size);
    };
    if (body->declare_length) {
        response.set_content_provider(
            body->bytes.size(), content_type,
            [send_from](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return send_from(offset, sink);
            });
        return;
    }
    response.set_chunked_content_provider(
        content_type, [body, send_from](std::size_t offset, httplib::DataSink& sink) {
            // A chunked body has no known end, so done() must say so; an empty body gets there on
            // the first call.
            if (offset >= body->bytes.size()) {
                sink.done();
                return true;
            }
            return send_from(offset, sink);
        });
}

} // namespace

SiteServer::SiteServer(const std::string& address, int port, SiteDispatcher dispatcher)
    : dispatcher_(dispatcher) {
    // The handler keeps this, so the server object must stay where it is; copying is deleted.
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Delete(".*", handler);
    if (port == 0) {
        port_ = server_.bind_to_any_port(address);
    } else if (server_.bind_to_port(address, port)) {
        port_ = port;
    }
    // A failed bind leaves port_ at 0 or below in both branches.
    if (port_ <= 0) {
        throw std::runtime_error("the fake site cannot listen on " + address + " port " +
                                 std::to_string(port));
    }
}

SiteServer::~SiteServer() {
    stop();
}

void SiteServer::start(SiteStore& site) {
    // Set before the thread starts, since handle() dereferences it for the first request.
    site_ = &site;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SiteServer::stop() {
    // Covers a server that was never started, whose site_ is still null, and a second stop().
    if (!thread_.joinable()) {
        return;
    }
    // Held delays end first; otherwise join() would wait for handlers still sleeping in them.
    site_->forced.stop();
    server_.stop();
    thread_.join();
}

void SiteServer::handle(const httplib::Request& request, httplib::Response& response) {
    const SiteReply reply = dispatcher_(*site_, site_request_of(request));
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    if (reply.paced_body != nullptr) {
        send_paced_body(reply.paced_body, reply.content_type, response);
        return;
    }
    response.set_content(reply.body, reply.content_type);
}

} // namespace zuv::testing::fake_site
