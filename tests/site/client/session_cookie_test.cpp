// The session cookie of a reply applied to the stored session: what is stored, for how long,
// whose user stays, when the generation moves, and what session.bin then holds.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "platform/key_file_store.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_client.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

// Milliseconds, and the clock of every client in these tests. As it stands still, expiries can be
// compared exactly.
constexpr std::int64_t cookie_now = 1'700'000'000'000;
// 30 days in milliseconds: 30 * 86'400 * 1000. It is the lifetime when a cookie has no Max-Age
// that can be read.
constexpr std::int64_t days30 = 2'592'000'000;
// Where an expiry stops when a huge Max-Age would carry it past 64 bits.
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
// The expiry of the session a signed-in row starts with.
constexpr std::int64_t start_expiry = cookie_now + 1'000'000;

// Both tokens have the accepted form, 64 lower-case hexadecimal characters; the second mixes
// digits with a letter.
const std::string cookie_token_a(64, 'a');
const std::string cookie_token_b = std::string(63, '0') + "f";

// The fields not set here keep their defaults, which lets the last test change emailVerified alone
// and count that as a new user.
SiteUser ada() {
    SiteUser user;
    user.id = "u-1";
    user.name = "Ada";
    user.email = "ada@example.com";
    return user;
}

// One reply and the session it must leave. The defaults suit a row that ends signed out, where
// expires is not looked at.
struct CookieCase {
    // These names hold blanks and signs that GoogleTest does not take in a test name, so the table
    // passes CaseName along to name the rows.
    const char* name;
    bool signed_in;                   // starts with token_a and Ada
    std::vector<std::string> cookies; // the Set-Cookie values, in order
    std::optional<std::string> token; // stored afterwards; none: signed out
    std::int64_t expires = 0;         // of the stored session
    bool user = false;                // the stored session still has Ada
    // Counted over the whole reply: a cookie that signs in followed by one that signs out makes 2.
    std::uint64_t moves = 0;          // of the generation
};

class SessionCookie : public ::testing::TestWithParam<CookieCase> {};

// Each row is checked three times over: in the generation, in the client's memory and in the file
// on disk, so that the stored session cannot drift from the one in use.
TEST_P(SessionCookie, IsAppliedAsTheRowSays) {
    const CookieCase& c = GetParam();
    testing::TempDir root;
    auto client = testing::make_test_site_client("https://site.example", root.path(),
                                                 [] { return cookie_now; });
    ASSERT_TRUE(client);
    if (c.signed_in) {
        // 1000 seconds from the fixed clock give start_expiry. The session has to come before the
        // user, because a user without a session is not kept.
        client->set_session(cookie_token_a, 1000);
        client->replace_user(ada());
    }
    // Read after the set-up, which moves the generation itself, so that only the moves made by the
    // reply are counted.
    const std::uint64_t before = client->session_generation();

    SiteResponse reply{200, {}, ""};
    for (const std::string& cookie : c.cookies) {
        // One header for each cookie, in the row's order, as the last valid one decides.
        reply.headers.push_back({"set-cookie", cookie});
    }
    // A header of another name that has to be passed over.
    reply.headers.push_back({"content-type", "application/json"});
    client->apply_set_cookie(reply);

    EXPECT_EQ(client->session_generation() - before, c.moves);
    EXPECT_EQ(client->read_session_token(), c.token);
    const SessionView view = client->snapshot_session();
    EXPECT_EQ(view.signedIn, c.token.has_value());
    // Compared as optionals, so a user left over after a sign-out or a new token fails as well.
    EXPECT_EQ(view.user, c.user ? std::optional<SiteUser>(ada()) : std::nullopt);

    // A store of its own on the same config folder, so the file is read back from disk and not out
    // of the client's memory.
    platform::KeyFileStore keys(testing::site_folders(root.path()).config);
    const std::optional<Stored> on_disk = load_session(client->session_path(), keys, cookie_now);
    if (!c.token) {
        // A sign-out has to remove the file, not just empty it.
        EXPECT_FALSE(std::filesystem::exists(client->session_path()));
        return;
    }
    ASSERT_TRUE(on_disk.has_value());
    // The whole record is compared, so a wrong expiry or a user left in the file shows even when
    // the view above was right.
    EXPECT_EQ(*on_disk, (Stored{1, *c.token, c.expires,
                                c.user ? std::optional<SiteUser>(ada()) : std::nullopt}));
}

