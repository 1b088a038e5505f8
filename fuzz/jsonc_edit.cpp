// The JSON-with-comments editing document, on any text. Input: a first line "strict" (JSON
// files) or "relaxed" (OpenCode's files; any other word too), then the text.
//
// An edit is made or refused with the refusal text, never a crash. A member put into an object
// of the text gives exactly the old value with that member (read again independently, the last
// of repeated keys winning as the agents read them); the new text is the old one with the
// edit's splices, all of them inside the edited object; taking the member out again gives the
// original value. A member taken out of the text leaves exactly the value without it. A
// refused edit changes nothing.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/edit/jsonc_document.hpp"
#include "json/equal.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

using Json = nlohmann::json;
using json::KeyPath;

// Bounds the walk as well as the list: object_paths stops once it has this many, so a large text
// costs little more than a small one.
constexpr std::size_t most_paths = 16;

// Empty both when the reading fails and, in relaxed mode, when the reader is already at its end;
// callers can't tell the two apart. finish() has to succeed too, not just the value.
std::optional<Json> read_as_agents_do(std::string_view text, json::ParseOptions options) {
    json::Reader reader(text, options);
    if (reader.is_relaxed() && reader.at_end()) {
        return std::nullopt;
    }
    Json value;
    if (!reader.read_value(value, json::RepeatedKeys::keep_last) || !reader.finish()) {
        return std::nullopt;
    }
    return value;
}

// Paths to objects of the value, breadth first, the root's first.
std::vector<KeyPath> object_paths(const Json& root) {
    std::vector<KeyPath> paths;
    // The pointers lead into `root`, which must stay unchanged during the walk.
    std::deque<std::pair<KeyPath, const Json*>> queue{{{}, &root}};
    while (!queue.empty() && paths.size() < most_paths) {
        auto [path, value] = std::move(queue.front());
        queue.pop_front();
        // Arrays are dropped here as well, so an object inside an array gets no path:
        // {"a":{"b":{}},"c":[{}]} gives the root, a, and a/b.
        if (!value->is_object()) {
            continue;
        }
        paths.push_back(path);
        for (const auto& [key, member] : value->items()) {
            KeyPath deeper = path;
            deeper.push_back(key);
            queue.emplace_back(std::move(deeper), &member);
        }
    }
    return paths;
}

// For a path known to exist in the value: operator[] would add a null member for a missing key
// instead of failing.
Json& at(Json& value, const KeyPath& path) {
    Json* node = &value;
    for (const std::string& key : path) {
        node = &(*node)[key];
    }
    return *node;
}

// Chosen for a const value such as the original; a missing key throws here instead of being added.
const Json& at(const Json& value, const KeyPath& path) {
    const Json* node = &value;
    for (const std::string& key : path) {
        node = &node->at(key);
    }
    return *node;
}

// The span of the object at `path` in the text, when the document reader reads the text.
std::optional<json::Span> object_span(std::string_view text, json::ParseOptions options,
                                      const KeyPath& path) {
    // The nodes belong to this local document, so the span is returned by value.
    const auto document = json::parse_document(text, options);
    if (!document || !document->root) {
        return std::nullopt;
    }
    const json::Node* node = &*document->root;
    for (const std::string& key : path) {
        const json::Member* member = node->find(key);
        if (member == nullptr) {
            return std::nullopt;
        }
        node = &member->value;
    }
    return node->span;
}

// `result` must hold an error, since error() on a std::expected that has a value is undefined;
// callers test that first.
void expect_refused(const std::expected<void, std::string>& result, std::string_view before,
                    const json::JsoncDocument& document) {
    expect(result.error() == json::edit_refused_text, "an edit not made is refused so");
    expect(document.text() == before, "a refused edit changes nothing");
}

// Call it right after the edit and before the next one: `before` has to be the text that the last
// edit started from.
void expect_spliced(std::string_view before, const json::JsoncDocument& document,
                    json::ParseOptions options, const KeyPath& path) {
    const auto& splices = document.last_edit();
    // The order matters: the splices are applied only once they are known to fit the old text.
    expect(json::splices_fit(splices, before.size()) &&
               json::apply_splices(before, splices) == document.text(),
           "the new text is the old one with the edit's splices");
    // Splice offsets count in the old text, so the span is taken from `before`. Where no span is
    // found, the containment check is skipped.
    if (const auto span = object_span(before, options, path)) {
        for (const json::Splice& splice : splices) {
            expect(splice.begin >= span->begin && splice.end <= span->end,
                   "only bytes of the edited object change",
                   [&] { return std::string(before) + "\n----\n" + document.text(); });
        }
    }
}

