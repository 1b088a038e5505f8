// The news page read in one pass, its entries straight from the reply's tokens: every entry
// reads as the entry decoded from the generic value of its text (a repeated key keeping its
// later value), whatever stands in each field, in object and array form and in the nested
// records; the page's failures keep their texts; a reply with every lenient case answers
// byte for byte as its golden answer.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/official/records/news_records.hpp"
#include "site/official/records/parsed_list.hpp"
#include "support/file_text.hpp"
#include "support/project_folders.hpp"

namespace zuv::site::official {
namespace {

// The answer of a whole reply, or its failure's text.
std::string page_answer(const std::string& body) {
    // The page is read in full before anything is written, so a bad byte near the end gives a
    // failure text and no partial answer.
    auto page = read_raw_news_page(body);
    if (!page) {
        // The prefix keeps a failure apart from an answer, which starts with a brace, so one
        // string comparison covers both outcomes.
        return "fails: " + page.error().to_string();
    }
    return news_page_answer(std::move(*page), body.size()).text;
}

// The answer of a page of one entry, the entry decoded from its generic value.
std::string decoded_entry_answer(const std::string& entry) {
    // The text stays empty when either step below refuses the entry. The expected page is then an
    // empty list, which means that the entry was left out and not that the page failed.
    std::string items;
    // This is the reference path: the text becomes a generic value, then a raw item, then the
    // converted item that is dumped. It shares no page reading with page_answer, so the two can be
    // compared.
    if (auto raw = read_raw_news_item(parse_element(entry))) {
        if (auto item = convert_news_item(std::move(*raw))) {
            items = json::dump(*item);
        }
    }
    // The next is fixed at null because page_of builds pages without one.
    return R"({"items":[)" + items + R"(],"next":null})";
}

// The text before the entry is 10 bytes long, so the entry's first byte stands at column 11. The
// columns expected in PagesFailWithTheirTexts depend on this.
std::string page_of(const std::string& entry) {
    return R"({"items":[)" + entry + "]}";
}

// Values of every kind, with the texts the lenient readers look into.
const std::vector<std::string>& field_values() {
    // The list is built once and handed out by reference. Integers near the 64-bit limits, texts
    // that hold numbers, and texts that hold arrays are here because a lenient field may look
    // inside a text.
    static const std::vector<std::string> values = {
        "null",
        "true",
        "false",
        "0",
        "-0",
        "7",
        "-5",
        "2.5",
        "-2.5",
        "999.6",
        "1e300",
        "-1e300",
        "1.5e-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        R"("")",
        R"(" ")",
        R"("7")",
        R"(" 12 ")",
        R"("+7")",
        R"("\u0037")",
        R"("-2.5")",
        R"("inf")",
        R"("-Infinity")",
        R"("NaN")",
        R"("12abc")",
        R"("1,5")",
        R"("1e3")",
        R"("1")",
        R"("true")",
        R"("TRUE")",
        R"("x\"y\\z\u00f6")",
        R"("[\"a\",\"b\"]")",
        R"(" [\"a\", 1] ")",
        R"("[1]")",
        R"("[\"a\"] x")",
        "[]",
        R"(["a", 1, null, "b", ["c"], {"d": "e"}, "\u00f6"])",
        "[[[1]]]",
        "{}",
        R"({"a": 1, "a": 2})",
        R"({"k": {"deep": [{"x": null}, [true]]}})",
    };
    return values;
}

// Values of every kind for a key given twice, in every order.
const std::vector<std::string>& repeated_values() {
    // Eight values give 64 ordered pairs for a key, among them a value followed by itself and a
    // record followed by null.
    static const std::vector<std::string> values = {
        "null", "5", R"("7")", R"("x")", "{}", "[]", R"(["a"])", R"({"name": "N"})",
    };
    return values;
}

// The keys come from the record's own schema, so a field added to RawNewsItem is tested without a
// change here. Their order matters too: the array form puts kind at place 0 and id at place 1.
constexpr auto raw_item_keys = json_schema(json::tag<RawNewsItem>{}).keys();

// An entry with `member` (a key and its value) among the members it needs to be kept.
std::string entry_with(const std::string& key, const std::string& member) {
    // The tested key is left out of the fixed members, or it would stand twice in the entry. For
    // title and the value 7 the result is {"kind":"duyuru","id":"d1","title":7}.
    if (key == "kind") {
        return R"({"id":"d1",)" + member + "}";
    }
    if (key == "id") {
        return R"({"kind":"duyuru",)" + member + "}";
    }
    return R"({"kind":"duyuru","id":"d1",)" + member + "}";
}

// Both sides start from the same entry text, so no expected answer has to be spelled out. A value
// that makes the reference path refuse the entry must make the page leave it out as well.
void expect_read_as_decoded(const std::string& entry) {
    EXPECT_EQ(page_answer(page_of(entry)), decoded_entry_answer(entry)) << entry;
}

// Each key meets each value, including values of the wrong kind for that field. Whether the entry
// is then kept or dropped is decided by the decoded side.
TEST(NewsEntries, EveryFieldReadsEveryValueAsTheDecodedEntry) {
    for (const std::string_view key : raw_item_keys) {
        const std::string quoted = "\"" + std::string(key) + "\"";
        for (const std::string& value : field_values()) {
            expect_read_as_decoded(entry_with(std::string(key), quoted + ":" + value));
        }
    }
}

// The two values may differ in kind, so an earlier record or list must leave nothing behind when
// null or a number follows. An earlier value that would be refused must not drop the entry if the
// decoded side keeps it.
TEST(NewsEntries, ARepeatedKeyKeepsItsLaterValue) {
    for (const std::string_view key : raw_item_keys) {
        const std::string quoted = "\"" + std::string(key) + "\"";
        for (const std::string& first : repeated_values()) {
            for (const std::string& later : repeated_values()) {
                expect_read_as_decoded(entry_with(std::string(key), quoted + ":" + first + "," +
                                                                        quoted + ":" + later));
            }
        }
    }
}

TEST(NewsEntries, TheArrayFormReadsEveryValueInEveryPlace) {
    // The loop runs one place past the last field on purpose. That final round makes an array that
    // is one value too long.
    for (std::size_t place = 0; place <= raw_item_keys.size(); ++place) {
        for (const std::string& value : field_values()) {
            // Null stands in the places not under test, and the two texts set next give the entry
            // its kind and id. When place is 0 or 1, the tested value replaces one of those texts.
            std::vector<std::string> fields(raw_item_keys.size(), "null");
            fields[0] = R"("duyuru")";
            fields[1] = R"("d1")";
            if (place == fields.size()) {
                fields.push_back(value); // one more than the record has
            } else {
                fields[place] = value;
            }
            std::string entry = "[";
            for (const std::string& field : fields) {
                // The size is 1 while the entry holds just its opening bracket, so the first field
                // gets no comma before it.
                entry += (entry.size() == 1 ? "" : ",") + field;
            }
            expect_read_as_decoded(entry + "]");
        }
    }
}

// The nested records, each under its key in an entry.
struct NestedRecord {
    std::string key;
    // The views do not own their text. They are copied from the constant key lists below, which
    // last for the whole program.
    std::vector<std::string_view> fields;
};

// Each list is kept in a named constant so that begin() and end() in nested_records() are taken
// from the same object.
constexpr auto author_keys = json_schema(json::tag<NewsAuthor>{}).keys();
constexpr auto product_keys = json_schema(json::tag<NewsProduct>{}).keys();
constexpr auto bench_keys = json_schema(json::tag<NewsBench>{}).keys();

std::vector<NestedRecord> nested_records() {
    return {{"author", {author_keys.begin(), author_keys.end()}},
            {"product", {product_keys.begin(), product_keys.end()}},
            {"bench", {bench_keys.begin(), bench_keys.end()}}};
}

// A nested record is tried in three forms: the bare value in its place, an array with the value at
// each place, and an object with the value under each field. Repeated fields and a repeated record
// follow.
TEST(NewsEntries, NestedRecordsReadEveryValueAsTheDecodedEntry) {
    for (const NestedRecord& nested : nested_records()) {
        // The text stops after the colon of the nested key, so each use below has to add a value
        // and the brace that closes the entry.
        const std::string at = R"({"kind":"duyuru","id":"d1",")" + nested.key + R"(":)";
        for (const std::string& value : field_values()) {
            expect_read_as_decoded(at + value + "}");
            // The value follows as many nulls as place says: place 2 gives [null,null,value]. When
            // place equals the number of fields, the array is one value too long for the record.
            for (std::size_t place = 0; place <= nested.fields.size(); ++place) {
                std::string array = "[";
                for (std::size_t i = 0; i < place; ++i) {
                    array += i == 0 ? "null" : ",null";
                }
                expect_read_as_decoded(at + array + (place == 0 ? "" : ",") + value + "]}");
            }
            for (const std::string_view field : nested.fields) {
                const std::string quoted = "\"" + std::string(field) + "\"";
                // The extra member names no field and holds nested brackets. The reader has to
                // pass over it and still find the end of the record and of the entry.
                expect_read_as_decoded(at + "{" + quoted + ":" + value + R"(,"other":[{}]}})");
            }
        }
        for (const std::string_view field : nested.fields) {
            const std::string quoted = "\"" + std::string(field) + "\"";
            // The later value must win inside a nested record as it does in the entry itself, so
            // the same 64 pairs are used here.
            for (const std::string& first : repeated_values()) {
                for (const std::string& later : repeated_values()) {
                    expect_read_as_decoded(at + "{" + quoted + ":" + first + "," + quoted + ":" +
                                           later + "}}");
                }
            }
        }
        // A record given twice: the later one whole, none of the earlier one's fields.
        expect_read_as_decoded(at + R"({"id":"1","name":"A","state":"olcum","price":2},")" +
                               nested.key + R"(":{"title":"T"}})");
    }
}

