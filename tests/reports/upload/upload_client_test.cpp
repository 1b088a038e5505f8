// The upload client against the fake site on loopback: the request as it goes out, the answer's
// status, retry-after and body as the callers get them, no redirect followed, the failure texts,
// and a registration that the site issues and the program keeps sealed.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "http/user_agents.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/upload/upload_transport.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_server.hpp"

namespace zuv::reports {
namespace {

// Builds upload clients for servers on loopback and checks both ends of each exchange. The fixture
// starts a fake site and makes a client for its origin; a test forces an answer for a path, posts
// or registers through the client, then compares the returned value with what the site logged or
// issued. Bodies that break off midway come from a raw server that sends a fixed text. The
// expected error texts name the bare host, without scheme or port.
UploadClient client_for(const std::string& origin) {
    auto client = build_upload_client(origin);
    EXPECT_TRUE(client) << client.error();
    return std::move(*client);
}

// A usable value is digits with at most one leading plus, read as an unsigned 64-bit number.
// 18446744073709551615 is the largest that fits; one more counts as absent instead of being
// capped.
TEST(RetryAfter, OnlyPlainWholeSeconds) {
    EXPECT_EQ(read_retry_after("120"), 120u);
    EXPECT_EQ(read_retry_after("+120"), 120u);
    EXPECT_EQ(read_retry_after("0"), 0u);
    EXPECT_EQ(read_retry_after("18446744073709551615"), 18446744073709551615u);
    // Each of these must give no value, which stays distinct from the valid wait of zero. A number
    // with something after it, such as "12s", is not cut down to its digits.
    for (const char* absent : {"", "+", "-5", "18446744073709551616", "1.5", "12 s", "12s",
                               "Wed, 21 Oct 2015 07:28:00 GMT", "++1"}) {
        EXPECT_EQ(read_retry_after(absent), std::nullopt) << absent;
    }
}

class UploadClientOnSite : public ::testing::Test {
protected:
    std::string url(std::string_view path) const { return site.origin() + std::string(path); }

    // Must stay declared before the client, whose initializer asks the site for its origin.
    zuv::testing::FakeSite site;
    UploadClient client = client_for(site.origin());
};

TEST_F(UploadClientOnSite, SendsTheContentTypeThenTheGivenHeadersInOrder) {
    auto answer = client.post_upload_request(url("/api/olcum/kayit"), R"({"a":1})",
                                             {{"x-zuv-install", "abc"}, {"x-zuv-imza", "def"}});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->retryAfter, std::nullopt);

    const auto logged = site.requests();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].body, R"({"a":1})");
    std::vector<std::string> names;
    for (const auto& [name, value] : logged[0].headers) {
        names.push_back(name);
    }
    // Gives the position of a header's first occurrence, or names.size() when it is missing. Only
    // the last expected header is checked against the size: the two comparisons after it place the
    // others earlier, so they must be present as well.
    const auto at = [&](std::string_view name) {
        return std::ranges::find(names, name) - names.begin();
    };
    ASSERT_LT(at("x-zuv-imza"), static_cast<long>(names.size()));
    EXPECT_LT(at("Content-Type"), at("x-zuv-install"));
    EXPECT_LT(at("x-zuv-install"), at("x-zuv-imza"));
    EXPECT_EQ(logged[0].header("Content-Type"), "application/json");
    EXPECT_EQ(logged[0].header("User-Agent"), std::string(http::program_user_agent()));
}