// Max-Age is in seconds: 60 gives cookie_now + 60'000. One that is no number, or too long for 64
// bits, counts as absent and gives 30 days, while 9223372036854775807 can be read but overflows in
// milliseconds and stops at most. Only the first Max-Age counts, even an unreadable one. Blanks
// around the pair are trimmed, those beside the = are not, so "= " plus 64 characters makes 65 and
// is ignored. Going from signed out to signed in or back moves the generation; a new token in a
// running session drops the user but moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, SessionCookie,
    ::testing::Values(
        CookieCase{
            "empty value signs out", true, {"zuv_session=; Path=/"}, std::nullopt, 0, false, 1},
        CookieCase{"Max-Age 0 signs out",
                   true,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=0"},
                   std::nullopt,
                   0,
                   false,
                   1},
        CookieCase{"Max-Age -1 signs out whatever the value",
                   true,
                   {"zuv_session=junk; Max-Age=-1"},
                   std::nullopt,
                   0,
                   false,
                   1},
        CookieCase{"signing out while signed out moves nothing",
                   false,
                   {"zuv_session=; Max-Age=0"},
                   std::nullopt,
                   0,
                   false,
                   0},
        CookieCase{"Max-Age 3600",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Path=/; Max-Age=3600"},
                   cookie_token_b,
                   cookie_now + 3'600'000,
                   false,
                   1},
        CookieCase{"Max-Age not a number",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=x"},
                   cookie_token_b,
                   cookie_now + days30,
                   false,
                   1},
        CookieCase{"no Max-Age",
                   false,
                   {"zuv_session=" + cookie_token_b + "; HttpOnly; Secure"},
                   cookie_token_b,
                   cookie_now + days30,
                   false,
                   1},
        CookieCase{"the first Max-Age decides",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=60; max-age=0"},
                   cookie_token_b,
                   cookie_now + 60'000,
                   false,
                   1},
        CookieCase{"an unreadable first Max-Age means none",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=x; Max-Age=0"},
                   cookie_token_b,
                   cookie_now + days30,
                   false,
                   1},
        CookieCase{"Max-Age in capitals",
                   false,
                   {"zuv_session=" + cookie_token_b + "; MAX-AGE=120"},
                   cookie_token_b,
                   cookie_now + 120'000,
                   false,
                   1},
        CookieCase{"Max-Age with a plus and blanks",
                   false,
                   {"zuv_session=" + cookie_token_b + ";Max-Age= +60 "},
                   cookie_token_b,
                   cookie_now + 60'000,
                   false,
                   1},
        CookieCase{"Max-Age beyond 64 bits means none",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=99999999999999999999"},
                   cookie_token_b,
                   cookie_now + days30,
                   false,
                   1},
        CookieCase{"a huge Max-Age saturates",
                   false,
                   {"zuv_session=" + cookie_token_b + "; Max-Age=9223372036854775807"},
                   cookie_token_b,
                   most,
                   false,
                   1},
        CookieCase{"blanks before the first semicolon are trimmed",
                   false,
                   {"  zuv_session=" + cookie_token_b + " \t; Max-Age=60"},
                   cookie_token_b,
                   cookie_now + 60'000,
                   false,
                   1},
        CookieCase{"a name in capitals is another cookie",
                   true,
                   {"Zuv_Session=" + cookie_token_b},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"a blank before = is another name",
                   true,
                   {"zuv_session =" + cookie_token_b},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"a blank after = makes 65 characters",
                   true,
                   {"zuv_session= " + cookie_token_b},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"63 characters are ignored",
                   true,
                   {"zuv_session=" + std::string(63, 'b')},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"65 characters are ignored",
                   true,
                   {"zuv_session=" + std::string(65, 'b')},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"upper-case hexadecimal is ignored",
                   true,
                   {"zuv_session=" + std::string(64, 'B')},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"a pair without = is ignored",
                   true,
                   {"zuv_session"},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"another cookie is ignored",
                   true,
                   {"other=" + cookie_token_b + "; Max-Age=0"},
                   cookie_token_a,
                   start_expiry,
                   true,
                   0},
        CookieCase{"the same token keeps the user and renews",
                   true,
                   {"zuv_session=" + cookie_token_a + "; Max-Age=100"},
                   cookie_token_a,
                   cookie_now + 100'000,
                   true,
                   0},
        CookieCase{"a new token drops the user",
                   true,
                   {"zuv_session=" + cookie_token_b},
                   cookie_token_b,
                   cookie_now + days30,
                   false,
                   0},
        CookieCase{
            "the last of two cookies wins",
            false,
            {"zuv_session=" + cookie_token_b + "; Max-Age=10", "zuv_session=" + cookie_token_a},
            cookie_token_a,
            cookie_now + days30,
            false,
            1},
        CookieCase{"a session then a sign-out",
                   false,
                   {"zuv_session=" + cookie_token_b, "zuv_session=; Max-Age=0"},
                   std::nullopt,
                   0,
                   false,
                   2}),
    ::zuv::json::testing::CaseName());

