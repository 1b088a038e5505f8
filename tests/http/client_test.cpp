// The HTTP client against fake peers on 127.0.0.1: body caps, the head judged before the body,
// statuses, redirect policies, time-outs and the failures' kinds.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http/client.hpp"
#include "support/fake_server.hpp"

namespace zuv::http {
namespace {

using namespace std::chrono_literals;
using testing::FakeServer;

// 2,097,152 bytes, the body limit for the tests that probe the boundary or need ample room.
constexpr std::size_t cap = 2 * 1024 * 1024;

// Takes the settings by value and overwrites the user agent, so a test cannot choose its own;
// SendsItsUserAgentHeadersMethodAndBody relies on that fixed value.
HttpClient make_client(ClientSettings settings = {}) {
    settings.user_agent = "zuv-test/1";
    auto client = HttpClient::build(std::move(settings));
    // The error is read only if the expectation fails, since gtest evaluates the streamed message
    // just then.
    EXPECT_TRUE(client.has_value()) << client.error();
    return std::move(*client);
}

// "/bytes/N": N bytes of "x", sent in chunks without a declared length.
void bytes_route(httplib::Server& server) {
    server.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        const std::size_t total = std::stoull(request.matches[1]);
        response.set_chunked_content_provider(
            "application/octet-stream",
            [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                // Pieces of 64 KiB, the last one cut to what is left. For cap + 1 bytes that is 32
                // full pieces and then a single byte.
                const std::string chunk(64 * 1024, 'x');
                while (sent < total) {
                    const std::size_t n = std::min(chunk.size(), total - sent);
                    // A failed write means the client has gone, which is expected once it stops at
                    // its cap. Returning false ends the provider instead of looping on.
                    if (!sink.write(chunk.data(), n)) {
                        return false;
                    }
                    sent += n;
                }
                // Ends the chunked body properly. For "/bytes/0" the loop is skipped and this is
                // all that happens, which gives a complete, empty body.
                sink.done();
                return true;
            });
    });
}

// One body size and the outcome expected for it; kept is the number of bytes left in the answer,
// which differs from size once the cap is passed.
struct BodyCase {
    std::size_t size;
    BodyState state;
    std::size_t kept;
};

TEST(HttpClientBody, ReadsUpToTheCapAndStopsAtTheFirstByteBeyond) {
    FakeServer server(bytes_route);
    const HttpClient client = make_client();
    // Nothing, exactly the cap, one byte beyond and far beyond. Both oversized bodies keep exactly
    // cap bytes.
    const BodyCase cases[] = {
        {0, BodyState::complete, 0},
        {cap, BodyState::complete, cap},
        {cap + 1, BodyState::over_limit, cap},
        {4 * cap, BodyState::over_limit, cap},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.size);
        auto answer =
            client.send({.url = server.url("/bytes/" + std::to_string(c.size)), .body_limit = cap});
        // Going over the limit is not a failure of send(): the answer arrives and body_state says
        // that it was cut.
        ASSERT_TRUE(answer.has_value()) << answer.error().text;
        EXPECT_EQ(answer->head.status, 200);
        // No declared length, so the cap must have been applied by counting bytes and not by
        // reading the head.
        EXPECT_FALSE(answer->head.content_length().has_value());
        EXPECT_EQ(answer->body_state, c.state);
        EXPECT_EQ(answer->body.size(), c.kept);
    }
}

