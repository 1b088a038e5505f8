// The request core against a fake site: body limits, the URL, statuses as they come, reply
// cuts and headers, the session cookie of every reply, the session a refused request forgets,
// and each failure as its site error.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/try.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "support/fake_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using testing::FakeServer;

// Drives the request functions against a local HTTP server and looks at both ends: the result the
// caller gets, and what the server noted about the requests that arrived. The handlers run on the
// server's side and write the counter and lists of the fixture; the tests read the lists once the
// reply is in, when the handler has finished with them. Session tests store a token first, send a
// request, then look at the token and the generation. The two tokens tell an older session from a
// newer one.
const std::string request_token_a(64, 'a');
const std::string request_token_b(64, 'b');

// A fake site that counts what reached it and answers by path.
class RequestCore : public ::testing::Test {
protected:
    // The client needs the server's origin, so the server must be up first. The order of the
    // member declarations ensures that, not the order written here.
    RequestCore()
        : server([this](httplib::Server& s, testing::Gate& gate) { routes(s, gate); }),
          client(testing::make_test_site_client(server.origin(), root.path())) {}

    void routes(httplib::Server& s, testing::Gate& gate) {
        // Called first in the handlers, so a request counts as arrived before its answer is made
        // or held back.
        const auto note = [this](const httplib::Request& req) {
            ++asked;
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            cookies.push_back(req.get_header_value("Cookie"));
            bodies.push_back(req.body);
        };
        s.Post("/api/echo", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content(req.body, "application/json");
        });
        s.Get("/api/moved", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 302;
            // The target is a real route that notes its requests, so a followed redirect would
            // show up as a second entry.
            res.set_header("Location", "/api/target");
        });
        s.Get("/api/target", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("{}", "application/json");
        });
        s.Get("/api/empty", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 204;
        });
        s.Get(R"(/api/bytes/(\d+))", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            // The digits in the path give the body size, which lets a test ask for a reply just at
            // or just above a limit.
            res.set_content(std::string(std::stoull(req.matches[1]), 'x'), "text/plain");
        });
        s.Get("/api/headers", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_header("X-Tab", "a\tb");
            res.set_header("X-Text", "caf\xC3\xA9");
            // A hexadecimal escape takes in as many hex digits as follow it, so the next letter
            // must not be one; z ends the escape after 01.
            res.set_header("X-Control", "a\x01z");
            // The token is well formed and the bytes outside ASCII stand in another part of the
            // header, so this shows that the header is dropped as a whole.
            res.set_header("Set-Cookie", "zuv_session=" + std::string(64, 'c') + "; x=\xC3\xA9");
            res.set_content("{}", "application/json");
        });
        s.Get("/api/busy", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 429;
            // Begins with a readable 3, so a client that used the header despite its last bytes
            // would report something other than the default wait.
            res.set_header("Retry-After", "3\xC3\xA9");
        });
        s.Get("/api/cookies", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_header("Set-Cookie", "zuv_session=" + std::string(64, 'b') + "; Max-Age=10");
            // A second call with the same name adds another header and does not replace the first.
            res.set_header("Set-Cookie", "zuv_session=" + std::string(64, 'c'));
            res.set_content("{}", "application/json");
        });
        s.Get("/api/refused", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 401;
            res.set_content(R"({"error":"oturum"})", "application/json");
        });
        s.Post("/api/auth/login", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 401;
            res.set_content(R"({"error":"hatali"})", "application/json");
        });
        s.Post("/api/auth/logout", [note](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 500;
            res.set_header("Set-Cookie", "zuv_session=; Max-Age=0");
        });
        s.Get("/api/held", [note, &gate](const httplib::Request& req, httplib::Response& res) {
            note(req);
            // Holds the answer until a test opens the gate. The request has been noted by then, so
            // a test can tell that it is in flight.
            gate.wait();
            res.status = 401;
        });
    }

    std::atomic<int> asked{0};
    std::mutex mutex;
    std::vector<std::string> targets;
    std::vector<std::string> cookies;
    std::vector<std::string> bodies;
    // Stands after the counter, the mutex and the lists because members are destroyed in reverse
    // order: the server goes before the things its handlers write to.
    FakeServer server;
    testing::TempDir root;
    std::shared_ptr<SiteClient> client;
};

