// session.bin across runs: sealed so that neither the token nor the user can be read from it,
// private to its owner, restored by the next client, and every kind of bad file starting the
// client signed out without touching the file.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/key_file_store.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_client.hpp"
#include "storage/sealed_data.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

// Puts session files in place, either through a client or sealed by hand, then starts a client on
// the same folder and checks what it restores. One temporary root holds both the data folder with
// the file and the config folder with the key, so a file sealed by the fixture opens in a client
// started later. The clock is handed in and stands still, which lets the expiry cases hit an exact
// millisecond; the expiry literals below are written around this value.
constexpr std::int64_t file_now = 1'700'000'000'000;
// The session file's entropy text: a change would sign every user out.
constexpr std::string_view session_entropy = "zuv-skills/site-session/1";
// 64 lower-case hexadecimal characters, the form a token must have to be used; the same length in
// capitals is one of the bad cases below.
const std::string file_token(64, 'e');

// A missing file reads as an empty string, because the failed stream adds nothing to the text.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SessionFile : public ::testing::Test {
protected:
    // Clients made in one test share the root, so a later one finds the session an earlier one
    // stored. The time is captured by value and does not move while the client lives.
    std::shared_ptr<SiteClient> client(std::int64_t at = file_now) {
        return testing::make_test_site_client("https://site.example", root.path(),
                                              [at] { return at; });
    }
    std::filesystem::path path() const {
        return session_file_path(testing::site_folders(root.path()).data);
    }
    // Seals `plain` as the session file would hold it, with these keys.
    void write_sealed(const std::string& plain, platform::UserKeyStore& with) {
        // The assertions sit in a void helper, so a failed one leaves the helper and not the test
        // that called it.
        auto sealed = storage::protect_user_data(plain, session_entropy, with);
        ASSERT_TRUE(sealed.has_value()) << sealed.error();
        write_raw(*sealed);
    }
    void write_sealed(const std::string& plain) { write_sealed(plain, keys); }
    void write_raw(const std::string& content) {
        std::filesystem::create_directories(path().parent_path());
        // The temporary stream is closed at the end of the statement, so the whole content is on
        // disk before a client starts. Opening it also cuts off what an earlier case left there.
        std::ofstream(path(), std::ios::binary) << content;
    }

    testing::TempDir root;
    // Must stay below root, whose path it needs when it is built.
    platform::KeyFileStore keys{testing::site_folders(root.path()).config};
};

TEST_F(SessionFile, IsSealedPrivateAndRestoredByTheNextClient) {
    SiteUser user;
    user.id = "u-1";
    user.name = "Ada";
    user.email = "ada@example.com";
    user.locale = "tr";
    {
        // The inner scope ends the first client before the file is read and the next one starts,
        // so what is restored can come from the disk alone.
        auto first = client();
        ASSERT_TRUE(first);
        first->set_session(file_token, 3600);
        first->replace_user(user);
    }
    const std::string content = read_file(path());
    EXPECT_TRUE(content.starts_with("D1"));
    EXPECT_EQ(content.find(file_token), std::string::npos);
    EXPECT_EQ(content.find("ada@example.com"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path().parent_path() / "session.tmp"));

    // One second later is well inside the 3600 seconds the session was given.
    auto next = client(file_now + 1000);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->read_session_token(), file_token);
    EXPECT_EQ(next->snapshot_session(), (SessionView{true, user, true}));
    // Restoring a session does not count as a change; the generation moves when one is set or
    // cleared afterwards.
    EXPECT_EQ(next->session_generation(), 0u);
}

TEST_F(SessionFile, AFileSealedWithTheSessionEntropyTextOpens) {
    // The expiry is file_now + 1, the earliest one that is still usable, and a null user comes
    // back as no user.
    write_sealed(R"({"v":1,"token":")" + file_token +
                 R"(","expiresAt":1700000000001,"user":null})");
    auto restored = client();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->snapshot_session(), (SessionView{true, std::nullopt, true}));
}

