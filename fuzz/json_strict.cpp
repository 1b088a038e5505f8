// The strict reader against nlohmann's parser: what one reads the other reads as the same value,
// except where the toolkit refuses by design (a repeated key, nesting beyond the limit, a
// byte-order mark) and where nlohmann stops early (it takes a NUL byte for the end of the text). A
// value read also comes out of the writers and back unchanged, the document tree agrees with it
// span by span, and the pull reader's look-ahead count is exact. A value held to be decoded on
// first use reads, fails and decodes exactly as the generic read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "support/check.hpp"
#include "support/document_checks.hpp"
#include "support/input_text.hpp"
#include "support/json_compare.hpp"
#include "support/lazy_value_checks.hpp"

namespace zuv::fuzz {
namespace {

constexpr std::size_t max_depth = 128;
// The depth to which a refused text is read again with the limit lifted (its recursion must
// stay within the stack of a sanitized build).
constexpr std::size_t reread_depth = 1000;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_white_space(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

void check_error(std::string_view text, const json::Error& error) {
    expect(error.has_position(), "a reading error has a place", [&] { return error.message; });
    expect(error.offset <= text.size(), "a reading error lies within the text",
           [&] { return error.to_string(); });
    const std::string suffix =
        " at line " + std::to_string(error.line) + " column " + std::to_string(error.column);
    expect(error.to_string() == error.message + suffix, "the error text ends with its place",
           [&] { return error.to_string(); });
}

// The same value from the compact and the pretty writer, and the same text the second time.
void check_writers(const nlohmann::json& value) {
    for (const json::Style style : {json::Style::compact, json::Style::pretty}) {
        const std::string written = json::dump(value, style);
        const auto again = json::parse_value(written, json::strict(max_depth));
        expect(again.has_value(), "the writer's text reads", [&] { return written; });
        expect(identical(*again, value), "the writer's text reads as the value written",
               [&] { return written; });
        expect(json::dump(*again, style) == written, "writing again gives the same text",
               [&] { return written; });
    }
}

void check_document(std::string_view text, const nlohmann::json& value) {
    const auto document = json::parse_document(text, json::strict(max_depth));
    expect(document.has_value() && document->root.has_value(),
           "the document reader reads what the value reader reads");
    const json::Node& root = *document->root;
    expect(identical(json::to_nlohmann(root), value), "the document holds the value");
    expect(is_white_space(text.substr(0, root.span.begin)) &&
               is_white_space(text.substr(root.span.end)),
           "only white space lies around the root");
    check_node_spans(text, root, json::strict(max_depth));
}

// Walks the text with the pull reader: each array's look-ahead count is its element count.
bool walk(json::Reader& reader) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::array) {
        const auto hint = reader.count_elements();
        std::size_t count = 0;
        const bool read = reader.read_elements([&] {
            ++count;
            return walk(reader);
        });
        expect(!read || !hint || *hint == count, "the look-ahead counts an array's elements", [&] {
            return std::to_string(hint.value_or(0)) + " counted, " + std::to_string(count) +
                   " read";
        });
        return read;
    }
    if (kind == json::Kind::object) {
        return reader.read_members([&](std::string_view) { return walk(reader); });
    }
    return reader.skip_value();
}

void check_pull_reader(std::string_view text) {
    json::Reader walker(text, json::strict(max_depth));
    expect(walk(walker) && walker.finish(), "the pull reader walks a text that reads",
           [&] { return walker.error().to_string(); });
    json::Reader skipper(text, json::strict(max_depth));
    expect(skipper.skip_value() && skipper.finish(), "the pull reader skips a text that reads",
           [&] { return skipper.error().to_string(); });
}

// nlohmann read a text the strict reader refused: only the documented refusals may differ, and
// with them set aside the reader must see nlohmann's value.
void check_refusal(std::string_view text, const json::Error& error, const nlohmann::json& theirs) {
    const bool repeated_key = error.message.starts_with("duplicate field `");
    const bool too_deep = error.message == "recursion limit exceeded";
    const bool marked = text.starts_with(byte_order_mark);
    expect(repeated_key || too_deep || marked, "the strict reader refuses only by its own rules",
           [&] { return error.to_string(); });
    if (nesting_depth(theirs) > reread_depth) {
        expect(too_deep, "a text nested beyond the limit is refused for its depth",
               [&] { return error.to_string(); });
        return;
    }
    const std::string_view body = marked ? text.substr(byte_order_mark.size()) : text;
    json::Reader reader(body, json::strict(reread_depth));
    nlohmann::json value;
    expect(reader.read_value(value, json::RepeatedKeys::keep_last) && reader.finish(),
           "without the documented refusals the text reads",
           [&] { return reader.error().to_string(); });
    expect(same_as_nlohmann(value, theirs), "without the documented refusals nlohmann's value",
           [&] { return json::dump(value) + "\n" + theirs.dump(); });
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    fuzz::check_lazy_value(text, json::strict(fuzz::max_depth));
    const auto ours = json::parse_value(text, json::strict(fuzz::max_depth));
    if (text.find('\0') != std::string_view::npos) {
        fuzz::expect(!ours, "a text with a NUL byte is no JSON");
        fuzz::check_error(text, ours.error());
        return 0;
    }
    const nlohmann::json theirs = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (ours) {
        fuzz::expect(!theirs.is_discarded(), "nlohmann reads what the strict reader reads");
        fuzz::expect(fuzz::same_as_nlohmann(*ours, theirs), "both readers see the same value",
                     [&] { return json::dump(*ours) + "\n" + theirs.dump(); });
        fuzz::check_writers(*ours);
        fuzz::check_document(text, *ours);
        fuzz::check_pull_reader(text);
        return 0;
    }
    fuzz::check_error(text, ours.error());
    if (!theirs.is_discarded()) {
        fuzz::check_refusal(text, ours.error(), theirs);
    }
    return 0;
}