TEST(HttpClientHead, IsJudgedBeforeTheBodyIsRead) {
    std::atomic<std::size_t> provided{0};
    FakeServer server([&](httplib::Server& s) {
        s.Get("/declared", [&](const httplib::Request&, httplib::Response& response) {
            // A provider with a fixed size makes the server declare a Content-Length of cap + 1,
            // which the client can see before a single body byte.
            response.set_content_provider(
                cap + 1, "application/json",
                [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The length argument is what remains to be sent, so the smaller of the two
                    // never overruns the declared size. The server calls again until all is sent
                    // or a write fails.
                    const std::string block(std::min<std::size_t>(length, 64 * 1024), 'y');
                    provided += block.size();
                    static_cast<void>(offset);
                    return sink.write(block.data(), block.size());
                });
        });
    });
    const HttpClient client = make_client();
    // Optional, so that a head without a length, or a callback that was not called, cannot pass
    // for a length.
    std::optional<std::uint64_t> seen_length;
    long seen_status = 0;
    auto answer = client.send({.url = server.url("/declared"),
                               .body_limit = cap,
                               .accept_head = [&](const ResponseHead& head) {
                                   seen_status = head.status;
                                   seen_length = head.content_length();
                                   // Turning the head down ends the exchange before the body, yet
                                   // send() still gives an answer holding the head.
                                   return false;
                               }});
    ASSERT_TRUE(answer.has_value()) << answer.error().text;
    EXPECT_EQ(seen_status, 200);
    EXPECT_EQ(seen_length, cap + 1);
    // The declared length is over body_limit as well, so unread rather than over_limit shows that
    // accept_head had its say first.
    EXPECT_EQ(answer->body_state, BodyState::unread);
    EXPECT_TRUE(answer->body.empty());
}

TEST(HttpClientStatus, EveryStatusIsTheAnswerAsItCame) {
    // Declared before the server because its handlers hold a reference: locals are destroyed in
    // reverse order, so the counter outlives the server.
    std::atomic<int> redirect_targets_hit{0};
    FakeServer server([&](httplib::Server& s) {
        s.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            // The 3xx answers point to a target that exists, so a client that followed one would
            // raise the counter and return "moved".
            if (response.status >= 300 && response.status < 400) {
                response.set_header("Location", "/target");
            }
            // HTTP allows no body with status 204, hence the empty body expected for it below.
            if (response.status != 204) {
                response.set_content("status body", "text/plain");
            }
        });
        s.Get("/target", [&](const httplib::Request&, httplib::Response& response) {
            ++redirect_targets_hit;
            response.set_content("moved", "text/plain");
        });
    });
    // No redirect policy is set here, and without one the client follows nothing.
    const HttpClient client = make_client();
    for (const int status : {204, 301, 302, 404, 500}) {
        SCOPED_TRACE(status);
        auto answer = client.send(
            {.url = server.url("/status/" + std::to_string(status)), .body_limit = cap});
        ASSERT_TRUE(answer.has_value()) << answer.error().text;
        EXPECT_EQ(answer->head.status, status);
        EXPECT_EQ(answer->body, status == 204 ? "" : "status body");
        // The answer carries the URL it came from, which is the requested one as no redirect was
        // taken.
        EXPECT_EQ(answer->url, server.url("/status/" + std::to_string(status)));
    }
    EXPECT_EQ(redirect_targets_hit, 0);
}

TEST(HttpClientRequest, SendsItsUserAgentHeadersMethodAndBody) {
    // Handlers run on the server's threads while the test reads the recorded request on its own,
    // so both sides take this lock.
    std::mutex mutex;
    httplib::Request received;
    FakeServer server([&](httplib::Server& s) {
        const auto record = [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            received = request;
            response.set_content("ok", "text/plain");
        };
        s.Get("/echo", record);
        s.Post("/echo", record);
        s.Delete("/echo", record);
    });
    const HttpClient client = make_client();

    // No method is given, and the check below shows that GET is the default.
    auto got = client.send(
        {.url = server.url("/echo"), .headers = {{"Accept", "text/html"}}, .body_limit = 16});
    ASSERT_TRUE(got.has_value()) << got.error().text;
    {
        // The block lets go of the lock before the next send. Held any longer, it would block the
        // handler, which needs the same mutex, while the test waits for that handler's answer.
        std::lock_guard lock(mutex);
        EXPECT_EQ(received.method, "GET");
        EXPECT_EQ(received.get_header_value("User-Agent"), "zuv-test/1");
        EXPECT_EQ(received.get_header_value("Accept"), "text/html");
    }

    auto posted = client.send({.method = Method::post,
                               .url = server.url("/echo"),
                               .headers = {{"Content-Type", "application/json"}},
                               .body = R"({"a":1})",
                               .body_limit = 16});
    ASSERT_TRUE(posted.has_value()) << posted.error().text;
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.body, R"({"a":1})");
        EXPECT_EQ(received.get_header_value("Content-Type"), "application/json");
    }

    auto deleted =
        client.send({.method = Method::del, .url = server.url("/echo"), .body_limit = 16});
    ASSERT_TRUE(deleted.has_value()) << deleted.error().text;
    // No inner block is needed here because no further request follows.
    std::lock_guard lock(mutex);
    EXPECT_EQ(received.method, "DELETE");
    // The Content-Type belonged to the earlier POST; a request without a body must neither inherit
    // it nor get one added.
    EXPECT_FALSE(received.has_header("Content-Type"));
}