TEST_F(SessionFile, EveryBadFileStartsSignedOutAndStaysInPlace) {
    // Starts with a comma and closes the object, so it goes straight after the closing quote of
    // the token. Its time is still valid, which leaves the version, the token or the JSON as the
    // reason for a refusal.
    const std::string expires_later = R"(,"expiresAt":1700000000001})";
    struct Case {
        const char* what;
        std::string plain; // sealed with the session's entropy
    };
    const Case sealed_cases[] = {
        {"expires this millisecond",
         R"({"v":1,"token":")" + file_token + R"(","expiresAt":1700000000000})"},
        {"v 2", R"({"v":2,"token":")" + file_token + R"(")" + expires_later},
        {"v 1.0", R"({"v":1.0,"token":")" + file_token + R"(")" + expires_later},
        {"v 256", R"({"v":256,"token":")" + file_token + R"(")" + expires_later},
        {"token twice", R"({"v":1,"token":")" + file_token + R"(","token":")" + file_token +
                            R"(")" + expires_later},
        {"upper-case token", R"({"v":1,"token":")" + std::string(64, 'E') + R"(")" + expires_later},
        {"not JSON", "session"},
    };
    for (const Case& c : sealed_cases) {
        SCOPED_TRACE(c.what);
        write_sealed(c.plain);
        // Compared byte for byte after the start, so a client that deleted the file or sealed it
        // anew would be noticed.
        const std::string before = read_file(path());
        auto started = client();
        ASSERT_TRUE(started);
        EXPECT_FALSE(started->snapshot_session().signedIn);
        EXPECT_EQ(read_file(path()), before);
    }

    SCOPED_TRACE("another prefix, another user's key, another entropy text");
    // The text itself is sound here, so a refusal must come from the sealing around it.
    const std::string sound = R"({"v":1,"token":")" + file_token + R"(")" + expires_later;
    auto sealed = storage::protect_user_data(sound, session_entropy, keys);
    ASSERT_TRUE(sealed.has_value());
    testing::TempDir elsewhere;
    platform::KeyFileStore other_keys(elsewhere.path());
    auto foreign = storage::protect_user_data(sound, session_entropy, other_keys);
    auto other_entropy = storage::protect_user_data(sound, "zuv-skills/install-ident/1", keys);
    ASSERT_TRUE(foreign.has_value());
    ASSERT_TRUE(other_entropy.has_value());
    // The first content swaps the two-character prefix D1 for D0 and keeps the rest; the last two
    // are shorter than the prefix.
    for (const std::string& content :
         {"D0" + sealed->substr(2), *foreign, *other_entropy, std::string("D"), std::string()}) {
        write_raw(content);
        auto started = client();
        ASSERT_TRUE(started);
        EXPECT_FALSE(started->snapshot_session().signedIn);
        EXPECT_EQ(read_file(path()), content);
    }
}

TEST_F(SessionFile, SigningOutDeletesItAndAFailedWriteKeepsTheSessionInMemory) {
    auto signed_in = client();
    ASSERT_TRUE(signed_in);
    signed_in->set_session(file_token, 60);
    ASSERT_TRUE(std::filesystem::exists(path()));
    signed_in->clear_session();
    EXPECT_FALSE(std::filesystem::exists(path()));

    // A folder where the file's folder should be: nothing can be written.
    std::filesystem::remove_all(path().parent_path());
    std::ofstream(path().parent_path()) << "not a folder";
    // The data folder's name is now taken by a plain file, so the write fails, yet the token must
    // still be readable from memory.
    signed_in->set_session(file_token, 60);
    EXPECT_EQ(signed_in->read_session_token(), file_token);
    // Set, clear and set again make three changes; the failed write does not take the last one
    // back.
    EXPECT_EQ(signed_in->session_generation(), 3u);
}

} // namespace
} // namespace zuv::site
