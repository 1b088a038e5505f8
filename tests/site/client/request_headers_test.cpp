// The headers of every kind of site request as they go out on the wire, in their order: the
// fixed ones, the body's type, the origin for all but GET and the cookie only with a session;
// libcurl adds nothing of its own beyond the connection's own lines.

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "site/client/site_request.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"
#include "support/wire_server.hpp"

namespace zuv::site {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Sixty-four lower-case hexadecimal characters, the form that the session cookie tests require of
// a token.
const std::string header_token(64, 'd');

using Send = std::function<std::expected<SiteResponse, SiteError>(SiteClient&)>;

// One kind of request and what the server must see of it. Origin and cookie are not spelled out,
// since their values depend on the run.
struct HeaderCase {
    const char* what;
    // Takes the client as an argument because each run makes its own; the row only knows how to
    // send.
    Send send;
    std::string request_line;
    std::string body;
    // None means that no Content-Type line may go out at all.
    std::optional<std::string> content_type;
    bool origin;
};

// Host and User-Agent come first and Content-Length is the transfer's own; the rest in order.
Headers ours(const testing::WireRequest& request) {
    // Everything not named below is kept, repeats included, so a header that libcurl adds by
    // itself makes the comparison fail.
    Headers kept;
    for (const auto& header : request.headers) {
        if (header.first != "Host" && header.first != "User-Agent" &&
            header.first != "Content-Length") {
            kept.push_back(header);
        }
    }
    return kept;
}

// Written with b first, but nlohmann::json sorts its keys, so the body goes out as
// {"a":"x","b":1}.
const nlohmann::json body = {{"b", 1}, {"a", "x"}};

// The origin goes with the method and not with the body: the POST without a body and the DELETE
// carry it too, though neither has a content type.
const HeaderCase header_cases[] = {
    {"GET",
     [](SiteClient& c) { return send_site_request(c, RequestMethod::Get, "api/me", {}, 0, {}); },
     "GET /api/me HTTP/1.1", "", std::nullopt, false},
    {"POST with a body",
     [](SiteClient& c) {
         return send_site_request(c, RequestMethod::Post, "api/x", body, standard_body_limit, {});
     },
     "POST /api/x HTTP/1.1", R"({"a":"x","b":1})", "application/json", true},
    {"POST without a body",
     [](SiteClient& c) {
         return send_site_request(c, RequestMethod::Post, "api/auth/logout", {},
                                  standard_body_limit, {});
     },
     "POST /api/auth/logout HTTP/1.1", "", std::nullopt, true},
    {"DELETE",
     [](SiteClient& c) {
         return send_site_request(c, RequestMethod::Delete, "api/x/1", {}, 0, {});
     },
     "DELETE /api/x/1 HTTP/1.1", "", std::nullopt, true},
    {"upload",
     [](SiteClient& c) { return upload_site_bytes(c, "m/avatar", "image/png", "\x89PNG"); },
     "POST /m/avatar HTTP/1.1", "\x89PNG", "image/png", true},
};

TEST(RequestHeaders, GoOutInTheirOrderForEveryMethod) {
    for (const bool signed_in : {false, true}) {
        for (const HeaderCase& c : header_cases) {
            SCOPED_TRACE(std::string(c.what) + (signed_in ? ", signed in" : ", signed out"));
            // A new server and folder for every run, so that exactly one request is recorded and
            // no session stored by an earlier run brings its cookie along.
            testing::WireServer site;
            testing::TempDir root;
            auto client = testing::make_test_site_client(site.origin(), root.path());
            ASSERT_TRUE(client);
            if (signed_in) {
                client->set_session(header_token, 60);
            }
            ASSERT_TRUE(c.send(*client).has_value());

            // Built in the order of the wire: Accept, Content-Type, Origin, Cookie. The comparison
            // below is of whole lists, so a header out of place fails as a missing one does.
            Headers expected{{"Accept", "application/json"}};
            if (c.content_type) {
                expected.push_back({"Content-Type", *c.content_type});
            }
            if (c.origin) {
                expected.push_back({"Origin", site.origin()});
            }
            if (signed_in) {
                expected.push_back({"Cookie", "zuv_session=" + header_token});
            }
            const auto requests = site.requests();
            // Exactly one request, so a second attempt would fail here; it also guards the index 0
            // below.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].request_line, c.request_line);
            ASSERT_GE(requests[0].headers.size(), 2u);
            EXPECT_EQ(requests[0].headers[0].first, "Host");
            EXPECT_EQ(requests[0].headers[1], (std::pair<std::string, std::string>{
                                                  "User-Agent", "zuvskills-desktop/0.8.3"}));
            EXPECT_EQ(ours(requests[0]), expected);
            EXPECT_EQ(requests[0].body, c.body);
        }
    }
}

// The type holds the two UTF-8 bytes C3 A9, which lie outside ASCII.
TEST(RequestHeaders, AContentTypeOutsideVisibleAsciiIsNeverSent) {
    testing::WireServer site;
    testing::TempDir root;
    auto client = testing::make_test_site_client(site.origin(), root.path());
    ASSERT_TRUE(client);
    const auto answer = upload_site_bytes(*client, "m/avatar", "image/p\xC3\xA9ng", "x");
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), site_error(SiteErrorKind::offline));
    // The server was reachable and saw nothing, so the offline error came from a refusal before
    // sending and not from a failed connection.
    EXPECT_TRUE(site.requests().empty());
}

} // namespace
} // namespace zuv::site
