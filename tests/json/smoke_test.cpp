/*
 * Parses one small object and checks that dumping it reproduces the same text.
 */
#include <gtest/gtest.h>

#include "json/json.hpp"

TEST(JsonSmoke, ReadsAValue) {
    auto v = zuv::json::parse_value(R"({"a":[1,-2,3.5,"x",true,null]})");
    ASSERT_TRUE(v) << v.error().to_string();
    EXPECT_EQ(zuv::json::dump(*v), R"({"a":[1,-2,3.5,"x",true,null]})");
}
