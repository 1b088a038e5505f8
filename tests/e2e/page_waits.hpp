#pragma once
// Shorter waits of the interface's own polls for the tests that sit through them without
// checking their length (the interface's unit tests check each length): the program of a test
// build reads them from ZUV_TEST_PAGE_WAITS, "FROM=TO" pairs in milliseconds.

#include <map>
#include <string>

namespace zuv::testing {

// A conversation's and a community chat's poll while people write (8 s).
inline constexpr char message_poll_waits[] = "8000=1000";
// The checkout's balance reads after a payment (3 s apart).
inline constexpr char checkout_poll_waits[] = "3000=300";
// The measurement status's poll while a deletion waits (15 s).
inline constexpr char measurement_poll_waits[] = "15000=600";
// The Today landing's wait for its content before it settles with what it has (4 s).
inline constexpr char landing_settle_waits[] = "4000=400";

// The program's environment with these waits shortened.
inline std::map<std::string, std::string>
with_page_waits(std::map<std::string, std::string> environment, const std::string& waits) {
    environment["ZUV_TEST_PAGE_WAITS"] = waits;
    return environment;
}

} // namespace zuv::testing
