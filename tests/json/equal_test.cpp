// Structural equality: member order does not count, number kinds do.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/document.hpp"
#include "json/equal.hpp"

namespace zuv::json {
namespace {

// Checks json_equal on pairs of JSON texts. The parameterised test reads both texts of a case with
// parse_value and compares the two values in both directions, so one table row covers a, b and b,
// a. A separate test builds its numbers in code, since signedness is a property of the held value
// that the texts of the table cannot choose.
struct EqualCase {
    std::string name;
    std::string a;
    std::string b;
    bool equal;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside EqualCase; a
// failing case is then printed by its name.
void PrintTo(const EqualCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonEqual : public ::testing::TestWithParam<EqualCase> {};

TEST_P(JsonEqual, ComparesAsTheHealthCheckAndTheEditsNeed) {
    const EqualCase& c = GetParam();
    const auto a = parse_value(c.a);
    const auto b = parse_value(c.b);
    // Stops the test here, since dereferencing a failed read below would be undefined.
    ASSERT_TRUE(a && b) << c.a << " / " << c.b;
    EXPECT_EQ(json_equal(*a, *b), c.equal);
    EXPECT_EQ(json_equal(*b, *a), c.equal) << "the comparison is symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEqual,
    ::testing::Values(
        EqualCase{"member order ignored", R"({"args":["-y"],"command":"npx"})",
                  R"({"command":"npx","args":["-y"]})", true},
        EqualCase{"integer is never a float", "1", "1.0", false},
        EqualCase{"integer inside an entry is never a float", R"({"a":[1]})", R"({"a":[1.0]})",
                  false},
        EqualCase{"floats of one value", "1.50", "1.5", true},
        EqualCase{"negative integers", "-3", "-3", true},
        EqualCase{"negative and positive differ", "-3", "3", false},
        EqualCase{"a large unsigned integer", "18446744073709551615", "18446744073709551615", true},
        EqualCase{"array order counts", "[1,2]", "[2,1]", false},
        EqualCase{"an extra member", R"({"a":1})", R"({"a":1,"b":2})", false},
        EqualCase{"same keys other values", R"({"a":{"b":null}})", R"({"a":{"b":false}})", false},
        EqualCase{"null equals null", "null", "null", true},
        EqualCase{"text is no number", R"("1")", "1", false},
        EqualCase{"texts byte for byte", R"("Ş")", R"("\u015e")", true},
        EqualCase{"empty object and empty array", "{}", "[]", false}),
    testing::CaseName{});

TEST(JsonEqual, SignedAndUnsignedIntegersOfOneValueAreEqual) {
    // The reader holds 5 as unsigned; a value built in code holds it signed.
    EXPECT_TRUE(json_equal(nlohmann::json(std::int64_t{5}), nlohmann::json(std::uint64_t{5})));
    // Cast to 64 unsigned bits, -1 becomes 18446744073709551615, the very number on the right, so
    // the sign has to be looked at before the bits are compared.
    EXPECT_FALSE(json_equal(nlohmann::json(std::int64_t{-1}),
                            nlohmann::json(std::numeric_limits<std::uint64_t>::max())));
}

} // namespace
} // namespace zuv::json
