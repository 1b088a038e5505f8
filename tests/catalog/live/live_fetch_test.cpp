// fetch_live_resource against a fake site: the status and declared-length checks before the
// body, the 2 MiB cap while reading, the client's texts and its time-out.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "catalog/catalog.hpp"
#include "catalog/live/live_fetch.hpp"
#include "support/fake_server.hpp"

namespace zuv::catalog {
namespace {

using namespace std::chrono_literals;
using zuv::testing::FakeServer;

// The tests call fetch_live_resource against a local server and compare the body or the error
// text. In site_routes the request path itself says how many bytes or which status to send, so one
// table can walk both sides of the cap. The other two tests bring their own handlers, one to
// record the request headers and one to hold the answer back. make_live supplies the client
// settings, which only the time-out test changes.
constexpr std::size_t cap = live_body_limit;

// "/chunked/N": N bytes without a declared length; "/declared/N": a declared length of N
// with that many bytes; "/status/S": status S.
void site_routes(httplib::Server& server) {
    server.Get(R"(/chunked/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                   const std::size_t total = std::stoull(request.matches[1]);
                   response.set_chunked_content_provider(
                       "application/json", [total](std::size_t, httplib::DataSink& sink) {
                           const std::string block(64 * 1024, 'a');
                           for (std::size_t sent = 0; sent < total;) {
                               // The last block is only the remainder: for the 2 MiB cap plus one,
                               // 32 full blocks go out and then a single byte.
                               const std::size_t n = std::min(block.size(), total - sent);
                               // A failed write means the client has stopped reading, as it may
                               // once the cap is passed. Returning false ends the response there.
                               if (!sink.write(block.data(), n)) {
                                   return false;
                               }
                               sent += n;
                           }
                           // Marks the end of the chunked body; without it the server would call
                           // the provider again and send the bytes once more.
                           sink.done();
                           return true;
                       });
               });
    server.Get(R"(/declared/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                   const std::size_t total = std::stoull(request.matches[1]);
                   response.set_content_provider(
                       total, "application/json",
                       [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                           // The server calls this again with the length still to send until the
                           // declared total is out, so one block for each call is enough. The
                           // offset is ignored because all bytes are the same.
                           const std::string block(std::min<std::size_t>(length, 64 * 1024), 'b');
                           return sink.write(block.data(), block.size());
                       });
               });
    server.Get(R"(/status/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                   response.status = std::stoi(request.matches[1]);
                   // The target is a working route with a two-byte body. A client that followed
                   // the redirect would come back with a body, and the 301 and 302 cases would
                   // fail.
                   if (response.status >= 300 && response.status < 400) {
                       response.set_header("Location", "/chunked/2");
                   }
                   // A 204 answer carries no body, and the table expects an empty string for it,
                   // not an error.
                   if (response.status != 204) {
                       response.set_content("{}", "application/json");
                   }
               });
}

std::shared_ptr<LiveCatalog> make_live(http::ClientSettings settings = live_client_settings()) {
    // The folder does not exist, and opening the live catalogue over it is still expected to
    // succeed. These tests only fetch.
    auto live = new_live_catalog("/nonexistent-data-folder", Catalog{}, std::move(settings));
    EXPECT_TRUE(live.has_value());
    return *live;
}

struct FetchCase {
    std::string path;
    std::optional<std::size_t> body_size; // none: the failure text below
    std::string failure;
};

TEST(FetchLiveResource, ChecksStatusAndLengthBeforeTheBodyAndCapsIt) {
    FakeServer site(site_routes);
    const auto live = make_live();
    const std::string invalid(invalid_catalog_response_text);
    const std::string too_large(catalog_response_too_large_text);
    // One byte over the cap gives two different texts. With a declared length the answer is
    // refused as invalid before its body is read; a chunked body shows its size only while it is
    // read, so it fails as too large. Exactly the cap passes both ways.
    const FetchCase cases[] = {
        {"/chunked/" + std::to_string(cap), cap, ""},
        {"/chunked/" + std::to_string(cap + 1), std::nullopt, too_large},
        {"/declared/" + std::to_string(cap), cap, ""},
        {"/declared/" + std::to_string(cap + 1), std::nullopt, invalid},
        {"/status/204", 0, ""},
        {"/status/301", std::nullopt, invalid},
        {"/status/302", std::nullopt, invalid},
        {"/status/404", std::nullopt, invalid},
        {"/status/500", std::nullopt, invalid},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto body = fetch_live_resource(*live, site.url(c.path), "application/json");
        if (c.body_size) {
            ASSERT_TRUE(body.has_value()) << body.error();
            EXPECT_EQ(body->size(), *c.body_size);
        } else {
            ASSERT_FALSE(body.has_value());
            EXPECT_EQ(body.error(), c.failure);
        }
    }
}

TEST(FetchLiveResource, SendsTheAcceptValueAndTheLiveUserAgent) {
    // The handler runs on a thread of the server, so the two strings are written and later read
    // under this lock.
    std::mutex mutex;
    std::string accept;
    std::string agent;
    FakeServer site([&](httplib::Server& server) {
        server.Get("/k/item", [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            accept = request.get_header_value("Accept");
            agent = request.get_header_value("User-Agent");
            response.set_content("<html></html>", "text/html");
        });
    });
    const auto live = make_live();
    auto body = fetch_live_resource(*live, site.url("/k/item"), "text/html");
    ASSERT_TRUE(body.has_value()) << body.error();
    EXPECT_EQ(*body, "<html></html>");
    std::lock_guard lock(mutex);
    EXPECT_EQ(accept, "text/html");
    EXPECT_EQ(agent, "zuvskills-desktop/0.5");
}

TEST(FetchLiveResource, PassesTheClientsTextOnForATimeOutOrNoConnection) {
    FakeServer site([](httplib::Server& server, zuv::testing::Gate& gate) {
        server.Get("/slow", [&gate](const httplib::Request&, httplib::Response& response) {
            gate.wait();
            response.set_content("{}", "application/json");
        });
    });
    http::ClientSettings quick = live_client_settings();
    // The handler waits at a gate that the test body does not open, so this short limit runs out
    // before any answer is sent.
    quick.total_timeout = 150ms;
    const auto live = make_live(quick);

    auto slow = fetch_live_resource(*live, site.url("/slow"), "application/json");
    ASSERT_FALSE(slow.has_value());
    EXPECT_NE(slow.error().find("timed out"), std::string::npos) << slow.error();

    // A server is started only to learn a port and is gone at the end of the block, so nothing
    // should listen there when the next request is made.
    int closed_port = 0;
    {
        FakeServer gone([](httplib::Server&) {});
        closed_port = gone.port();
    }
    auto refused = fetch_live_resource(
        *live, "http://127.0.0.1:" + std::to_string(closed_port) + "/", "application/json");
    ASSERT_FALSE(refused.has_value());
    // No response arrived, so the text must not be the one for an invalid response. The client's
    // exact wording is left open.
    EXPECT_NE(refused.error(), std::string(invalid_catalog_response_text));
    EXPECT_FALSE(refused.error().empty());
}

} // namespace
} // namespace zuv::catalog
