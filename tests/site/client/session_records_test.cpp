// The records of who is signed in: Stored and SiteUser as the session file and the site give
// them, SiteUser and SessionView as the interface receives them, and the rules under which a
// decoded session is used.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/client/stored_session.hpp"

namespace zuv::site {
namespace {

// Checks the session records without a client or a file: texts go through the decoder, records
// through the writer, and decoded sessions through the check that decides on their use. Decoding
// and use are separate steps. The decoder judges the form and the types, while the use check
// judges version, token and expiry, so a record can decode well and still be turned down. Most
// tests are tables whose rows differ from a sound record in one point, which ties a failure to one
// rule.
const std::string session_token(64, 'c');

// The extra text lands behind the last member, so it must be empty or begin with a comma. For
// example, passing ,"user":null gives an object that ends in "expiresAt":2000,"user":null}.
std::string stored_text(const std::string& rest) {
    return R"({"v":1,"token":")" + session_token + R"(","expiresAt":2000)" + rest + "}";
}

// The label is printed when a row fails, since the texts are long and differ in a few characters.
struct DecodeCase {
    const char* what;
    std::string text;
    bool decodes;
};

TEST(StoredSessionReading, TakesWhatTheFormAllowsAndRefusesTheRest) {
    // The array form needs its four elements, even when the user is null, while the object form
    // may leave the user out. Numbers are judged as written: -0 is an integer and decodes, but
    // -0.0 and 1.0 are fractions and do not. The version must fit an unsigned byte, so 256 and -1
    // fail while decoding. A repeated key is refused even if both values agree, whereas an unknown
    // key is skipped whatever it holds.
    const DecodeCase cases[] = {
        {"object without user", stored_text(""), true},
        {"user null", stored_text(R"(,"user":null)"), true},
        {"unknown key of any value", stored_text(R"(,"x":{"y":[1,{}]})"), true},
        {"white space around", " \n" + stored_text("") + "\t\r\n", true},
        {"positional of four", R"([1,")" + session_token + R"(",2000,null])", true},
        {"positional of three", R"([1,")" + session_token + R"(",2000])", false},
        {"positional of five", R"([1,")" + session_token + R"(",2000,null,1])", false},
        {"token twice, equal", stored_text(R"(,"token":")" + session_token + R"(")"), false},
        {"v missing", R"({"token":")" + session_token + R"(","expiresAt":2000})", false},
        {"v null", R"({"v":null,"token":")" + session_token + R"(","expiresAt":2000})", false},
        {"v 1.0", R"({"v":1.0,"token":")" + session_token + R"(","expiresAt":2000})", false},
        {"v 256", R"({"v":256,"token":")" + session_token + R"(","expiresAt":2000})", false},
        {"v negative", R"({"v":-1,"token":")" + session_token + R"(","expiresAt":2000})", false},
        {"expiresAt -0", R"({"v":1,"token":")" + session_token + R"(","expiresAt":-0})", true},
        {"expiresAt -0.0", R"({"v":1,"token":")" + session_token + R"(","expiresAt":-0.0})", false},
        {"expiresAt missing", R"({"v":1,"token":")" + session_token + R"("})", false},
        {"expiresAt a text", R"({"v":1,"token":")" + session_token + R"(","expiresAt":"2000"})",
         false},
        {"token a number", R"({"v":1,"token":5,"expiresAt":2000})", false},
        {"something after", stored_text("") + " {}", false},
        {"a string", R"("session")", false},
        {"null", "null", false},
        {"user of the wrong type", stored_text(R"(,"user":"ada")"), false},
        {"user with name null", stored_text(R"(,"user":{"name":null})"), false},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(deserialize_stored_session(c.text).has_value(), c.decodes) << c.what;
    }
}

TEST(StoredSessionReading, VersionTwoDecodesButIsNotUsed) {
    const auto stored = deserialize_stored_session(R"({"v":2,"token":")" + session_token +
                                                   R"(","expiresAt":2000})");
    ASSERT_TRUE(stored.has_value());
    // The time given is 0 and the expiry 2000, so the session has not expired and the version
    // alone decides.
    EXPECT_FALSE(is_usable_session(*stored, 0));
}

TEST(StoredSessionUse, NeedsVersionOneAWellFormedTokenAndALaterExpiry) {
    struct Case {
        const char* what;
        std::uint8_t v;
        std::string token;
        std::int64_t expires;
        bool usable;
    };
    // The odd 123 milliseconds matter: now + 1 falls in the same second as now, so a comparison in
    // whole seconds would take the sound row for an expired one.
    const std::int64_t now = 1'700'000'000'123;
    // The expiry must be later than now; an equal one already counts as expired. The token rows
    // keep the other fields sound and break the length, the case or the alphabet of the 64
    // characters.
    const Case cases[] = {
        {"sound", 1, session_token, now + 1, true},
        {"expires this millisecond", 1, session_token, now, false},
        {"expired", 1, session_token, now - 1, false},
        {"version 2", 2, session_token, now + 1, false},
        {"version 0", 0, session_token, now + 1, false},
        {"upper-case token", 1, std::string(64, 'C'), now + 1, false},
        {"one upper-case letter", 1, std::string(63, 'a') + "A", now + 1, false},
        {"63 characters", 1, std::string(63, 'a'), now + 1, false},
        {"65 characters", 1, std::string(65, 'a'), now + 1, false},
        {"not hexadecimal", 1, std::string(63, 'a') + "g", now + 1, false},
    };
    for (const Case& c : cases) {
        // The record is built directly, so the use check is tested by itself and does not lean on
        // the decoder to stop a bad value first.
        EXPECT_EQ(is_usable_session(Stored{c.v, c.token, c.expires, std::nullopt}, now), c.usable)
            << c.what;
    }
}

