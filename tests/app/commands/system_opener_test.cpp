// The desktop's opener passes the system's failure on; nothing here can start a program.

#include <gtest/gtest.h>

#include "platform/system_opener.hpp"

namespace zuv::platform {
namespace {

TEST(SystemOpener, ALinkNoProgramHandlesFailsWithTheSystemsText) {
    const auto opener = make_system_opener();
    const auto opened = opener->open_link("zuv-unhandled-scheme:nothing");
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().empty());
}

} // namespace
} // namespace zuv::platform