void put_and_take_out(std::string_view text, json::ParseOptions options, const Json& original,
                      const KeyPath& path) {
    // Opened anew, so that the caller's document stays unedited and take_out starts from the same
    // text.
    auto document = json::JsoncDocument::open(text, options);
    expect(document.has_value(), "a text opens again");
    std::string key = "zuv-fuzz";
    // The put must add a member, not meet an existing one: if "zuv-fuzz" is taken, "zuv-fuzz-" is
    // tried, and so on. It ends because the object has finitely many keys.
    while (at(original, path).contains(key)) {
        key += "-";
    }
    const Json entry = {{"command", "npx"}, {"args", {"-y", "@acme/tool"}}, {"timeout", 1.5}};
    // A copy, because the edits below change the document's text.
    const std::string before = document->text();
    const auto put = document->append_member(path, key, json::to_jsonc_value(entry));
    if (!put) {
        expect_refused(put, before, *document);
        return;
    }
    Json expected = original;
    at(expected, path)[key] = entry;
    const auto after = read_as_agents_do(document->text(), options);
    expect(after && json::json_equal(*after, expected), "a put gives exactly the value with it",
           [&] { return document->text(); });
    // Conditional, because read_as_agents_do may have accepted a text that parse_value refuses.
    if (json::parse_value(before, options)) {
        expect(json::parse_value(document->text(), options).has_value(),
               "a text the reader takes stays one it takes");
    }
    // Has to precede the take-out, which is an edit of its own.
    expect_spliced(before, *document, options, path);

    // Unlike in take_out, a refusal is a failure here.
    const auto taken = document->remove_member(path, key);
    expect(taken.has_value(), "the member just put can be taken out",
           [&] { return document->text(); });
    const auto back = read_as_agents_do(document->text(), options);
    // Compares values, not texts, so leftover differences in layout would pass.
    expect(back && json::json_equal(*back, original), "put then take-out gives the original value",
           [&] { return document->text(); });
}

void take_out(std::string_view text, json::ParseOptions options, const Json& original,
              const KeyPath& path, std::size_t choice) {
    const Json& object = at(original, path);
    // Also keeps the modulo below from dividing by zero.
    if (object.empty()) {
        return;
    }
    auto member = object.begin();
    // With 3 members, choice 8 gives index 2, the last in the order of the parsed value, not of
    // the text.
    std::advance(member, static_cast<std::ptrdiff_t>(choice % object.size()));
    const std::string key = member.key();
    auto document = json::JsoncDocument::open(text, options);
    expect(document.has_value(), "a text opens again");
    const std::string before = document->text();
    const auto taken = document->remove_member(path, key);
    if (!taken) {
        expect_refused(taken, before, *document);
        return;
    }
    Json expected = original;
    // The value holds a repeated key once, so for {"a":1,"a":2} the expected result is {}: an edit
    // that left either copy in the text would fail.
    at(expected, path).erase(key);
    const auto after = read_as_agents_do(document->text(), options);
    expect(after && json::json_equal(*after, expected), "a take-out gives the value without it",
           [&] { return document->text(); });
    expect_spliced(before, *document, options, path);
}

} // namespace
} // namespace zuv::fuzz

// Each run takes one path: the text doesn't open, it has no root object and a put must be refused,
// or one object is chosen and both edits are tried on it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view input = fuzz::input_text(data, size);
    const std::size_t newline = input.find('\n');
    // Without a newline the whole input is the mode and the text is empty. The match is exact, so
    // "strict" followed by a carriage return means relaxed.
    const std::string_view mode = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const json::ParseOptions options = mode == "strict" ? json::strict() : json::relaxed();

    auto document = json::JsoncDocument::open(text, options);
    if (!document) {
        return 0;
    }
    const auto original = fuzz::read_as_agents_do(document->text(), options);
    // Only relaxed mode may open a text that yields no value.
    fuzz::expect(original.has_value() || options.mode == json::Mode::relaxed,
                 "what the document opens, the reader reads");
    if (!original || !original->is_object()) {
        const std::string before = document->text();
        const auto put = document->append_member({}, "k", json::JsoncValue::number("1"));
        fuzz::expect(!put.has_value(), "a text without a root object takes no member");
        fuzz::expect_refused(put, before, *document);
        return 0;
    }
    // Hashing the input, mode line included, makes the choice depend on nothing else, so a failing
    // input repeats within the same build.
    const std::size_t choice = std::hash<std::string_view>{}(input);
    const auto paths = fuzz::object_paths(*original);
    // `paths` can't be empty: the original is an object here, and the root comes first.
    const json::KeyPath& path = paths[choice % paths.size()];
    fuzz::put_and_take_out(document->text(), options, *original, path);
    // Dividing keeps the member from being tied to the path: with choice 100, 3 paths and 4
    // members, the path is 100 % 3 = 1 and the member 14 % 4 = 2.
    fuzz::take_out(document->text(), options, *original, path, choice / 7);
    return 0;
}