TEST(SiteUserReading, FillsAbsentFieldsAndRefusesNullWhereTheFieldIsNoOptional) {
    // An empty object is a complete user: absent fields keep the defaults of a fresh SiteUser.
    const auto empty = json::read<SiteUser>("{}", json::strict());
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, SiteUser{});
    // Missing optionals are written as null and not left out, so the reader of the output finds
    // the same six keys for an empty user as for a full one.
    EXPECT_EQ(json::dump(*empty), R"({"id":null,"name":"","email":"","joined":null,)"
                                  R"("emailVerified":false,"locale":null})");

    const auto full =
        json::read<SiteUser>(R"({"id":"u1","name":"Ada","email":"a@b.c","joined":1712345678901,)"
                             R"("emailVerified":true,"locale":"tr","extra":[1]})",
                             json::strict());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->joined, 1712345678901);
    EXPECT_EQ(json::dump(*full), R"({"id":"u1","name":"Ada","email":"a@b.c",)"
                                 R"("joined":1712345678901,"emailVerified":true,"locale":"tr"})");

    // Unlike the stored session, a user in array form may be shorter than its fields; the rest
    // keep their defaults.
    const auto positional = json::read<SiteUser>(R"(["u1","Ada"])", json::strict());
    ASSERT_TRUE(positional.has_value());
    EXPECT_EQ(positional->name, "Ada");
    EXPECT_EQ(positional->email, "");

    // Null is refused for name, email and emailVerified, which are not optional. 1.7e12 is a whole
    // number but written as a fraction, and 9223372036854775808 is 2^63, one more than a signed
    // 64-bit integer holds. The array has valid values for the six fields and fails on its seventh
    // element.
    for (const char* refused :
         {R"({"name":null})", R"({"email":null})", R"({"emailVerified":null})",
          R"({"emailVerified":1})", R"({"id":5})", R"({"joined":1.7e12})",
          R"({"joined":"2024-01-01"})", R"({"joined":9223372036854775808})",
          R"({"name":"a","name":"a"})", R"([null,"a","b",null,false,null,7])", R"("ada")"}) {
        EXPECT_FALSE(json::read<SiteUser>(refused, json::strict()).has_value()) << refused;
    }
    // The three optional fields accept null, and -9223372036854775808 is the lowest signed 64-bit
    // value, so it still fits.
    for (const char* taken : {R"({"id":null})", R"({"locale":null})", R"({"joined":null})",
                              R"({"joined":-9223372036854775808})", R"({"joined":-0})"}) {
        EXPECT_TRUE(json::read<SiteUser>(taken, json::strict()).has_value()) << taken;
    }
}

TEST(SessionViewWriting, WritesEveryKeyInOrder) {
    // A view starts out signed out but protected, and the missing user is written as null to keep
    // the set of keys constant.
    EXPECT_EQ(json::dump(SessionView{}), R"({"signedIn":false,"user":null,"protected":true})");
    SessionView without_user;
    without_user.signedIn = true;
    EXPECT_EQ(json::dump(without_user), R"({"signedIn":true,"user":null,"protected":true})");
    SessionView with_user;
    with_user.signedIn = true;
    // A negative joined time passes through unchanged, as the writer sets no range on it.
    with_user.user = SiteUser{.id = std::nullopt,
                              .name = "Ada",
                              .email = "a@b.c",
                              .joined = -5,
                              .emailVerified = true,
                              .locale = "en"};
    EXPECT_EQ(json::dump(with_user),
              R"({"signedIn":true,"user":{"id":null,"name":"Ada","email":"a@b.c","joined":-5,)"
              R"("emailVerified":true,"locale":"en"},"protected":true})");
}

TEST(StoredSessionWriting, IsCompactInDeclarationOrderAndReadsBack) {
    SiteUser user;
    user.name = "Ada";
    user.email = "a@b.c";
    // An expiry of -3 is long past, yet it is written and read back: judging the time is left to
    // the use check.
    const Stored stored{1, session_token, -3, user};
    const std::string text = serialize_stored_session(stored);
    EXPECT_EQ(text, R"({"v":1,"token":")" + session_token +
                        R"(","expiresAt":-3,"user":{"id":null,"name":"Ada","email":"a@b.c",)"
                        R"("joined":null,"emailVerified":false,"locale":null}})");
    // The round trip compares whole records, so a field lost on either way would show even if the
    // text looked right.
    EXPECT_EQ(deserialize_stored_session(text), stored);
}

} // namespace
} // namespace zuv::site