// {"t":"xxx..."} of exactly `size` encoded bytes.
Json body_of_size(std::size_t size) {
    // The braces, quotes, key and colon around the text take 8 bytes, so a size of 16,384 needs
    // 16,376 letters. The size must be at least 8, or the unsigned subtraction wraps around.
    return Json{{"t", std::string(size - 8, 'x')}};
}

TEST_F(RequestCore, ABodyAtTheLimitIsSentAndOneByteMoreIsNot) {
    const auto at_limit = post_site_json(*client, "api/echo", body_of_size(16'384), {});
    ASSERT_TRUE(at_limit.has_value()) << Json(at_limit.error());
    // The server echoes what it got, so equality shows that the body at the limit arrived whole.
    EXPECT_EQ(*at_limit, body_of_size(16'384));
    EXPECT_EQ(asked, 1);

    const auto over = post_site_json(*client, "api/echo", body_of_size(16'385), {});
    EXPECT_EQ(over, std::unexpected(site_error(SiteErrorKind::tooLarge)));
    // 1,025 bytes are far below the 16,384 accepted above, so it is the limit passed in by the
    // caller that refuses this body.
    const auto over_own_limit =
        send_site_request(*client, RequestMethod::Post, "api/echo", body_of_size(1'025), 1'024, {});
    EXPECT_EQ(over_own_limit, std::unexpected(site_error(SiteErrorKind::tooLarge)));
    // Still one, from the first request: both oversized bodies were refused before anything was
    // sent.
    EXPECT_EQ(asked, 1);
}

TEST_F(RequestCore, ABodyThatCannotBeEncodedIsAnInternalErrorAndIsNotSent) {
    // The byte FF occurs nowhere in valid UTF-8, so the JSON library cannot write the text. The
    // failure must come back as an error value and not escape as an exception.
    const auto answer = post_site_json(*client, "api/echo", Json{{"t", "\xFF"}}, {});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, SiteErrorKind::internal);
    EXPECT_EQ(answer.error().code, "encode");
    EXPECT_EQ(asked, 0);
}

TEST_F(RequestCore, TrailingSlashesOfTheBaseUrlLeaveOneSlashBeforeThePath) {
    testing::TempDir other;
    auto slashed = testing::make_test_site_client(server.origin() + "//", other.path());
    ASSERT_TRUE(slashed);
    // Both added slashes are gone from the base, and the path is passed without a leading one, so
    // a single slash joins them.
    EXPECT_EQ(slashed->base_url(), server.origin());
    ASSERT_TRUE(get_site_json(*slashed, "api/target").has_value());
    EXPECT_EQ(targets, std::vector<std::string>{"/api/target"});
}

TEST_F(RequestCore, ARedirectIsAnsweredNotFollowed) {
    const auto answer = get_site_json(*client, "api/moved");
    ASSERT_FALSE(answer.has_value());
    // A status of 302 counts as a server error and keeps its number, so the caller can see what
    // came back.
    EXPECT_EQ(Json(answer.error()), (Json{{"kind", "server"}, {"status", 302}}));
    EXPECT_EQ(targets, std::vector<std::string>{"/api/moved"});
}

TEST_F(RequestCore, AnEmptySuccessPassesTheCoreButNoDecodingWrapper) {
    const auto reply = send_site_request(*client, RequestMethod::Get, "api/empty", {}, 0, {});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 204);
    EXPECT_EQ(reply->body, "");
    // The core accepts a 204 without a body, but the wrappers promise a decoded value and an empty
    // text is not JSON. The error carries the status 204.
    EXPECT_EQ(get_site_json(*client, "api/empty"), std::unexpected(make_bad_response_error(204)));
    EXPECT_EQ(get_site_record<SiteUser>(*client, "api/empty"),
              std::unexpected(make_bad_response_error(204)));
}

TEST_F(RequestCore, TheReplyBodyIsCutAtFourMebibytesAndTheCutIsMarked) {
    // Both sizes leave a body of the same length, so the mark is the one thing that tells a
    // complete reply from a shortened one.
    for (const std::size_t size : {reply_body_limit, reply_body_limit + 1}) {
        const auto reply = send_site_request(*client, RequestMethod::Get,
                                             "api/bytes/" + std::to_string(size), {}, 0, {});
        ASSERT_TRUE(reply.has_value()) << Json(reply.error());
        EXPECT_EQ(reply->body.size(), reply_body_limit);
        EXPECT_EQ(reply->body_cut, size > reply_body_limit) << size;
    }
}

// A caller's smaller limit: a body of exactly that size comes whole, a longer one stops being
// read at the limit (its storage never grows towards the whole body), and a limit above the
// core's own is held to 4 MiB.
TEST_F(RequestCore, AReplyLimitOfTheCallerCutsTheBodyThere) {
    // Size is what the server sends, limit what the caller allows, and kept the smaller of the
    // two, capped by the core's own limit. A body that ends exactly at the limit must not be
    // marked as cut.
    const struct {
        std::size_t size;
        std::size_t limit;
        std::size_t kept;
        bool cut;
    } cases[] = {
        {1000, 1000, 1000, false},
        {1001, 1000, 1000, true},
        {0, 1000, 0, false},
        {reply_body_limit, 614'401, 614'401, true},
        {reply_body_limit + 1, reply_body_limit * 2, reply_body_limit, true},
    };
    for (const auto& c : cases) {
        const auto reply = send_site_request(
            *client, RequestMethod::Get, "api/bytes/" + std::to_string(c.size), {}, 0, {}, c.limit);
        ASSERT_TRUE(reply.has_value()) << Json(reply.error());
        EXPECT_EQ(reply->body.size(), c.kept) << c.size << " " << c.limit;
        EXPECT_EQ(reply->body_cut, c.cut) << c.size << " " << c.limit;
        // Grown by doubling at most, never reserved for the whole announced body.
        EXPECT_LE(reply->body.capacity(), 2 * std::max<std::size_t>(c.kept, 65'536))
            << c.size << " " << c.limit;
    }
}

TEST_F(RequestCore, HeadersOutsideVisibleAsciiAreLeftOut) {
    const auto reply = send_site_request(*client, RequestMethod::Get, "api/headers", {}, 0, {});
    ASSERT_TRUE(reply.has_value());
    // Names are looked up in lower case, though the server sent them in mixed case: the reply
    // holds them lowered.
    const auto has = [&](const std::string& name) {
        return std::ranges::any_of(reply->headers,
                                   [&](const HeaderPair& h) { return h.name == name; });
    };
    // A tab is allowed inside a value, unlike the other control character and the bytes outside
    // ASCII.
    EXPECT_TRUE(has("x-tab"));
    EXPECT_TRUE(has("content-type"));
    EXPECT_FALSE(has("x-text"));
    EXPECT_FALSE(has("x-control"));
    EXPECT_FALSE(has("set-cookie"));
    // The dropped cookie must not reach the session either, although its token alone would be
    // valid.
    EXPECT_FALSE(client->read_session_token().has_value());

    const auto busy = get_site_json(*client, "api/busy");
    ASSERT_FALSE(busy.has_value());
    // The unreadable Retry-After is treated as absent, which gives 60 seconds and not 3.
    EXPECT_EQ(Json(busy.error()), (Json{{"kind", "rateLimited"}, {"retryAfter", 60}}));
}

TEST_F(RequestCore, TwoSessionCookiesComeInOrderAndTheLastWins) {
    const auto reply = send_site_request(*client, RequestMethod::Get, "api/cookies", {}, 0, {});
    ASSERT_TRUE(reply.has_value());
    std::vector<std::string> set_cookies;
    for (const HeaderPair& header : reply->headers) {
        if (header.name == "set-cookie") {
            // The name and the equals sign take 12 characters, so 13 keep the first letter of the
            // token, enough to tell the two cookies apart.
            set_cookies.push_back(header.value.substr(0, 13));
        }
    }
    EXPECT_EQ(set_cookies, (std::vector<std::string>{"zuv_session=b", "zuv_session=c"}));
    EXPECT_EQ(client->read_session_token(), std::string(64, 'c'));
    // Two cookies in one reply make one change of session, not two.
    EXPECT_EQ(client->session_generation(), 1u);
}

TEST_F(RequestCore, ARefusedSessionIsForgottenAndTheCookieWasSent) {
    client->set_session(request_token_a, 60);
    const auto answer = get_site_json(*client, "api/refused");
    EXPECT_EQ(answer, std::unexpected(site_error(SiteErrorKind::unauthenticated)));
    EXPECT_EQ(cookies, std::vector<std::string>{"zuv_session=" + request_token_a});
    EXPECT_FALSE(client->read_session_token().has_value());
    EXPECT_FALSE(std::filesystem::exists(client->session_path()));
    // Storing the session was the first change and forgetting it the second.
    EXPECT_EQ(client->session_generation(), 2u);
}

TEST_F(RequestCore, WrongCredentialsKeepTheSession) {
    client->set_session(request_token_a, 60);
    const auto answer = post_site_json(*client, "api/auth/login", Json{{"email", "a@b.c"}}, {});
    EXPECT_EQ(answer, std::unexpected(site_error(SiteErrorKind::wrongCredentials)));
    // The status is 401 as for a refused session, but at the login path it speaks about the
    // credentials sent, so the stored session must survive.
    EXPECT_EQ(client->read_session_token(), request_token_a);
}

TEST_F(RequestCore, TheSessionCookieOfAnErrorReplyIsApplied) {
    client->set_session(request_token_a, 60);
    const auto answer = send_site_request(*client, RequestMethod::Post, "api/auth/logout", {},
                                          standard_body_limit, {});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().status, 500);
    // The empty cookie value ends the session even though the caller receives the 500 as an error.
    EXPECT_FALSE(client->read_session_token().has_value());
}

TEST_F(RequestCore, ASessionStoredWhileARefusedRequestRanSurvivesIt) {
    client->set_session(request_token_a, 60);
    std::thread request([&] {
        const auto answer = get_site_json(*client, "api/held");
        EXPECT_EQ(answer, std::unexpected(site_error(SiteErrorKind::unauthenticated)));
    });
    // Waits until the server has the request, which by then carries the first token. Storing the
    // second token earlier could let the request go out with that one.
    while (asked == 0) {
        std::this_thread::sleep_for(1ms);
    }
    client->set_session(request_token_b, 60); // the lock is free while the request is in flight
    // Must come after the new session is stored, so that the 401 for the old token arrives while
    // the new one is in place.
    server.gate().open();
    request.join();
    EXPECT_EQ(cookies, std::vector<std::string>{"zuv_session=" + request_token_a});
    // The refusal concerns the token the request was sent with; as the stored one differs by now,
    // it is kept.
    EXPECT_EQ(client->read_session_token(), request_token_b);
}

// A job that needs a session, as the signed-in-only commands begin.
std::expected<nlohmann::json, SiteError> signed_in_job(SiteClient& client) {
    // Ends the job with the error when nobody is signed in, before the request below is reached.
    ZUV_TRY(require_signed_in(client));
    return get_site_json(client, "api/target");
}

TEST_F(RequestCore, ASignedInOnlyJobWithoutASessionSendsNothing) {
    EXPECT_EQ(signed_in_job(*client), std::unexpected(site_error(SiteErrorKind::unauthenticated)));
    // The same error could also come from a 401 of the site, so the count is what shows that
    // nothing was sent.
    EXPECT_EQ(asked, 0);
    client->set_session(request_token_a, 60);
    EXPECT_TRUE(signed_in_job(*client).has_value());
    EXPECT_EQ(cookies, std::vector<std::string>{"zuv_session=" + request_token_a});
}

TEST_F(RequestCore, ARefusedConnectionIsOffline) {
    int closed_port = 0;
    {
        // Takes a port that was just in use and gives it up at the end of the scope, so that a
        // connection to it is refused.
        FakeServer gone([](httplib::Server&) {});
        closed_port = gone.port();
    }
    testing::TempDir other;
    auto unreachable = testing::make_test_site_client(
        "http://127.0.0.1:" + std::to_string(closed_port), other.path());
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(get_site_json(*unreachable, "api/me"),
              std::unexpected(site_error(SiteErrorKind::offline)));
}

TEST_F(RequestCore, AnAnswerHeldPastTheTimeOutIsATimeout) {
    testing::TempDir other;
    auto impatient = testing::make_test_site_client(
        server.origin(), other.path(), nullptr,
        SiteHttpSettings{.connect_timeout = 6s, .total_timeout = 200ms});
    ASSERT_TRUE(impatient);
    EXPECT_EQ(get_site_json(*impatient, "api/held"),
              std::unexpected(site_error(SiteErrorKind::timeout)));
}

} // namespace
} // namespace zuv::site
