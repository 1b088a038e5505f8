// Properties of the editing document over generated documents (members, comments, commas,
// nesting, indentation and line endings of every kind the readers take): a put and then a
// take-out give the original value back, each edit gives exactly the value it names, and no
// byte outside the edited object changes.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/document.hpp"
#include "json/edit/jsonc_document.hpp"
#include "json/equal.hpp"

namespace zuv::json {
namespace {

// Checks the editing document on hundreds of generated texts instead of chosen ones. The generator
// builds a text from a seed by calling itself for nested objects; each draw advances one shared
// random state, so adding or moving a draw changes the documents of the seeds. The tests collect
// the paths of the objects in a text, pick one by the seed and edit it. They then make the same
// change on a plain nlohmann value, and compare that value with the edited text read again, and
// the bytes around the edited object with the original.
class DocumentMaker {
public:
    // Indentation unit and line ending are drawn once and hold for the whole document; one
    // document in four or so uses carriage returns.
    DocumentMaker(unsigned seed, Mode mode) : rng_(seed), mode_(mode) {
        const char* units[] = {"  ", "    ", "\t"};
        unit_ = units[pick(3)];
        line_end_ = pick(4) == 0 ? "\r\n" : "\n";
    }

    std::string document() { return object(0, "") + (pick(2) ? line_end_ : ""); }

private:
    // Gives 0 to n - 1; `n` must not be zero, because of the modulo.
    std::size_t pick(std::size_t n) { return rng_() % n; }
    bool relaxed() const { return mode_ == Mode::relaxed; }
    bool chance(std::size_t in) { return pick(in) == 0; }

    // The index makes the keys of one object distinct, which the tests rely on: removing a
    // repeated key is refused. In relaxed mode about 4 of 16 keys are bare, 3 of 16 single-quoted
    // and 9 of 16 double-quoted, as the second draw happens only if the first one fails.
    std::string key(std::size_t index) {
        const std::string name = "k" + std::to_string(index);
        if (relaxed() && chance(4)) {
            return name;
        }
        if (relaxed() && chance(4)) {
            return "'" + name + "'";
        }
        return "\"" + name + "\"";
    }

    // A `// note` runs to the end of its line, so whoever adds this text must put a line end
    // before anything else.
    std::string comment() { return chance(2) ? "// note" : "/* note */"; }

    std::string scalar() {
        // Strict documents draw 0 to 4, relaxed ones 0 to 6. The hexadecimal and the single-quoted
        // form must therefore stay the last two cases, or strict documents would receive them.
        switch (pick(relaxed() ? 7 : 5)) {
        case 0:
            return std::to_string(pick(1000));
        case 1:
            return "\"text " + std::to_string(pick(10)) + "\"";
        case 2:
            return chance(2) ? "true" : "false";
        case 3:
            return "null";
        case 4:
            return "-1.5e3";
        case 5:
            return "0x1F";
        default:
            return "'single'";
        }
    }

    std::string value(std::size_t depth, const std::string& indent) {
        // From depth 3 on only the two scalar kinds can be drawn, which ends the recursion. The
        // root has depth 0, so at most four objects are nested.
        const std::size_t kind = pick(depth < 3 ? 4 : 2);
        if (kind == 0 || kind == 1) {
            return scalar();
        }
        if (kind == 2) {
            return "[" + scalar() + ", " + scalar() + "]";
        }
        return object(depth + 1, indent);
    }

    std::string object(std::size_t depth, const std::string& indent) {
        const std::size_t count = pick(5);
        // The one-line form holds scalars and no comments, since a `// note` there would swallow
        // the closing brace.
        if (chance(6)) { // on one line
            std::string text = "{";
            for (std::size_t i = 0; i < count; ++i) {
                text += (i > 0 ? ", " : "") + key(i) + ": " + scalar();
            }
            return text + "}";
        }
        const std::string inner = indent + unit_;
        std::string text = "{";
        bool open_line = false;
        if (count == 0 && relaxed() && chance(3)) {
            text += line_end_ + inner + comment();
            // Forces the line end before the closing brace further down; without it a `// note`
            // would comment the brace out.
            open_line = true;
        }
        for (std::size_t i = 0; i < count; ++i) {
            text += line_end_;
            if (relaxed() && chance(5)) {
                text += inner + "// about " + std::to_string(i) + line_end_;
            }
            text += inner + key(i) + ": " + value(depth, inner);
            const bool last = i + 1 == count;
            // Between members the comma may be missing in relaxed mode, as the line end already
            // separates them there; strict documents have it without exception. The branch below
            // adds a trailing comma, again for relaxed documents alone.
            if (!last && !(relaxed() && chance(6))) {
                text += ",";
            } else if (last && relaxed() && chance(3)) {
                text += ",";
            }
            if (relaxed() && chance(4)) {
                // Comes after the comma, so the comma cannot end up inside the comment.
                text += " " + comment();
            }
        }
        // The conditional covers the whole `||` chain: an object with members or a comment closes
        // on a new line, while an empty one becomes `{}` or is split over two lines by chance.
        return text + (count > 0 || open_line || chance(2) ? line_end_ + indent : "") + "}";
    }

