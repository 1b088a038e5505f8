// The idle time-out (no byte for that long while waiting or reading, with no limit on the
// whole) and the body handed over piece by piece.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http/client.hpp"
#include "http/status_error.hpp"
#include "support/fake_server.hpp"

namespace zuv::http {
namespace {

using namespace std::chrono_literals;
using testing::FakeServer;

// Sets no total time-out, so a request made with this client is tested against the idle limit.
HttpClient idle_client(std::chrono::milliseconds idle) {
    auto client = HttpClient::build({.user_agent = "zuv-test/1", .idle_timeout = idle});
    EXPECT_TRUE(client.has_value()) << client.error();
    return std::move(*client);
}

// Returns the server as a temporary, which is built directly in the caller's variable and not
// moved there.
FakeServer slow_server() {
    return FakeServer([](httplib::Server& server, testing::Gate& gate) {
        // No answer until the test ends.
        server.Get("/silent", [&gate](const httplib::Request&, httplib::Response& response) {
            gate.wait();
            response.set_content("late", "text/plain");
        });
        // A head and one piece, then nothing.
        server.Get("/stall", [&gate](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/plain", [&gate](std::size_t offset, httplib::DataSink& sink) {
                    // The offset is the number of bytes sent so far: 0 on the first call and 3
                    // after "abc", so the second call goes to the gate.
                    if (offset == 0) {
                        return sink.write("abc", 3);
                    }
                    gate.wait();
                    // Stops without sink.done(), so the body is never ended properly.
                    return false;
                });
        });
        // Eight pieces 100 ms apart: 800 ms in all, never 250 ms without a byte.
        server.Get("/steady", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      // Each piece is one byte, so the offset doubles as a
                                                      // count of pieces, and at 8 the body is closed.
                                                      if (offset >= 8) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::this_thread::sleep_for(100ms);
                                                      return sink.write("s", 1);
                                                  });
        });
        server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            // Larger than four pieces of 64 KiB, which the piece test counts on.
            response.set_content(std::string(300'000, 'L'), "application/octet-stream");
        });
    });
}

TEST(IdleTimeout, EndsAWaitAndAStallButNotASteadyBody) {
    FakeServer server = slow_server();
    // 250 ms lies between the 100 ms gap of "/steady" and its 800 ms total, so the test tells an
    // idle limit from a limit on the whole.
    const HttpClient client = idle_client(250ms);

    const auto silent = client.send({.url = server.url("/silent"), .body_limit = 100});
    ASSERT_FALSE(silent);
    EXPECT_EQ(silent.error().kind, FailureKind::timeout);
    // The text is pinned and names the configured limit.
    EXPECT_EQ(silent.error().text, "Operation timed out: no data for 250 milliseconds");

    const auto stalled = client.send({.url = server.url("/stall"), .body_limit = 100});
    ASSERT_FALSE(stalled);
    // The same silence gets another kind once the head has arrived: it counts as a failure while
    // reading the body, not as a timeout.
    EXPECT_EQ(stalled.error().kind, FailureKind::body_read) << "the head had come";

    const auto steady = client.send({.url = server.url("/steady"), .body_limit = 100});
    ASSERT_TRUE(steady) << steady.error().text;
    // All eight bytes arrive although the transfer takes over three times the idle limit, because
    // each byte starts the wait anew.
    EXPECT_EQ(steady->body, "ssssssss");
}

TEST(BodyPieces, EachPieceAtMost64KiBInOrder) {
    FakeServer server = slow_server();
    // A generous limit, so that a slow machine does not end the transfer early.
    const HttpClient client = idle_client(5s);
    std::string joined;
    std::vector<std::size_t> received;
    const auto answer =
        client.send({.url = server.url("/large"),
                     .body_limit = 1'000'000,
                     .on_body_piece = [&](std::string_view piece, std::size_t so_far) {
                         EXPECT_LE(piece.size(), body_read_size);
                         joined += piece;
                         // The second argument is the running total including the current piece,
                         // which is why the last one equals the full size.
                         received.push_back(so_far);
                     }});
    ASSERT_TRUE(answer) << answer.error().text;
    // Handing out pieces does not replace the collected body: the answer still holds all of it, in
    // the same order.
    EXPECT_EQ(joined, answer->body);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), 300'000U);
    // 300,000 / 65,536 is about 4.6, so pieces within the limit number at least five. There may be
    // more, as a piece can be smaller.
    EXPECT_GE(received.size(), 5U);
}

TEST(StatusErrorText, OneWordingForEveryClient) {
    EXPECT_EQ(status_error_text(404, "https://h.example/a"),
              "HTTP status 404 Not Found for url (https://h.example/a)");
    // A status without a known reason phrase leaves the phrase out, with no double space.
    EXPECT_EQ(status_error_text(599, "http://x"), "HTTP status 599 for url (http://x)");
    // Error statuses run from 400 to 599, both included; the values just outside are checked as
    // well.
    EXPECT_TRUE(is_error_status(400));
    EXPECT_TRUE(is_error_status(599));
    EXPECT_FALSE(is_error_status(399));
    EXPECT_FALSE(is_error_status(600));
}

} // namespace
} // namespace zuv::http