// "/hop/N" redirects to "/hop/N-1"; "/hop/0" answers "landed".
void hop_routes(httplib::Server& server) {
    server.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        // The number is the count of redirects still to come: "/hop/2" leads through "/hop/1" to
        // "/hop/0".
        const int left = std::stoi(request.matches[1]);
        if (left == 0) {
            response.set_content("landed", "text/plain");
            return;
        }
        response.status = 302;
        // The Location is a bare path, so the client has to resolve it against the current URL
        // before asking its policy.
        response.set_header("Location", "/hop/" + std::to_string(left - 1));
        // A body of its own lets the test tell a refused redirect from the final page.
        response.set_content("redirect body", "text/plain");
    });
}

TEST(HttpClientRedirects, FollowsOnlyWhatThePolicyAllows) {
    FakeServer server(hop_routes);
    // Each call of the policy leaves its target and the URLs visited so far.
    std::vector<std::pair<std::string, std::vector<std::string>>> asked;
    // At most two redirects, as the GitHub client allows.
    const HttpClient client = make_client(
        {.redirects = [&](std::string_view target, std::span<const std::string> visited) {
            // Both arguments are non-owning views, so they are copied into strings that can be
            // checked after send() returns.
            asked.emplace_back(std::string(target),
                               std::vector<std::string>(visited.begin(), visited.end()));
            // The list includes the starting URL: it has 1 entry at the first redirect, 2 at the
            // second and 3 at the third, which is refused.
            return visited.size() <= 2;
        }});

    auto two = client.send({.url = server.url("/hop/2"), .body_limit = cap});
    ASSERT_TRUE(two.has_value()) << two.error().text;
    EXPECT_EQ(two->head.status, 200);
    EXPECT_EQ(two->body, "landed");
    EXPECT_EQ(two->url, server.url("/hop/0"));
    // Two redirects mean two questions; arriving at "/hop/0" with status 200 asks nothing more.
    ASSERT_EQ(asked.size(), 2U);
    // The policy sees the absolute target, although the server sent just a path.
    EXPECT_EQ(asked[0].first, server.url("/hop/1"));
    EXPECT_EQ(asked[0].second, std::vector<std::string>{server.url("/hop/2")});
    EXPECT_EQ(asked[1].second,
              (std::vector<std::string>{server.url("/hop/2"), server.url("/hop/1")}));

    // The third redirect is refused: its answer is the response, body and all.
    auto three = client.send({.url = server.url("/hop/3"), .body_limit = cap});
    ASSERT_TRUE(three.has_value()) << three.error().text;
    EXPECT_EQ(three->head.status, 302);
    // From "/hop/3" the client goes to "/hop/2" and "/hop/1"; the redirect from there to "/hop/0"
    // is the one refused, so the answer belongs to "/hop/1".
    EXPECT_EQ(three->url, server.url("/hop/1"));
    EXPECT_EQ(three->body, "redirect body");
    EXPECT_EQ(three->body_state, BodyState::complete);
}

