// fetch_me against the fake site: which session the reply's user goes to (only the one the
// reply speaks for), what a reply without a user forgets, and a reply that does not read.

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "site/client/fetch_me.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

// Two tokens of equal length that differ in their letter, so a case can tell the stored session
// from one the reply brings.
const std::string me_token_a(64, 'a');
const std::string me_token_b(64, 'b');

// Also serves as the mark of a reply with a user: the test compares a case's body with this text.
constexpr char ada_reply[] = R"({"user":{"id":"u-1","name":"Ada","email":"ada@example.com"}})";

struct FetchCase {
    const char* name;
    std::optional<std::string> stored; // the session before the request
    std::string reply;                 // the body of api/me
    std::optional<std::string> cookie; // a Set-Cookie of the reply
    std::optional<std::string> token;  // the session afterwards; none: signed out
    bool user;                         // the session afterwards has Ada
    // Counts from after the session is stored. It tells whether the session was touched at all,
    // even where token and user look the same.
    std::uint64_t moves;               // of the generation
};

class FetchMe : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchMe, BringsTheSessionItSpeaksForUpToDate) {
    const FetchCase& c = GetParam();
    testing::TempDir root;
    testing::FakeSite site;
    auto client = testing::make_test_site_client(site.origin(), root.path());
    // The client is dereferenced from here on, so a failed set-up has to end the test.
    ASSERT_TRUE(client);
    if (c.stored) {
        client->set_session(*c.stored, 1000);
    }
    testing::ForcedAnswer answer{.body = c.reply};
    if (c.cookie) {
        answer.headers.emplace_back("Set-Cookie", *c.cookie);
    }
    // The answer has to be in place before the request, with its cookie already added.
    site.force("/api/me", answer);
    // Read after set_session, so that storing the first session is not counted among the moves.
    const std::uint64_t before = client->session_generation();

    const auto me = fetch_me(*client);
    ASSERT_TRUE(me.has_value()) << c.name;
    // The caller gets the user whenever the body has one, even if no session is left to store it
    // in.
    EXPECT_EQ(me->user.has_value(), c.reply == ada_reply);
    EXPECT_EQ(client->read_session_token(), c.token);
    EXPECT_EQ(client->snapshot_session().user.has_value(), c.user);
    EXPECT_EQ(client->session_generation() - before, c.moves);
}

// The reply's cookie takes effect before its user is stored. With a new token, Ada goes to that
// session, and the change of token and user together moves the generation once. With a cookie that
// signs out, she is stored nowhere. A null user drops the session that was sent.
INSTANTIATE_TEST_SUITE_P(
    Table, FetchMe,
    ::testing::Values(FetchCase{"the_user_of_the_session_sent", me_token_a, ada_reply, std::nullopt,
                                me_token_a, true, 1},
                      FetchCase{"signed_out_stores_no_user", std::nullopt, ada_reply, std::nullopt,
                                std::nullopt, false, 0},
                      FetchCase{"no_user_forgets_the_session_sent", me_token_a, R"({"user":null})",
                                std::nullopt, std::nullopt, false, 1},
                      FetchCase{"a_new_session_of_the_reply_gets_the_user", me_token_a, ada_reply,
                                "zuv_session=" + me_token_b + "; Max-Age=60", me_token_b, true, 1},
                      FetchCase{"a_reply_that_signs_out_stores_no_user", me_token_a, ada_reply,
                                "zuv_session=; Max-Age=0", std::nullopt, false, 1}),
    [](const ::testing::TestParamInfo<FetchCase>& param) { return std::string(param.param.name); });

TEST(FetchMe, AReplyThatDoesNotReadChangesNoSession) {
    testing::TempDir root;
    testing::FakeSite site;
    auto client = testing::make_test_site_client(site.origin(), root.path());
    ASSERT_TRUE(client);
    client->set_session(me_token_a, 1000);
    // The null user alone would drop the session; the wallet of 1.5 makes the whole body
    // unreadable, so nothing of it may be applied. The unusual 203 shows that the error reports
    // the real status.
    site.force("/api/me", {.status = 203, .body = R"({"user":null,"wallet":1.5})"});
    const auto me = fetch_me(*client);
    ASSERT_FALSE(me.has_value());
    EXPECT_EQ(me.error(), make_bad_response_error(203));
    EXPECT_EQ(client->read_session_token(), me_token_a);

    // The same body without the wallet reads well, and now the null user does count.
    site.force("/api/me", {.body = R"({"user":null})"});
    // This variant turns a reply without a user into an error, yet the session is still forgotten,
    // as the next check shows.
    EXPECT_EQ(fetch_signed_in_me(*client).error(), site_error(SiteErrorKind::unauthenticated));
    EXPECT_FALSE(client->read_session_token().has_value());
}

} // namespace
} // namespace zuv::site
