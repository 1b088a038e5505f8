// The lazily decoded value against the generic value read at once: the same outcome, failure
// text and place for every text, exactly the same value, the same written text; then its
// sharing between copies, its changes and its first use from many threads at once.

#include <bit>
#include <cstddef>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "case_name.hpp"
#include "json/lazy_value.hpp"
#include "json/record.hpp"

namespace zuv::json::lazy_value_tests {
namespace {

// Reads the same document into two records that differ only in how they hold one member, a
// LazyValue or an optional nlohmann value, and expects no visible difference. A table of values,
// valid and broken, is wrapped in several documents and passed to a shared comparison under strict
// and relaxed options. The remaining tests use LazyValue by itself: as an optional, as copies that
// share one decoded value until one changes, and from several threads.
struct Lazy {
    LazyValue value;
    int after = 0;
};
// Has the same record name as the eager schema, so a message that names the record cannot differ
// between the two.
constexpr auto json_schema(tag<Lazy>) {
    return record<Lazy>("Holder", optional("value", &Lazy::value),
                        defaulted("after", &Lazy::after));
}

// The reference: whatever this record yields for a text is what the lazy one must yield.
struct Eager {
    std::optional<nlohmann::json> value;
    int after = 0;
};
constexpr auto json_schema(tag<Eager>) {
    return record<Eager>("Holder", optional("value", &Eager::value),
                         defaulted("after", &Eager::after));
}

// Same kinds throughout (nlohmann's == finds 1 equal to 1.0), integers of the same signedness,
// floats of the same bits (-0.0 is not 0.0), object members in the same order.
bool identical(const nlohmann::json& a, const nlohmann::json& b) {
    // nlohmann keeps signed, unsigned and float numbers as separate types, so this line already
    // tells 1 from 1.0.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case nlohmann::json::value_t::number_float:
        return std::bit_cast<std::uint64_t>(a.get<double>()) ==
               std::bit_cast<std::uint64_t>(b.get<double>());
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object: {
        // The loop below tests only i against its end, so equal sizes are what keep j in range.
        if (a.size() != b.size())
            return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            // key() may be asked only of an object's iterator, hence the is_object test before it.
            if ((a.is_object() && i.key() != j.key()) || !identical(*i, *j))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

struct ValueCase {
    const char* name;
    std::string value; // the member's text, as it stands in the document
};

// Gives values both good and broken without saying which is which: the eager read decides the
// expected outcome, so a new case needs only a name and a text.
std::vector<ValueCase> strict_cases() {
    std::string forty_keys = "{";
    std::string forty_keys_backwards = "{";
    // Each key decodes to A-0-padding and so on, 11 to 13 bytes, about 3,790 bytes for all 300.
    // The object is left open, like the two above, so that a case can add a last member before
    // closing it.
    std::string escaped_keys = "{";
    for (int i = 0; i < 40; ++i) {
        // Keys rise from k100 to k139 here and fall from k200 to k161 in the other text. The
        // repeats added later, k120 and k180, therefore match a key from the middle of each run,
        // not its neighbour.
        forty_keys += (i ? ",\"k" : "\"k") + std::to_string(100 + i) + "\":" + std::to_string(i);
        forty_keys_backwards +=
            (i ? ",\"k" : "\"k") + std::to_string(200 - i) + "\":" + std::to_string(i);
    }
    // Keys with escapes are copied aside: enough of them to pass any small buffer.
    for (int i = 0; i < 300; ++i)
        escaped_keys += (i ? ",\"\\u0041-" : "\"\\u0041-") + std::to_string(i) + "-padding\":0";
    return {
        {"null", "null"},
        {"true", "true"},
        {"false", "false"},
        {"zero", "0"},
        {"negative_zero", "-0"},
        {"one_point_zero", "1.0"},
        {"exponent", "1e2"},
        {"signed_exponent", "-1.5E+3"},
        {"tenth", "0.1"},
        {"largest_unsigned", "18446744073709551615"},
        {"beyond_unsigned", "18446744073709551616"},
        {"smallest_signed", "-9223372036854775808"},
        {"below_signed", "-9223372036854775809"},
        {"largest_double", "1.7976931348623157e308"},
        {"beyond_double", "1e309"},
        {"beyond_negative_double", "-1e309"},
        {"long_integer_beyond_double", std::string(310, '9')},
        {"smallest_subnormal", "5e-324"},
        {"underflow", "1e-400"},
        {"thirty_digits", "123456789012345678901234567890"},
        {"leading_zero", "00"},
        {"point_without_digits", "1."},
        {"lone_minus", "-"},
        {"empty_text", R"("")"},
        {"plain_text", R"("plain")"},
        {"short_escapes", R"("\"\\\/\b\f\n\r\t")"},
        {"unicode_escapes", R"("\u00e9\u0000\u001f")"},
        {"surrogate_pair", R"("\ud83d\ude00")"},
        {"raw_utf8", "\"ğüş 数据 данные\""},
        {"lone_trailing_surrogate", R"("\udc00")"},
        {"leading_surrogate_then_text", R"("\ud800x")"},
        {"raw_control_byte", "\"a\x01\""},
        {"invalid_utf8", "\"a\xff\""},
        {"unterminated_text", R"("abc)"},
        {"unknown_escape", R"("\x")"},
        {"empty_array", "[]"},
        {"empty_object", "{}"},
        {"nested", R"([1,[2,[3,{"a":[{}]}]],{"b":{"c":null}}])"},
        {"white_space_inside", " [ 1 ,\n\t{ \"a\" : 2 } ] "},
        {"keys_out_of_order", R"({"b":1,"a":2,"c":{"z":1,"y":2}})"},
        {"repeated_key", R"({"a":1,"a":2})"},
        {"repeated_key_after_ascending", R"({"a":1,"b":2,"a":3})"},
        {"repeated_key_after_out_of_order", R"({"b":1,"a":2,"b":3})"},
        {"same_key_in_nested_and_outer", R"({"a":{"a":1},"b":{"a":2,"b":3}})"},
        {"repeated_key_nested", R"({"a":{"b":1,"b":2}})"},
        {"repeated_key_in_second_element", R"([{"k":1},{"k":1,"k":2}])"},
        {"repeated_key_after_nested_object", R"({"b":{"c":1,"d":2},"a":0,"b":1})"},
        {"escaped_key_repeats_plain", R"({"\u0061":1,"a":2})"},
        {"escaped_keys_repeat", R"({"x\n":1,"y":2,"x\n":3})"},
        {"escaped_key_then_string_value", R"({"\u0062":"\u0063","b":1})"},
        {"empty_key", R"({"":1})"},
        {"empty_key_repeated", R"({"":1,"":2})"},
        {"repeat_refused_before_its_value", R"({"a":1,"a":tru})"},
        {"forty_keys", forty_keys + "}"},
        {"forty_keys_then_repeat", forty_keys + R"(,"k120":0})"},
        {"forty_keys_backwards_then_repeat", forty_keys_backwards + R"(,"k180":0})"},
        {"many_escaped_keys", escaped_keys + "}"},
        {"many_escaped_keys_then_repeat", escaped_keys + R"(,"A-150-padding":1})"},
        {"broken_literal", "nul"},
        {"trailing_comma", R"({"a":1,})"},
        {"missing_colon", R"({"a" 1})"},
        {"missing_comma", "[1 2]"},
        {"key_not_text", "{1:2}"},
        {"comment", "/* no */ 1"},
        {"unclosed_array", "[1,2"},
        {"nothing", ""},
    };
}

// The case's value as the member of a holder record, among other members and white space.
std::vector<std::string> documents_with(const std::string& value) {
    // What follows the value matters: if the lazy read ended a byte too early or too late, the
    // closing brace, x or after would be misread.
    return {R"({"value":)" + value + "}",
            "{\n  \"after\": 1,\n  \"value\" : " + value + " ,\"x\":[]}",
            R"({"value":)" + value + R"(,"after":2})"};
}

// Compares the two reads step by step: outcome, then failure text or value, then everything
// written from them. The value is compared before the records are dumped.
void expect_same_reading(const std::string& text, ParseOptions options) {
    // Many cases and three documents share this function, so the trace says which text failed.
    SCOPED_TRACE(text);
    const auto lazy = read<Lazy>(text, options);
    const auto eager = read<Eager>(text, options);
    // An assertion that fails here leaves only this function; the caller's loop goes on to its
    // next document.
    ASSERT_EQ(lazy.has_value(), eager.has_value());
    if (!eager) {
        // to_string includes line and column, so the place has to agree as well as the wording.
        EXPECT_EQ(lazy.error().to_string(), eager.error().to_string());
        return;
    }
    // A JSON null leaves both members without a value, which is why the value checks below are
    // conditional.
    ASSERT_EQ(lazy->value.has_value(), eager->value.has_value());
    EXPECT_EQ(lazy->after, eager->after);
    if (eager->value) {
        EXPECT_TRUE(identical(*lazy->value, *eager->value))
            << lazy->value->dump() << " against " << eager->value->dump();
        // Weaker than identical above, but it exercises the comparison between a LazyValue and an
        // optional.
        EXPECT_TRUE(lazy->value == eager->value);
    }
    // Source text such as {"b":1,"a":2} must be written with a first, as the eager value's sorted
    // object is; copying the text as read would fail here.
    EXPECT_EQ(dump(*lazy), dump(*eager));
    EXPECT_EQ(dump(*lazy, Style::pretty), dump(*eager, Style::pretty));
    EXPECT_TRUE(identical(to_nlohmann(*lazy), to_nlohmann(*eager)));
}

class StrictValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StrictValues, ReadAsTheGenericValueIsRead) {
    for (const std::string& text : documents_with(GetParam().value))
        expect_same_reading(text, strict());
}

INSTANTIATE_TEST_SUITE_P(Table, StrictValues, ::testing::ValuesIn(strict_cases()),
                         testing::CaseName{});

// A fixture of its own, since every table attached to StrictValues would run with strict options.
class RelaxedValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RelaxedValues, ReadAsTheGenericValueIsRead) {
    for (const std::string& text : documents_with(GetParam().value))
        expect_same_reading(text, relaxed());
}

// These texts use the looser syntax, and again the eager read supplies the expected result. The
// 300 hexadecimal digits stand for a number near 10 to the 361st power, far past the largest
// double.
INSTANTIATE_TEST_SUITE_P(
    Table, RelaxedValues,
    ::testing::Values(ValueCase{"repeated_key_keeps_the_later", R"({a:1,b:{c:1,c:2},a:3})"},
                      ValueCase{"comments_inside", "{/* a */'k':1 // b\n,}"},
                      ValueCase{"relaxed_numbers", "[0x1F,+1,.5,5.,-0x0]"},
                      ValueCase{"single_quotes", R"(['it\'s',"x"])"},
                      ValueCase{"missing_commas", "[1 2 {a:1 b:2}]"},
                      ValueCase{"unclosed_comment", "[1 /* 2"},
                      ValueCase{"beyond_double_hexadecimal", "0x" + std::string(300, 'f')}),
    testing::CaseName{});

TEST(LazyValueReading, NestingLimitCountsTheDocumentAroundTheValue) {
    // The holder object is one level: a value of depth 3 reads under a limit of 4, not of 3.
    for (const std::size_t limit : {3u, 4u})
        expect_same_reading(R"({"value":[[{"a":1}]]})", strict(limit));
}

// The array's second element is valid up to its second key, whose closing quote is column 13. The
// failure thus comes after part of the value has been read, and none of that part may reach the
// member.
TEST(LazyValueReading, FailedValueLeavesTheMemberAsItWas) {
    Lazy holder{.value = nlohmann::json{{"kept", true}}};
    Reader reader(R"([1,{"a":1,"a":2}])");
    EXPECT_FALSE(read_into(reader, holder.value));
    EXPECT_EQ(reader.error().to_string(), "duplicate field `a` at line 1 column 13");
    EXPECT_EQ(holder.value, (nlohmann::json{{"kept", true}}));
}

// nlohmann turns a list of pairs that each start with a string into an object, not an array.
nlohmann::json recipe() {
    return {{"kind", "skill"}, {"repo", "o/r"}};
}

// The joined document is a temporary that ends with the statement, so a result pointing into it
// would dangle. The local record also goes away on return, which leaves the caller as the only
// holder of the value.
LazyValue read_value_text(const std::string& text) {
    auto holder = read<Lazy>(R"({"value":)" + text + "}");
    EXPECT_TRUE(holder) << holder.error().to_string();
    // EXPECT_TRUE does not stop the function, so a failed read must not be dereferenced here.
    return holder ? holder->value : LazyValue();
}

TEST(LazyValueUse, ReadsLikeAnOptionalValue) {
    LazyValue value = read_value_text(R"({"repo":"o/r","kind":"skill"})");
    ASSERT_TRUE(value);
    EXPECT_TRUE(value.has_value());
    EXPECT_EQ(value->at("kind"), "skill");
    // The text has repo before kind, yet equals the recipe, since the comparison is between
    // values.
    EXPECT_EQ(value.value(), recipe());
    EXPECT_EQ(value, recipe());
    EXPECT_EQ(value, std::optional<nlohmann::json>(recipe()));
    EXPECT_FALSE(value == std::nullopt);
    EXPECT_FALSE(value.holds_null());

    value = std::nullopt;
    EXPECT_FALSE(value);
    EXPECT_TRUE(value == std::nullopt);
    EXPECT_EQ(value, std::optional<nlohmann::json>());
    // No value at all is different from a value that is JSON null.
    EXPECT_FALSE(value == nlohmann::json(nullptr));
    EXPECT_THROW((void)value.value(), std::bad_optional_access);
    // as_const selects the const overload of value(), which has to throw just as the other does.
    EXPECT_THROW((void)std::as_const(value).value(), std::bad_optional_access);
    EXPECT_FALSE(value.holds_null());
}

// The difference does not survive a round trip: an assigned null is written as null, and reading
// that gives an absent value.
TEST(LazyValueUse, ReadNullIsAbsentAndAnAssignedNullIsAValue) {
    EXPECT_FALSE(read_value_text("null"));
    LazyValue value = nlohmann::json(nullptr);
    ASSERT_TRUE(value);
    EXPECT_TRUE(value.holds_null());
    EXPECT_EQ(dump(Lazy{.value = value}), R"({"value":null,"after":0})");
    value = std::optional<nlohmann::json>();
    EXPECT_FALSE(value);
    value = std::optional<nlohmann::json>(7);
    EXPECT_EQ(value, nlohmann::json(7));
    // A braced list assigns an object directly, without naming nlohmann::json.
    value = {{"kind", "mcp"}, {"n", 1}};
    EXPECT_EQ(value, (nlohmann::json{{"kind", "mcp"}, {"n", 1}}));
}

// The first two texts differ in member order and white space, so equal values must be found even
// where the texts do not match. The third differs from the first in one letter of a value.
TEST(LazyValueUse, EqualityComparesValuesNotTexts) {
    const LazyValue sorted = read_value_text(R"({"a":[1,2.5],"b":"x"})");
    const LazyValue spaced = read_value_text(R"({ "b" : "x", "a" : [ 1, 2.5 ] })");
    const LazyValue other = read_value_text(R"({"a":[1,2.5],"b":"y"})");
    EXPECT_EQ(sorted, spaced);
    EXPECT_NE(sorted, other);
    EXPECT_EQ(sorted, read_value_text(R"({"a":[1,2.5],"b":"x"})"));
    EXPECT_EQ(sorted, LazyValue(nlohmann::json{{"a", {1, 2.5}}, {"b", "x"}}));
    EXPECT_NE(sorted, LazyValue());
    EXPECT_EQ(LazyValue(), LazyValue(std::nullopt));
    // As nlohmann compares: an integer equals the float of its value.
    EXPECT_EQ(read_value_text("1"), read_value_text("1.0"));
}

TEST(LazyValueCopies, ChangeThroughOneCopyLeavesTheOthers) {
    const LazyValue read = read_value_text(R"({"kind":"skill"})");
    // The copy shares with read until the next statement, where access through a non-const object
    // must first give it a value of its own.
    LazyValue copy = read;
    (*copy)["repo"] = "o/r";
    EXPECT_EQ(*copy, recipe());
    EXPECT_EQ(*read, (nlohmann::json{{"kind", "skill"}}));
    EXPECT_EQ(dump(Lazy{.value = read}), R"({"value":{"kind":"skill"},"after":0})");

    LazyValue assigned = read;
    // The non-const arrow has to separate the copy too, or the erase would empty read as well.
    assigned->erase("kind");
    EXPECT_TRUE(assigned->empty());
    EXPECT_EQ(read->size(), 1u);

    LazyValue moved = std::move(copy);
    EXPECT_EQ(*moved, recipe());
}

TEST(LazyValueCopies, ChangedValueIsWrittenAndComparedAsChanged) {
    LazyValue value = read_value_text(R"({"kind":"skill"})");
    // Read separately instead of copied: a copy would make value a shared one, and the change
    // below could then not happen in place.
    const LazyValue same_text = read_value_text(R"({"kind":"skill"})");
    // Looking through a const reference decodes the value without separating it, and the reference
    // stays valid through the change.
    const nlohmann::json& seen = *std::as_const(value);
    value->operator[]("repo") = "o/r";
    EXPECT_EQ(seen, recipe()) << "the only holder changes its value in place";
    // Both began from the same text, so equality must not be settled by the text once one of them
    // has changed.
    EXPECT_NE(value, same_text);
    EXPECT_EQ(dump(Lazy{.value = value}), R"({"value":{"kind":"skill","repo":"o/r"},"after":0})");
}

// Assignment has to replace everything that was derived from the read text: the value compared,
// the text written and the nlohmann form. The earlier copy keeps the old value and can be assigned
// back.
TEST(LazyValueCopies, AssignedValueReplacesTheReadOneInEveryForm) {
    Lazy holder = *read<Lazy>(R"({"value":{"kind":"skill"}})");
    const Lazy before = holder;
    holder.value = recipe();
    EXPECT_EQ(holder.value, recipe());
    EXPECT_EQ(dump(holder), R"({"value":{"kind":"skill","repo":"o/r"},"after":0})");
    EXPECT_EQ(to_nlohmann(holder)["value"], recipe());
    EXPECT_EQ(*before.value, (nlohmann::json{{"kind", "skill"}}));
    holder.value = before.value;
    EXPECT_EQ(holder.value, before.value);
}

TEST(LazyValueThreads, FirstUseFromManyThreadsDecodesOneValue) {
    // Copies share the text and the decoded value, as the items of a shared catalogue do.
    const LazyValue read = read_value_text(
        R"({"kind":"mcp","config":{"type":"http","url":"https://mcp.example/x","n":[1,2,3]}})");
    const std::vector<LazyValue> copies(4, read);
    constexpr std::size_t threads = 16;
    // Holds every worker until all 16 have arrived, so that their first uses overlap as far as
    // possible.
    std::latch start(threads);
    std::vector<const nlohmann::json*> seen(threads, nullptr);
    std::vector<std::string> written(threads);
    {
        // The jthreads join when this vector goes out of scope, so the checks after the block see
        // every result finished.
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                // Even threads use read itself and odd ones a copy, for instance thread 5 takes
                // copies[1]. The const reference keeps the access from separating the shared
                // value.
                const LazyValue& mine = i % 2 == 0 ? read : copies[i % copies.size()];
                start.arrive_and_wait();
                // Each thread writes only its own element, so the vectors need no lock.
                seen[i] = &*mine;
                written[i] = dump(*mine);
            });
        }
    }
    for (std::size_t i = 0; i < threads; ++i) {
        // Equal addresses show that all threads got the same decoded object, not merely equal
        // ones.
        EXPECT_EQ(seen[i], seen[0]) << "thread " << i;
        EXPECT_EQ(written[i],
                  R"({"config":{"n":[1,2,3],"type":"http","url":"https://mcp.example/x"},)"
                  R"("kind":"mcp"})")
            << "thread " << i;
    }
}

TEST(LazyValueThreads, CopiesChangedInThreadsKeepTheirOwnValues) {
    const LazyValue read = read_value_text(R"({"kind":"skill"})");
    constexpr std::size_t threads = 8;
    std::latch start(threads);
    std::vector<LazyValue> results(threads);
    {
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                // Copied before the latch, so all eight copies share one value when the changes
                // begin and each thread has to separate its own.
                LazyValue mine = read;
                start.arrive_and_wait();
                (*mine)["n"] = i;
                results[i] = std::move(mine);
            });
        }
    }
    // A change that reached the shared value would show up here as a member n.
    EXPECT_EQ(*read, (nlohmann::json{{"kind", "skill"}}));
    for (std::size_t i = 0; i < threads; ++i)
        EXPECT_EQ(results[i], (nlohmann::json{{"kind", "skill"}, {"n", i}})) << i;
}

} // namespace
} // namespace zuv::json::lazy_value_tests