TEST(HttpClientRedirects, CredentialsStayWithTheirOrigin) {
    std::mutex mutex;
    std::vector<std::string> authorizations;
    // Both servers share this handler, so the list holds the header as it arrived at either one,
    // in order of arrival.
    const auto land = [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        authorizations.push_back(request.get_header_value("Authorization"));
        response.set_content("landed", "text/plain");
    };
    // A second server has another port and so another origin, even on the same host. It is
    // declared first because the handler for "/away" calls it.
    FakeServer other([&](httplib::Server& s) { s.Get("/land", land); });
    FakeServer server([&](httplib::Server& s) {
        s.Get("/land", land);
        s.Get("/away", [&](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(other.url("/land"));
        });
        s.Get("/near", [&](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/land");
        });
    });
    // The policy allows everything, so what happens to the header is the client's own doing and
    // not the result of a refusal.
    const HttpClient client = make_client(
        {.redirects = [](std::string_view, std::span<const std::string>) { return true; }});
    // The order matters: the list compared at the end expects the redirect within the origin
    // first.
    for (const char* path : {"/near", "/away"}) {
        auto answer = client.send({.url = server.url(path),
                                   .headers = {{"Authorization", "Bearer secret"}},
                                   .body_limit = 16});
        ASSERT_TRUE(answer.has_value()) << answer.error().text;
        EXPECT_EQ(answer->body, "landed");
    }
    std::lock_guard lock(mutex);
    // The redirect to the same server keeps the header; the one to the other port arrives without
    // it.
    EXPECT_EQ(authorizations, (std::vector<std::string>{"Bearer secret", ""}));
}

TEST(HttpClientRedirects, SeeOtherTurnsAPostIntoAGet) {
    std::atomic<bool> got_get{false};
    FakeServer server([&](httplib::Server& s) {
        s.Post("/form", [](const httplib::Request&, httplib::Response& response) {
            // Status 303 tells the client to fetch the target with GET, whatever the first method
            // was.
            response.set_redirect("/done", 303);
        });
        // "/done" is registered for GET alone, so a repeated POST would find no route and the body
        // check would fail.
        s.Get("/done", [&](const httplib::Request&, httplib::Response& response) {
            got_get = true;
            response.set_content("done", "text/plain");
        });
    });
    const HttpClient client = make_client(
        {.redirects = [](std::string_view, std::span<const std::string>) { return true; }});
    auto answer = client.send(
        {.method = Method::post, .url = server.url("/form"), .body = "a=1", .body_limit = 16});
    ASSERT_TRUE(answer.has_value()) << answer.error().text;
    EXPECT_EQ(answer->body, "done");
    EXPECT_TRUE(got_get);
}

TEST(HttpClientTimeouts, TheTotalTimeOutEndsAStalledAnswer) {
    FakeServer server([](httplib::Server& s, testing::Gate& gate) {
        s.Get("/stall", [&gate](const httplib::Request&, httplib::Response& response) {
            // Holds the answer back, so the request can end only by the client's own limit.
            gate.wait();
            response.set_content("late", "text/plain");
        });
    });
    // The connect limit is far above the total, so the 150 ms total is the one that runs out.
    const HttpClient client = make_client({.connect_timeout = 1000ms, .total_timeout = 150ms});
    auto answer = client.send({.url = server.url("/stall"), .body_limit = 16});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, FailureKind::timeout);
    EXPECT_FALSE(answer.error().text.empty());
}

