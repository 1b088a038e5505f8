// Between MCP entries and Codex's TOML values.

#include <string>

#include <gtest/gtest.h>

#include "installer/config_edit/toml_values.hpp"

namespace zuv::installer {
namespace {

// Numbers, null and nested arrays are dropped without an error, and "c" is not lifted out of its
// inner array. A value that is no array at all gives an empty one.
TEST(JsonStringsToToml, KeepsTheStringsInOrderAndLeavesTheRestOut) {
    const toml::array args =
        json_strings_to_toml(nlohmann::json::parse(R"(["-y",1,null,"@a/b",["c"]])"));
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].value<std::string>(), "-y");
    EXPECT_EQ(args[1].value<std::string>(), "@a/b");
    EXPECT_TRUE(json_strings_to_toml(nlohmann::json("x")).empty());
}

struct ArgsCase {
    std::string name;
    std::string entry; // JSON
    toml::array args;
    bool match;
};

TEST(TomlArgsMatch, HoldsOnlyForTheSameStringsInTheSameOrder) {
    const ArgsCase cases[] = {
        {"same", R"({"command":"npx","args":["-y","@a/b"]})", toml::array{"-y", "@a/b"}, true},
        {"none on both sides", R"({"args":[]})", toml::array{}, true},
        {"another order", R"({"args":["-y","@a/b"]})", toml::array{"@a/b", "-y"}, false},
        {"one more in the file", R"({"args":["-y"]})", toml::array{"-y", "x"}, false},
        {"one less in the file", R"({"args":["-y","x"]})", toml::array{"-y"}, false},
        {"a number in the file", R"({"args":["1"]})", toml::array{1}, false},
        {"a number in the entry", R"({"args":[1]})", toml::array{"1"}, false},
        {"byte for byte", R"({"args":["\u00e9"]})", toml::array{"e\xCC\x81"}, false},
        {"no args in the entry", R"({"command":"npx"})", toml::array{}, false},
    };
    // The entry is parsed anew for each case, and the name is added to the message because all
    // cases share one test.
    for (const ArgsCase& c : cases) {
        EXPECT_EQ(toml_args_match(nlohmann::json::parse(c.entry), c.args), c.match) << c.name;
    }
}

} // namespace
} // namespace zuv::installer