TEST(NewsEntries, ElementsThatAreNoEntryAreLeftOut) {
    for (const std::string& value : field_values()) {
        // The value stands alone in the list, as an element of its own and not as a field of an
        // entry.
        expect_read_as_decoded(value);
        // Between two kept entries, a left out element must change nothing: no stray comma, no
        // lost neighbour and no field carried over from one entry to the next.
        EXPECT_EQ(page_answer(page_of(R"({"kind":"duyuru","id":"a"},)" + value +
                                      R"(,{"kind":"duyuru","id":"b"})")),
                  page_answer(page_of(R"({"kind":"duyuru","id":"a"},{"kind":"duyuru","id":"b"})")))
            << value;
    }
}

// A text nesting `levels` arrays.
std::string nested_arrays(std::size_t levels) {
    // Opening and closing brackets are equal in number, so nested_arrays(2) gives [[]].
    return std::string(levels, '[') + std::string(levels, ']');
}

struct PageFailureCase {
    const char* name;
    std::string body;
    std::string answer; // the failure's text where the page fails
};

TEST(NewsEntries, PagesFailWithTheirTexts) {
    // The page's object and list take two levels, an entry's object the third.
    const std::string kept = R"({"kind":"duyuru","id":"d1"})";
    // The whole answer is written out here because it is also the expected result at the deepest
    // level that still reads.
    const std::string kept_answer = R"({"items":[{"kind":"duyuru","id":"d1","at":0,"slug":null,)"
                                    R"("title":null,"description":null,"category":null,)"
                                    R"("repo":null,"stars":null,"price":null,"agents":[],)"
                                    R"("power":null,"postType":null,"body":null,"likes":0,)"
                                    R"("replies":0,"product":null,"author":null,"tier":null,)"
                                    R"("skill":null,"version":null,"note":null,"bench":null,)"
                                    R"("name":null,"about":null,"avatar":null,"cover":null,)"
                                    R"("members":null,"visibility":null}],"next":null})";
    // Columns count bytes from 1. The kept page is 10 + 27 + 2 = 39 bytes long, so the x after it
    // is reported at column 40. Depth counts the three outer levels too: 125 arrays inside an
    // entry's field reach level 128 and fail, while 124 reach 127 and pass. Bad syntax, an out of
    // range number or too much depth fails the page even in an entry or key that would have been
    // ignored, while a value of the wrong kind does not reach that far.
    const std::vector<PageFailureCase> cases = {
        {"a bad byte at the end", page_of(kept) + "x",
         "fails: trailing characters at line 1 column 40"},
        {"a second value", page_of(kept) + " {}", "fails: trailing characters at line 1 column 41"},
        {"cut short in an entry", R"({"items":[{"kind":"duyuru","id":)",
         "fails: EOF while parsing a value at line 1 column 32"},
        {"cut short after an entry", R"({"items":[{"kind":"duyuru"},)",
         "fails: EOF while parsing a value at line 1 column 28"},
        {"a bad byte in a kept entry's unknown value",
         page_of(R"({"kind":"duyuru","id":"d1",)"
                 R"("x":[1,}]})"),
         "fails: expected value at line 1 column 45"},
        {"a bad byte in a dropped entry", page_of(R"({"kind":5,"x":{"y":tru}})"),
         "fails: expected ident at line 1 column 33"},
        {"a bad byte in a lenient field", page_of(R"({"kind":"duyuru","likes":[1 2]})"),
         "fails: expected `,` or `]` at line 1 column 39"},
        {"a bad byte in a nested record", page_of(R"({"kind":"duyuru","author":{"name":"A",}})"),
         "fails: trailing comma at line 1 column 49"},
        {"a byte that is no UTF-8", page_of("{\"kind\":\"duyuru\",\"title\":\"\xff\"}"),
         "fails: invalid unicode code point at line 1 column 37"},
        {"a lone surrogate in a lenient text", page_of(R"({"kind":"duyuru","id":"\ud800"})"),
         "fails: unexpected end of hex escape at line 1 column 40"},
        {"a number beyond a double in a dropped entry", page_of(R"({"kind":7,"likes":1e400})"),
         "fails: number out of range at line 1 column 33"},
        {"a number beyond a double in an unknown key", page_of(R"({"kind":"duyuru","x":-1e400})"),
         "fails: number out of range at line 1 column 37"},
        {"the 128th level in a lenient field",
         page_of(R"({"kind":"duyuru","id":"d1","agents":)" + nested_arrays(125) + "}"),
         "fails: recursion limit exceeded at line 1 column 171"},
        {"the 127th level in a lenient field",
         page_of(R"({"kind":"duyuru","id":"d1","agents":)" + nested_arrays(124) + "}"),
         kept_answer},
        {"the 128th level in an unknown key",
         page_of(R"({"kind":"duyuru","id":"d1","x":)" + nested_arrays(125) + "}"),
         "fails: recursion limit exceeded at line 1 column 166"},
        {"the 128th level in a dropped entry",
         page_of(R"({"kind":5,"title":)" + nested_arrays(125) + "}"),
         "fails: recursion limit exceeded at line 1 column 153"},
        {"the 128th level in a nested record",
         page_of(R"({"kind":"duyuru","id":"d1","author":)" + nested_arrays(125) + "}"),
         "fails: recursion limit exceeded at line 1 column 171"},
        {"the 127th level in a nested record",
         page_of(R"({"kind":"duyuru","id":"d1","author":["7","A",null,null,null,null,)" +
                 nested_arrays(123) + "]}"),
         "{\"items\":[{\"kind\":\"duyuru\",\"id\":\"d1\",\"at\":0,\"slug\":null,\"title\":null,"
         "\"description\":null,\"category\":null,\"repo\":null,\"stars\":null,\"price\":null,"
         "\"agents\":[],\"power\":null,\"postType\":null,\"body\":null,\"likes\":0,\"replies\":0,"
         "\"product\":null,\"author\":{\"id\":\"7\",\"name\":\"A\",\"handle\":null,\"mate\":null,"
         "\"avatar\":null,\"verified\":false,\"staff\":false},\"tier\":null,\"skill\":null,"
         "\"version\":null,\"note\":null,\"bench\":null,\"name\":null,\"about\":null,\"avatar\":"
         "null,\"cover\":null,\"members\":null,\"visibility\":null}],\"next\":null}"},
        {"the 128th level in an entry's array form", page_of(nested_arrays(126)),
         "fails: recursion limit exceeded at line 1 column 136"},
        {"a repeated key of the page after its list", R"({"items":[)" + kept + R"(],"items":[]})",
         "fails: duplicate field `items` at line 1 column 46"},
        {"a list of text", R"({"items":"[]"})",
         "fails: invalid type: string \"[]\", expected a sequence at line 1 column 13"},
        {"an array page of three", "[[" + kept + "],null,1]",
         "fails: invalid length 3, expected fewer elements in array at line 1 column 38"},
    };
    for (const PageFailureCase& c : cases) {
        // The comparison takes in the message and the column, so a failure noticed a byte earlier
        // or later breaks the test.
        EXPECT_EQ(page_answer(c.body), c.answer) << c.name;
    }
}