TEST(HttpClientTimeouts, TheDeadlineCoversEveryRedirect) {
    // The first answer takes ten seconds of the test's clock; the budget is five.
    std::atomic<std::int64_t> now_seconds{0};
    std::atomic<int> second_hop{0};
    FakeServer server([&](httplib::Server& s) {
        s.Get("/slow-redirect", [&](const httplib::Request&, httplib::Response& response) {
            // The clock goes from 0 to 10 while the first answer is under way, which is past the 5
            // s budget before the redirect can be followed.
            now_seconds += 10;
            response.set_redirect("/next");
        });
        s.Get("/next", [&](const httplib::Request&, httplib::Response& response) {
            ++second_hop;
            response.set_content("next", "text/plain");
        });
    });
    const HttpClient client = make_client(
        {.total_timeout = 5s,
         .redirects = [](std::string_view, std::span<const std::string>) { return true; },
         .clock =
             [&] {
                 return std::chrono::steady_clock::time_point(std::chrono::seconds(now_seconds));
             }});
    auto answer = client.send({.url = server.url("/slow-redirect"), .body_limit = 16});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, FailureKind::timeout);
    // The deadline is not started afresh for a redirect: the second request was not sent.
    EXPECT_EQ(second_hop, 0);
}

TEST(HttpClientFailures, NameWhatFailed) {
    int closed_port = 0;
    {
        // Used just for its port number. The server is destroyed at the end of the block, so
        // connecting to that port should be refused.
        FakeServer gone([](httplib::Server&) {});
        closed_port = gone.port();
    }
    const HttpClient client = make_client();
    // The name goes into the trace, so a failing row can be told from the others.
    struct Case {
        const char* name;
        Request request;
        FailureKind kind;
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(closed_port) + "/";
    // The two header rows use the closed port too. If the headers were checked after connecting,
    // these rows would report connect instead of invalid_request. A line break in a value would
    // start a new header line, and a space is not allowed in a header name.
    const Case cases[] = {
        {"refused", {.url = closed, .body_limit = 16}, FailureKind::connect},
        {"header injection",
         {.url = closed, .headers = {{"Accept", "a\r\nX-Other: b"}}, .body_limit = 16},
         FailureKind::invalid_request},
        {"bad header name",
         {.url = closed, .headers = {{"Bad Name", "x"}}, .body_limit = 16},
         FailureKind::invalid_request},
        {"other protocol",
         {.url = "file:///etc/hostname", .body_limit = 16},
         FailureKind::invalid_request},
        {"not a URL", {.url = "http://", .body_limit = 16}, FailureKind::invalid_request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = client.send(c.request);
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind, c.kind) << answer.error().text;
        // The wording is left open here; a message merely has to exist.
        EXPECT_FALSE(answer.error().text.empty());
    }
}

TEST(HttpClientFailures, ASchemeOutsideTheClientsProtocolsIsRefusedUnsent) {
    std::atomic<int> asked{0};
    // This server is up and would answer, so a refusal cannot be mistaken for a failed connection.
    FakeServer server([&](httplib::Server& s) {
        s.Get("/", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.set_content("{}", "application/json");
        });
    });
    // The server speaks plain http, which this setting leaves out.
    const HttpClient https_only = make_client({.protocols = "https"});
    auto answer = https_only.send({.url = server.url("/"), .body_limit = 16});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, FailureKind::invalid_request) << answer.error().text;
    EXPECT_EQ(asked, 0);
}

TEST(HttpClient, ServesManyThreadsAtOnce) {
    FakeServer server([](httplib::Server& s) {
        s.Get(R"(/n/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.matches[1].str(), "text/plain");
        });
    });
    // All threads use this one client without a lock of their own, so send() has to bear
    // concurrent calls.
    const HttpClient client = make_client();
    std::atomic<int> right{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                // Each request has its own number, from 0 to 709: thread 7 asks for 700 to 709. An
                // answer handed to the wrong caller would not match.
                const std::string n = std::to_string(t * 100 + i);
                auto answer = client.send({.url = server.url("/n/" + n), .body_limit = 16});
                // Threads count their matches and leave the verdict to the main thread; a failed
                // request simply goes uncounted.
                if (answer && answer->body == n) {
                    ++right;
                }
            }
        });
    }
    // The threads hold references to the client, the server and the counter, so they must end
    // before the count is read and before those locals go away.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // 8 threads with 10 requests each.
    EXPECT_EQ(right, 80);
}

} // namespace
} // namespace zuv::http