// The client holds no session, yet the sign-out must still clear the disk; skipping the deletion
// because nothing changed in memory would leave the file.
TEST(SessionCookieSignOut, DeletesASessionFileLeftBehindEvenWhenSignedOut) {
    testing::TempDir root;
    auto client = testing::make_test_site_client("https://site.example", root.path(),
                                                 [] { return cookie_now; });
    ASSERT_TRUE(client);
    // A stream does not create folders, so without this the file below might never be written and
    // the test would prove nothing.
    std::filesystem::create_directories(client->session_path().parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the cookie is applied.
    std::ofstream(client->session_path()) << "D1 left over";
    // The status is 401: a reply that reports an error has its cookies applied like any other.
    client->apply_set_cookie(SiteResponse{401, {{"set-cookie", "zuv_session=; Max-Age=0"}}, ""});
    EXPECT_FALSE(std::filesystem::exists(client->session_path()));
    // Deleting the file is no change of session, so the generation stays where it was.
    EXPECT_EQ(client->session_generation(), 0u);
}

// Unlike a cookie, whose surrounding blanks are trimmed, a flow token is taken exactly as given:
// one blank before or after it is enough for a refusal.
TEST(FlowToken, IsStoredOnlyWhenItIsATokenAsItStands) {
    testing::TempDir root;
    auto client = testing::make_test_site_client("https://site.example", root.path(),
                                                 [] { return cookie_now; });
    ASSERT_TRUE(client);
    for (const std::string& refused :
         {" " + cookie_token_b, cookie_token_b + " ", std::string(63, 'a'), std::string(65, 'a'),
          std::string(64, 'A'), std::string()}) {
        const auto answer = client->accept_flow_token(refused);
        ASSERT_FALSE(answer.has_value()) << refused;
        EXPECT_EQ(answer.error(),
                  make_internal_error("session-format", "unexpected session cookie"));
    }
    // Checked after all six refusals, so none of them may have stored a token or moved the
    // generation.
    EXPECT_EQ(client->session_generation(), 0u);
    EXPECT_FALSE(client->read_session_token().has_value());

    ASSERT_TRUE(client->accept_flow_token(cookie_token_b).has_value());
    EXPECT_EQ(client->read_session_token(), cookie_token_b);
    EXPECT_EQ(client->session_generation(), 1u);
    platform::KeyFileStore keys(testing::site_folders(root.path()).config);
    // A flow token comes without a Max-Age, so it gets the 30 days, and no user is known yet.
    // load_session gives an optional, so a missing file fails this comparison too.
    EXPECT_EQ(load_session(client->session_path(), keys, cookie_now),
              (Stored{1, cookie_token_b, cookie_now + days30, std::nullopt}));
}

// The generation is followed through the whole test: 0 without a session, 1 with the session, 2
// with the user, still 2 for the same user again, 3 for the changed one and 4 once the session is
// forgotten.
TEST(SessionUser, MovesTheGenerationOnlyWhenItChangesAndNeverWithoutASession) {
    testing::TempDir root;
    auto client = testing::make_test_site_client("https://site.example", root.path(),
                                                 [] { return cookie_now; });
    ASSERT_TRUE(client);
    // No session is there to hold the user, so the call must leave no trace.
    client->replace_user(ada());
    EXPECT_EQ(client->session_generation(), 0u);
    EXPECT_FALSE(client->snapshot_session().signedIn);

    client->set_session(cookie_token_a, 60);
    client->replace_user(ada());
    EXPECT_EQ(client->session_generation(), 2u);
    // An equal user is no change.
    client->replace_user(ada());
    EXPECT_EQ(client->session_generation(), 2u);
    SiteUser verified = ada();
    verified.emailVerified = true;
    client->replace_user(verified);
    EXPECT_EQ(client->session_generation(), 3u);
    platform::KeyFileStore keys(testing::site_folders(root.path()).config);
    // The changed user reaches the file as well, and replacing it leaves the expiry at the 60
    // seconds given with the session.
    EXPECT_EQ(load_session(client->session_path(), keys, cookie_now),
              (Stored{1, cookie_token_a, cookie_now + 60'000, verified}));

    // Naming a token other than the stored one does nothing, so a caller that still holds an older
    // token cannot end a newer session.
    client->forget_session_if_current(cookie_token_b);
    EXPECT_EQ(client->read_session_token(), cookie_token_a);
    client->forget_session_if_current(cookie_token_a);
    EXPECT_FALSE(client->read_session_token().has_value());
    // One more than before, so the call with the wrong token moved nothing.
    EXPECT_EQ(client->session_generation(), 4u);
}

} // namespace
} // namespace zuv::site