// Texts whose tokens hold escapes, answered from their decoded text escaped again (a control
// byte in lower-case hex, the others as raw UTF-8), and texts that take the token as it stands.
const std::vector<std::string>& escaped_values() {
    static const std::vector<std::string> values = {
        R"("\/")",
        R"("\u001F")",
        R"("a\tb\u0000")",
        R"("\"")",
        R"("\uD83D\uDE00")",
        R"("\u2028")",
        R"("\u0064uyuru")",
        R"("\u0031")",
        R"("[\"\\u00f6\", \"\\/\"]")",
        R"(["\/", "\u001F", "plain", "\u00f6"])",
        R"("plain \u00f6")",
        "\"\xc3\xb6 as it stands\"",
    };
    return values;
}

TEST(NewsEntries, EscapedTextsAnswerAsTheDecodedEntry) {
    // The kind and the id take these values as well, so an escaped kind has to be recognised by
    // its decoded text.
    for (const std::string_view key : raw_item_keys) {
        const std::string quoted = "\"" + std::string(key) + "\"";
        for (const std::string& value : escaped_values()) {
            expect_read_as_decoded(entry_with(std::string(key), quoted + ":" + value));
        }
    }
    // Nested records go through the same values again, since their fields are reached by another
    // path through the entry.
    for (const NestedRecord& nested : nested_records()) {
        for (const std::string_view field : nested.fields) {
            for (const std::string& value : escaped_values()) {
                expect_read_as_decoded(R"({"kind":"duyuru","id":"d1",")" + nested.key + R"(":{")" +
                                       std::string(field) + R"(":)" + value + "}}");
            }
        }
    }
}

