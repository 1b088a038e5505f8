/*
 * Walks a parsed tree beside the text it came from, parsing each node's span again on its own and
 * comparing the result with the node. It then checks where the children lie and descends into
 * them. The first failed expectation ends the run, so later steps rely on what earlier ones
 * established.
 */
#include "support/document_checks.hpp"

#include <string>

#include "support/check.hpp"
#include "support/json_compare.hpp"

namespace zuv::fuzz {
namespace {

bool is_word_byte(char c) {
    // A plain char may be signed, which would make bytes from 0x80 up negative; as unsigned they
    // pass, and so do the bytes of non-ASCII UTF-8 letters.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || c == '_' || c == '$' || byte >= 0x80;
}

bool key_token_reads_as(std::string_view token, const std::string& key,
                        json::ParseOptions options) {
    if (token.starts_with('"') || token.starts_with('\'')) {
        const auto value = json::parse_value(token, options);
        return value && value->is_string() && value->get<std::string>() == key;
    }
    if (options.mode != json::Mode::relaxed || token.empty() || token != key) {
        return false;
    }
    for (const char c : token) {
        if (!is_word_byte(c)) {
            return false;
        }
    }
    return true;
}

// Empty text counts as white space, so a comma directly after the value passes.
bool is_white_space(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

} // namespace

void check_node_spans(std::string_view text, const json::Node& node, json::ParseOptions options) {
    const std::string_view written = node.span.of(text);
    const auto alone = json::parse_value(written, options);
    expect(alone.has_value() && !alone->is_discarded(), "a node's span holds a value of its own",
           [&] { return std::string(written); });
    // `alone` can be dereferenced because the expectation above has already stopped the run if it
    // holds nothing.
    expect(identical(*alone, json::to_nlohmann(node)), "a node's span reads as the node",
           [&] { return std::string(written); });
    for (const json::Node& element : node.elements) {
        // Both comparisons are strict because the brackets lie outside the element: in "[1]" the
        // array spans 0 to 3 and the element 1 to 2.
        expect(node.span.begin < element.span.begin && element.span.end < node.span.end,
               "an element lies inside its array");
        check_node_spans(text, element, options);
    }
    for (const json::Member& member : node.members) {
        expect(key_token_reads_as(member.key_span.of(text), member.key, options),
               "a member's key span reads as its key",
               [&] { return std::string(member.key_span.of(text)); });
        expect(member.span.begin == member.key_span.begin &&
                   member.span.end == member.value.span.end,
               "a member spans its key and value");
        if (member.comma) {
            const std::size_t comma = *member.comma;
            // The position is tested before the subtraction, which would wrap around if the comma
            // came before the member's end.
            expect(text[comma] == ',' && comma >= member.span.end &&
                       (options.mode == json::Mode::relaxed ||
                        is_white_space(text.substr(member.span.end, comma - member.span.end))),
                   "a member's comma follows it");
        }
        check_node_spans(text, member.value, options);
    }
}

} // namespace zuv::fuzz