// A body over the limit is cut, not refused: of 70,000 bytes the last 4,464 are dropped and the
// answer still counts as a success with its own status.
TEST_F(UploadClientOnSite, KeepsTheFirst65536BytesOfALongerBody) {
    const std::string body(70'000, 'x');
    site.force("/api/olcum", {.status = 200, .body = body});
    auto answer = client.post_upload_request(url("/api/olcum"), "{}", {});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, body.substr(0, 65'536));
}

TEST_F(UploadClientOnSite, AnswersARedirectAsItIs) {
    // The Location names a path the site does answer, so a client that followed the redirect would
    // show up in that path's request count.
    site.force("/api/benchmarkresults",
               {.status = 302, .body = "", .headers = {{"Location", "/api/olcum/kayit"}}});
    auto answer = client.post_upload_request(url("/api/benchmarkresults"), "{}", {});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, 302);
    EXPECT_EQ(site.count_of("/api/olcum/kayit"), 0u);
}

TEST_F(UploadClientOnSite, ReadsRetryAfter) {
    struct Case {
        const char* header;
        std::optional<std::uint64_t> seconds;
    };
    // The path is forced anew before each request, so every case gets its own header. A date or a
    // negative number leaves the status intact and only the wait empty.
    for (const Case& c :
         {Case{"120", 120}, Case{"+120", 120}, Case{"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
          Case{"-1", std::nullopt}}) {
        site.force("/api/olcum/kayit",
                   {.status = 429, .body = "{}", .headers = {{"Retry-After", c.header}}});
        auto answer = client.post_upload_request(url("/api/olcum/kayit"), "{}", {});
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(answer->status, 429) << c.header;
        EXPECT_EQ(answer->retryAfter, c.seconds) << c.header;
    }
}

// Compares the returned identity with the one the site recorded, then loads it again through the
// same key store to show that it was kept.
TEST_F(UploadClientOnSite, RegistersAndKeepsTheIssuedIdentitySealed) {
    const zuv::testing::TempDir home;
    const zuv::testing::TempDir data;
    const zuv::testing::TempDir config;
    platform::KeyFileStore keys{config.path()};
    const ReportsState state = init_reports_state(home.path(), data.path());

    auto registered = ensure_install_identity(state, client, client.base_url(), 1, keys);
    ASSERT_TRUE(registered) << registered.error();
    const auto issued = site.measurement_installs();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(registered->install, issued[0].install);
    EXPECT_EQ(registered->secret, issued[0].secret);
    EXPECT_EQ(registered->install.size(), 32u);
    EXPECT_EQ(registered->secret.size(), 64u);
    EXPECT_EQ(load_install_identity(state, keys), registered.value());
    EXPECT_TRUE(read_measurement_status(state).registered);

    // The stored identity is removed so that the next call has to ask the site again, which now
    // answers 503.
    site.force("/api/olcum/kayit", {.status = 503, .body = "{}"});
    ASSERT_TRUE(remove_install_identity(state));
    auto refused = ensure_install_identity(state, client, client.base_url(), 1, keys);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "127.0.0.1 did not register this app (503).");
}

// The wait is added to the time passed in, in milliseconds: 1,000,000 + 120 * 1,000 = 1,120,000.
// The date is not a usable value, so an hour is taken instead: 1,000,000 + 3,600,000 = 4,600,000.
TEST_F(UploadClientOnSite, ATooManyRequestsAnswerSetsTheRetryTimeFromItsHeader) {
    const zuv::testing::TempDir home;
    const zuv::testing::TempDir data;
    const zuv::testing::TempDir config;
    platform::KeyFileStore keys{config.path()};
    const ReportsState state = init_reports_state(home.path(), data.path());
    struct Case {
        const char* header;
        std::int64_t retry_at;
    };
    for (const Case& c : {Case{"120", 1'120'000}, Case{"+120", 1'120'000},
                          Case{"Wed, 21 Oct 2015 07:28:00 GMT", 4'600'000}}) {
        site.force("/api/olcum/kayit",
                   {.status = 429, .body = "{}", .headers = {{"Retry-After", c.header}}});
        auto refused = ensure_install_identity(state, client, client.base_url(), 1'000'000, keys);
        ASSERT_FALSE(refused) << c.header;
        EXPECT_EQ(refused.error(), "127.0.0.1 did not register this app (429).") << c.header;
        EXPECT_EQ(read_registration_retry(state), c.retry_at) << c.header;
        // Every case passes the same time, so a retry time left behind would still lie ahead in
        // the next one. Removing the file lets each case start without it.
        std::filesystem::remove(state.privateDir / registration_retry_file);
    }
    EXPECT_TRUE(site.measurement_installs().empty());
}

// Relies on nothing listening on port 9 of this machine, so that no connection is made.
TEST(UploadClient, NoAnswerIsTheHostThatCouldNotBeReached) {
    UploadClient client = client_for("http://127.0.0.1:9");
    auto answer = client.post_upload_request("http://127.0.0.1:9/api/olcum", "{}", {});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "127.0.0.1 could not be reached.");
}

TEST(UploadClient, ABodyCutShortKeepsItsBytesOnlyWhereThatIsTheRule) {
    // Promises 100 bytes but delivers only 10 before the connection closes.
    const std::string cut_short = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n"
                                  "Connection: close\r\n\r\n{\"partial\"";
    {
        // On this path a successful answer keeps the part of the body that did arrive.
        zuv::testing::WireServer events(cut_short);
        UploadClient client = client_for(events.origin());
        auto answer = client.post_upload_request(events.origin() + "/api/olcum", "{}", {});
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, "{\"partial\"");
    }
    {
        // The same bytes on the results path are an error, since a success with half a body is not
        // accepted there. Its text must differ from the one for an unreachable host, because the
        // host did answer.
        zuv::testing::WireServer other(cut_short);
        UploadClient client = client_for(other.origin());
        auto answer =
            client.post_upload_request(other.origin() + "/api/benchmarkresults", "{}", {});
        ASSERT_FALSE(answer);
        EXPECT_NE(answer.error(), "127.0.0.1 could not be reached.");
    }
    {
        // With a failure status the same path keeps the partial body, so the caller still learns
        // of the 500 instead of getting a transport error.
        zuv::testing::WireServer refused("HTTP/1.1 500 Oops\r\nContent-Length: 100\r\n"
                                         "Connection: close\r\n\r\nhalf");
        UploadClient client = client_for(refused.origin());
        auto answer =
            client.post_upload_request(refused.origin() + "/api/benchmarkresults", "{}", {});
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(answer->status, 500);
        EXPECT_EQ(answer->body, "half");
    }
}

} // namespace
} // namespace zuv::reports
