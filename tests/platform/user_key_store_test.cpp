/*
 * Checks where the user key comes from when no Secret Service answers: a private file in the
 * config folder, made on the first request and read again afterwards. Finding a key and obtaining
 * one are kept apart, as only obtaining may create the file. A key file that is damaged or is a
 * link gives an error in both and is not replaced. The fixture changes the environment of the
 * whole process and puts it back after each test; the last test does the same for the config
 * folder variable by hand.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/key_file_store.hpp"
#include "platform/secret_service_key_store.hpp"
#include "platform/user_key_store.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// No Secret Service can answer: the session bus address leads nowhere, so libsecret can
// neither reach nor start one.
class NoSecretService : public ::testing::Test {
protected:
    // The old address is copied because the pointer from getenv may no longer be good once setenv
    // has run.
    void SetUp() override {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            saved_ = old;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zuv-test-bus", 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

    testing::TempDir config;

private:
    // Empty when the variable was not set, so that TearDown removes it again instead of leaving an
    // empty one.
    std::optional<std::string> saved_;
};

// The entry's own permissions are read, without following a link, and cut down to the mode bits.
fs::perms mode_of(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

TEST_F(NoSecretService, SecretServiceLookupFailsInsteadOfHanging) {
    const SecretServiceKeyStore service(std::chrono::milliseconds(2000));
    EXPECT_FALSE(service.lookup().has_value());
}

TEST_F(NoSecretService, KeyFileIsMadeOncePrivateAndReused) {
    SystemUserKeyStore keys(config.path(), std::chrono::milliseconds(2000));
    // The result has two layers: an outer error when the search failed, and an inner empty value
    // when it found no key. With the service out of reach the outer one is expected, since a key
    // might still be there.
    EXPECT_FALSE(keys.find_key().has_value()) << "no key file, and no Secret Service answers";

    const auto first = keys.obtain_key();
    ASSERT_TRUE(first.has_value()) << first.error();
    const fs::path folder = config / "com.zuvskills.desktop";
    const fs::path file = folder / "user.key";
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), first->size());
    // Owner only: 0700 for the folder and, below, 0600 for the file.
    EXPECT_EQ(mode_of(folder), fs::perms::owner_all);
    EXPECT_EQ(mode_of(file), fs::perms::owner_read | fs::perms::owner_write);
    // The key file has to be the only entry, so nothing temporary stays behind from writing it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A second store has no memory of the first, so an equal key must have come from the file.
    SystemUserKeyStore again(config.path(), std::chrono::milliseconds(2000));
    EXPECT_EQ(again.obtain_key(), first);
    const auto found = again.find_key();
    ASSERT_TRUE(found.has_value() && found->has_value());
    EXPECT_EQ(**found, *first);
}

TEST_F(NoSecretService, DamagedKeyFileIsAnErrorAndStaysAsItIs) {
    const fs::path folder = config / "com.zuvskills.desktop";
    fs::create_directories(folder);
    std::ofstream(folder / "user.key") << "short";

    KeyFileStore keys(config.path());
    EXPECT_FALSE(keys.find_key().has_value());
    EXPECT_FALSE(keys.obtain_key().has_value());
    // Still the five bytes of "short": a new key written over the file would lose the old one for
    // good.
    EXPECT_EQ(fs::file_size(folder / "user.key"), 5u);
}

TEST_F(NoSecretService, KeyFileThatIsALinkIsRefused) {
    const fs::path folder = config / "com.zuvskills.desktop";
    fs::create_directories(folder);
    // The target exists and can be read, so the refusal does not come from a link that leads
    // nowhere.
    std::ofstream(config / "elsewhere") << std::string(32, 'k');
    fs::create_symlink(config / "elsewhere", folder / "user.key");

    KeyFileStore keys(config.path());
    EXPECT_FALSE(keys.find_key().has_value());
    EXPECT_FALSE(keys.obtain_key().has_value());
}

TEST(DefaultConfigDir, FollowsAnAbsoluteXdgConfigHomeOnly) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may make the pointer from getenv invalid.
    const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", "/tmp/zuv-config", 1);
    EXPECT_EQ(default_config_dir(), fs::path("/tmp/zuv-config"));
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // The XDG rules have a relative path ignored, so the default folder named .config is used.
    EXPECT_EQ(default_config_dir().filename(), ".config");
    EXPECT_TRUE(default_config_dir().is_absolute());
    if (old) {
        ::setenv("XDG_CONFIG_HOME", old->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace
} // namespace zuv::platform