    std::mt19937 rng_;
    Mode mode_;
    std::string unit_;
    std::string line_end_;
};

// Every path to an object of the document, the root's included.
void object_paths(const Node& node, KeyPath& path, std::vector<KeyPath>& out) {
    if (!node.is_object()) {
        return;
    }
    // Stores a copy, since `path` is one buffer that the recursion extends and shortens again. The
    // root comes first with the empty path, so `out` is not empty for a document whose root is an
    // object.
    out.push_back(path);
    for (const Member& member : node.members) {
        path.push_back(member.key);
        object_paths(member.value, path, out);
        path.pop_back();
    }
}

nlohmann::json& at(nlohmann::json& value, const KeyPath& path) {
    nlohmann::json* node = &value;
    for (const std::string& key : path) {
        // `operator[]` would add a missing key as null, so the path has to exist in `value`. The
        // result refers into `value`, and changing it changes the caller's copy.
        node = &(*node)[key];
    }
    return *node;
}

// The bytes before and after the object at `path` of `before` begin and end `after`.
::testing::AssertionResult keeps_outside_object(const std::string& before, const std::string& after,
                                                const KeyPath& path, Mode mode) {
    const auto document = parse_document(before, {mode, 128});
    const Node* node = &*document->root;
    for (const std::string& key : path) {
        node = &node->find(key)->value;
    }
    // The number of bytes after the object. In `{"m":{}}` the object under `m` spans 5 to 7 of 8
    // bytes, so the tail is 1; in `{"m":{"b":2}}` the first 5 bytes and the last one must be the
    // same.
    const std::size_t tail = before.size() - node->span.end;
    // The size is checked before the tail is compared, because `after.size() - tail` would wrap
    // around for a shorter text and `compare` would throw.
    if (after.compare(0, node->span.begin, before, 0, node->span.begin) != 0 ||
        after.size() < tail ||
        after.compare(after.size() - tail, tail, before, node->span.end) != 0) {
        return ::testing::AssertionFailure() << "bytes outside the object changed:\n"
                                             << before << "\n----\n"
                                             << after;
    }
    return ::testing::AssertionSuccess();
}

class JsoncProperties : public ::testing::TestWithParam<Mode> {};

TEST_P(JsoncProperties, PutThenTakeOutGivesTheOriginalValueAndKeepsEveryOtherByte) {
    const Mode mode = GetParam();
    // nlohmann takes a braced list as an object only if each element is a pair that starts with a
    // string: `{{"A", 1}}` is an object, the two strings under `args` are an array. The expected
    // value below is parsed from text and so does not depend on this rule.
    const JsoncValue entry = to_jsonc_value(
        nlohmann::json{{"command", "npx"}, {"args", {"-y", "@scope/server"}}, {"env", {{"A", 1}}}});
    const nlohmann::json entry_value =
        nlohmann::json::parse(R"({"command":"npx","args":["-y","@scope/server"],"env":{"A":1}})");
    for (unsigned seed = 1; seed <= 400; ++seed) {
        DocumentMaker maker(seed, mode);
        const std::string original = maker.document();
        // Prints seed and document with any failure inside the loop, which is enough to repeat
        // that round.
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + original);
        auto doc = JsoncDocument::open(original, {mode, 128});
        ASSERT_TRUE(doc) << doc.error().to_string();
        const nlohmann::json original_value = doc->value();

        std::vector<KeyPath> paths;
        KeyPath path;
        // The parsed document is a temporary that lives until the end of this statement; the
        // collected paths are used after it is gone.
        object_paths(*parse_document(original, {mode, 128})->root, path, paths);
        const KeyPath& target = paths[seed % paths.size()];

        // The generated keys are `k0` to `k4`, so this key cannot be there already and the append
        // must succeed.
        ASSERT_TRUE(doc->append_member(target, "zuv-new", entry));
        const std::string put = doc->text();
        nlohmann::json expected = original_value;
        at(expected, target)["zuv-new"] = entry_value;
        const auto reread = parse_value(put, {mode, 128});
        ASSERT_TRUE(reread) << put;
        EXPECT_TRUE(json_equal(*reread, expected)) << put;
        EXPECT_TRUE(keeps_outside_object(original, put, target, mode));

        ASSERT_TRUE(doc->remove_member(target, "zuv-new")) << put;
        const auto back = parse_value(doc->text(), {mode, 128});
        ASSERT_TRUE(back) << doc->text();
        // Inside the edited object only the value has to come back, not its spacing; the bytes are
        // compared outside it alone.
        EXPECT_TRUE(json_equal(*back, original_value)) << doc->text();
        EXPECT_TRUE(keeps_outside_object(original, doc->text(), target, mode));
    }
}

TEST_P(JsoncProperties, TakingOutAnyMemberRemovesExactlyIt) {
    const Mode mode = GetParam();
    for (unsigned seed = 1000; seed < 1400; ++seed) {
        DocumentMaker maker(seed, mode);
        const std::string original = maker.document();
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + original);
        auto doc = JsoncDocument::open(original, {mode, 128});
        ASSERT_TRUE(doc) << doc.error().to_string();
        std::vector<KeyPath> paths;
        KeyPath path;
        object_paths(*parse_document(original, {mode, 128})->root, path, paths);
        // Objects without members offer nothing to remove. A document that has no others is
        // skipped, as the modulo below needs a list that is not empty.
        std::erase_if(paths, [&](const KeyPath& p) { return doc->keys_at(p).empty(); });
        if (paths.empty()) {
            continue;
        }
        const KeyPath& target = paths[seed % paths.size()];
        const std::vector<std::string> keys = doc->keys_at(target);
        const std::string key = keys[seed % keys.size()];

        nlohmann::json expected = doc->value();
        // Makes the expected value independently of the text edit: the same key is erased from a
        // copy taken before the removal.
        at(expected, target).erase(key);
        ASSERT_TRUE(doc->remove_member(target, key));
        const auto reread = parse_value(doc->text(), {mode, 128});
        ASSERT_TRUE(reread) << doc->text();
        EXPECT_TRUE(json_equal(*reread, expected)) << doc->text();
        EXPECT_TRUE(keeps_outside_object(original, doc->text(), target, mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, JsoncProperties, ::testing::Values(Mode::strict, Mode::relaxed),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return param.param == Mode::strict ? "Strict" : "Relaxed";
                         });

} // namespace
} // namespace zuv::json