// Texts of digits about where a double stops holding every integer, for the integer fields.
TEST(NewsEntries, DigitTextsAnswerAsTheDecodedEntry) {
    const std::vector<std::string> values = {
        R"("0")",
        R"("000000000000012")",
        R"("999999999999999")",
        R"("9007199254740993")",
        R"("99999999999999999999")",
        R"("-12")",
        R"("12 ")",
        R"("1\u0032")",
    };
    for (const std::string_view key : raw_item_keys) {
        for (const std::string& value : values) {
            expect_read_as_decoded(
                entry_with(std::string(key), "\"" + std::string(key) + "\":" + value));
        }
    }
    // The before field belongs to the nested bench record, so the loop over the entry's own keys
    // does not reach it.
    for (const std::string& value : values) {
        expect_read_as_decoded(R"({"kind":"duyuru","id":"d1","bench":{"before":)" + value + "}}");
    }
}

// Keys that differ from a field's key only where a quick look does not see (inside, in case,
// past its end, 256 bytes longer) name no field; an escaped key names its field.
TEST(NewsEntries, KeysThatLookAlikeAreToldApart) {
    for (const std::string_view field : raw_item_keys) {
        const std::string key(field);
        // For kind these are kindx, kin, and a long key that starts with k and ends with kind.
        // They catch a comparison that trusts the first byte, the last bytes or a shortened
        // length.
        std::vector<std::string> alike = {key + "x", key.substr(0, key.size() - 1),
                                          std::string(1, key[0]) + std::string(256, 'x') + key};
        // A key of more than three bytes has its third byte strictly inside, with both ends left
        // intact. For title the result is tixle.
        if (key.size() > 3) {
            std::string inside = key;
            // The replacement depends on the byte that is there, so the new key differs from the
            // field's key even where that byte is already x.
            inside[2] = inside[2] == 'x' ? 'y' : 'x';
            alike.push_back(inside);
        }
        std::string upper = key;
        // This arithmetic holds for a key that begins with a lower-case ASCII letter, which the
        // schema's keys have to keep.
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
        alike.push_back(upper);
        for (const std::string& other : alike) {
            // The lookalike stands beside the fixed kind and id. If it happens to name another
            // field, the decoded side reads it as that field too, so the comparison still holds.
            expect_read_as_decoded(entry_with(key, "\"" + other + R"(":"7")"));
        }
        expect_read_as_decoded(entry_with(
            key, R"("\u00)" + std::string(1, "0123456789abcdef"[key[0] >> 4]) +
                     std::string(1, "0123456789abcdef"[key[0] & 15]) + key.substr(1) + R"(":"7")"));
    }
}

TEST(NewsEntries, TheIdAndTheNoteAreChosenByTheirDecodedText) {
    const std::vector<std::string> entries = {
        R"({"kind":"duyuru","id":"","slug":"s"})",
        R"({"kind":"duyuru","id":"","slug":""})",
        R"({"kind":"duyuru","id":null,"slug":"\u0073"})",
        R"({"kind":"duyuru","id":false,"slug":"s"})",
        R"({"kind":"duyuru","id":{"a":1},"slug":"s"})",
        R"({"kind":"duyuru","id":0})",
        R"({"kind":"duyuru","id":"\u0020"})",
        R"({"kind":"duyuru","slug":null})",
        R"({"kind":"\u0064uyuru","id":"d1"})",
        R"({"kind":"duyuru\u0000","id":"d1"})",
        R"({"kind":"Duyuru","id":"d1"})",
        R"({"kind":"duyuru","id":"d1","notes":"","note":"n"})",
        R"({"kind":"duyuru","id":"d1","notes":"\u0020","note":"n"})",
        R"({"kind":"duyuru","id":"d1","notes":null,"note":""})",
        R"({"kind":"duyuru","id":"d1","notes":"\"","note":"n"})",
        R"({"kind":"duyuru","id":"d1","note":"n","notes":"later"})",
        R"({"kind":"duyuru","id":"d1","notes":"x","notes":""})",
    };
    for (const std::string& entry : entries) {
        expect_read_as_decoded(entry);
    }
}

// Texts long enough that the texts made while an entry is read move as they grow, among them
// the nested records, which are made from such texts.
TEST(NewsEntries, LongEscapedTextsAnswerAsTheDecodedEntry) {
    // Each round adds 8 bytes that decode to 3, a two-byte letter and a tab. After 4000 rounds the
    // text is 32000 bytes long and decodes to 12000.
    std::string escaped;
    for (int i = 0; i < 4000; ++i) {
        escaped += R"(\u00f6\t)";
    }
    const std::string text = "\"" + escaped + "\"";
    // Long texts stand before, inside and after the nested records, and twice in agents. A text
    // kept as a pointer into storage that has since moved would answer with the wrong bytes.
    expect_read_as_decoded(R"({"kind":"duyuru","id":)" + text + R"(,"title":)" + text +
                           R"(,"author":{"name":)" + text + R"(,"handle":)" + text +
                           R"(,"id":1.5},"agents":[)" + text + "," + text + R"(],"product":[)" +
                           text + "," + text + R"(,"2.5"],"bench":{"state":)" + text + "}}");
}

// The answer is made at its length once: no room for elements that are left out, and none
// beyond the answer's own but that of the longest end it may take.
TEST(NewsEntries, TheAnswerTakesTheRoomItNeeds) {
    // The entry has no id, so its slug has to supply one. It also makes the reader convert a text
    // to a number and decode an escape.
    const std::string kept = R"({"kind":"skill","slug":"s1","agents":["a","b"],)"
                             R"("author":{"name":"N"},"likes":"12","notes":"\u00f6"})";
    const std::string answered = R"({"kind":"skill","id":"s1","at":0,"slug":"s1","title":null,)"
                                 R"("description":null,"category":null,"repo":null,)"
                                 R"("stars":null,"price":null,"agents":["a","b"],"power":null,)"
                                 R"("postType":null,"body":null,"likes":12,"replies":0,)"
                                 R"("product":null,"author":{"id":null,"name":"N",)"
                                 R"("handle":null,"mate":null,"avatar":null,"verified":false,)"
                                 R"("staff":false},"tier":null,"skill":null,"version":null,)"
                                 "\"note\":\"\xc3\xb6\",\"bench\":null,\"name\":null,"
                                 R"("about":null,"avatar":null,"cover":null,"members":null,)"
                                 R"("visibility":null})";
    struct RoomCase {
        const char* name;
        std::string element;
        // An empty text also keeps the loop below from adding a comma to the expected list.
        std::string answered; // the element's answer, empty where it is left out
        const char* next;
    };
    // In the first case the body holds 20000 objects while its answer is 24 characters long, so
    // room taken from the body's size would break the capacity check. The third case leaves out
    // two elements of three.
    const std::vector<RoomCase> cases = {
        {"empty objects", "{}", "", "null"},
        {"kept entries", kept, answered, "2"},
        {"kept entries among left out ones", kept + R"(,{"kind":"x","id":"y"},[])", answered,
         "999"},
    };
    for (const RoomCase& c : cases) {
        // The next comes before the items in the body and after them in the answer, so the order
        // of the reply must not decide the order written.
        std::string body = R"({"next":)" + std::string(c.next) + R"(,"items":[)";
        std::string expected = R"({"items":[)";
        for (int i = 0; i < 20000; ++i) {
            body += (i == 0 ? "" : ",") + c.element;
            if (!c.answered.empty()) {
                expected += (i == 0 ? "" : ",") + c.answered;
            }
        }
        body += "]}";
        expected += R"(],"next":)" + std::string(c.next) + "}";
        auto page = read_raw_news_page(body);
        // The test has to stop here on a failure, because the next line takes the value out of the
        // page.
        ASSERT_TRUE(page.has_value()) << c.name;
        // Taking the member of a temporary moves the string, so the capacity checked below is that
        // of the buffer the answer was built in.
        const std::string answer = news_page_answer(std::move(*page), body.size()).text;
        EXPECT_EQ(answer, expected) << c.name;
        // A string grows out of its inner room (15 characters) to twice that at least.
        EXPECT_LE(answer.capacity(),
                  std::max<std::size_t>(answer.size() + news_answer_tail_room, 30))
            << c.name;
    }
}

TEST(NewsEntries, EveryLenientCaseAnswersAsItsGolden) {
    const auto golden = [](const char* name) {
        std::string text = zuv::testing::read_file(zuv::testing::source_folder() /
                                                   "tests/site/official/golden" / name);
        // The emptiness check comes first because back() must not be called on an empty string.
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    };
    // The reply goes through the same line break removal as the answer. The comparison is on
    // bytes, so key order and number form count as well.
    EXPECT_EQ(page_answer(golden("news_lenient_reply.json")), golden("news_lenient_answer.json"));
}

} // namespace
} // namespace zuv::site::official
