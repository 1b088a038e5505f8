// Random documents through write → read → write, and random damage to valid texts: the reader
// must agree with nlohmann's strict parser on what is JSON, and never misread.

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json {
namespace {

// Makes random JSON values from a seeded engine and uses them in two ways. One test writes each
// value, reads it back through both parse functions and expects nothing to change; the other
// writes a value, damages the text by a few bytes and compares the reader's verdict with
// nlohmann's. The seeds are fixed constants, so a failure does not depend on the moment of the
// run. Every draw advances the one shared engine, so adding or removing a draw changes all later
// documents.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    nlohmann::json value(int depth) {
        // Below depth 4 only kinds 0 to 4 can be drawn, which are all scalars. This ends the
        // recursion: containers sit at depths 0 to 4, so at most five are nested.
        const int kind = pick(depth > 4 ? 5 : 7);
        switch (kind) {
        case 0:
            return nullptr;
        case 1:
            return pick(2) == 0;
        case 2:
            return number();
        case 3:
        case 4:
            return text();
        case 5: {
            nlohmann::json a = nlohmann::json::array();
            for (int i = pick(5); i > 0; --i)
                a.push_back(value(depth + 1));
            return a;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            // A text drawn twice overwrites its earlier member, so an object may end up with fewer
            // members than draws but cannot repeat a key.
            for (int i = pick(5); i > 0; --i)
                o[text()] = value(depth + 1);
            return o;
        }
        }
    }

    std::string text() {
        // Chosen to need care in a writer or reader: quotes, backslashes, control bytes,
        // multi-byte characters, and punctuation or comment openers that mean something only
        // outside a string.
        static const char* const pieces[] = {
            "a", "Z", " ",      "\"", "\\", "/", "\n", "\t", "\x01", "\x1f", "\x7f", "ç", "ğ",
            "İ", "😀", "\u2028", "{",  "}",  "[", ",",  ":",  "//",   "/*",   "0",    "e"};
        std::string out;
        for (int i = pick(8); i > 0; --i)
            out += pieces[pick(static_cast<int>(std::size(pieces)))];
        return out;
    }

    nlohmann::json number() {
        switch (pick(5)) {
        case 0:
            return static_cast<std::uint64_t>(rng_()) << 32 | rng_();
        case 1:
            // Can yield a signed 0, which the reader gives back as unsigned; nlohmann's == takes
            // the two as equal.
            return -static_cast<std::int64_t>(rng_() % 1000000);
        case 2:
            return static_cast<std::uint64_t>(pick(100));
        case 3: {
            std::uint64_t bits = static_cast<std::uint64_t>(rng_()) << 32 | rng_();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            // Random bits may form an infinity or a NaN, for which JSON has no number.
            return std::isfinite(d) ? d : 0.5;
        }
        default:
            // Dividing by 64 is exact in binary, so 1 gives 0.015625 with no rounding.
            return static_cast<double>(pick(100000)) / 64.0;
        }
    }

    // Gives 0 to n - 1; n must be above zero, because the remainder by zero is undefined.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::mt19937& rng() { return rng_; }

private:
    std::mt19937 rng_;
};

TEST(Fuzz, RandomDocumentsRoundTrip) {
    Generator gen(20261216);
    for (int round = 0; round < 2000; ++round) {
        const nlohmann::json original = gen.value(0);
        for (const Style style : {Style::compact, Style::pretty}) {
            const std::string text = dump(original, style);
            const auto back = parse_value(text);
            ASSERT_TRUE(back) << text << "\n" << back.error().to_string();
            EXPECT_EQ(*back, original) << text;
            EXPECT_EQ(dump(*back, style), text);
            EXPECT_EQ(nlohmann::json::parse(text), original) << text;
            const auto doc = parse_document(text);
            ASSERT_TRUE(doc);
            EXPECT_EQ(to_nlohmann(*doc->root), original);
            // The root's span must cover the whole text, so neither style may write anything
            // before or after the value.
            EXPECT_EQ(doc->root->span.of(text), text);
        }
    }
}

// Recognises the failure by the start of its message, so rewording that message changes what this
// returns.
bool has_repeated_keys(const std::string& text) {
    const auto v = parse_value(text);
    return !v && v.error().message.starts_with("duplicate field");
}

TEST(Fuzz, DamagedTextsAreJudgedLikeAStrictParser) {
    Generator gen(7);
    static const char bytes[] = "{}[],:\"\\ 0123456789-+.eEtrufalsn\n\t\x01\xff\xc3";
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = dump(gen.value(0));
        const int edits = 1 + gen.pick(3);
        // An erase can leave a one-byte text such as 0 empty, and pick must not be called with 0.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const auto at = static_cast<std::size_t>(gen.pick(static_cast<int>(text.size())));
            switch (gen.pick(3)) {
            case 0:
                text.erase(at, 1);
                break;
            case 1:
                // The - 1 leaves out the literal's terminating zero byte.
                text.insert(at, 1, bytes[gen.pick(sizeof bytes - 1)]);
                break;
            default:
                text[at] = bytes[gen.pick(sizeof bytes - 1)];
                break;
            }
        }
        const auto ours = parse_value(text, strict(100000));
        const bool theirs = nlohmann::json::accept(text);
        // nlohmann accepts repeated keys, so the two verdicts may differ here by design and the
        // round is not counted.
        if (!ours && ours.error().message.starts_with("duplicate field"))
            continue;
        ++checked;
        ASSERT_EQ(static_cast<bool>(ours), theirs)
            << text << "\n"
            << (ours ? std::string("accepted") : ours.error().to_string());
        if (ours) {
            const auto reference = nlohmann::json::parse(text);
            if (!has_repeated_keys(text)) {
                EXPECT_EQ(dump(*ours), dump(reference)) << text;
            }
        } else {
            EXPECT_TRUE(ours.error().has_position());
            // The offset may equal the size, for a text that ends too early.
            EXPECT_LE(ours.error().offset, text.size());
        }
        // Relaxed mode reads every strict text alike.
        if (ours) {
            const auto loose = parse_value(text, relaxed(100000));
            ASSERT_TRUE(loose) << text;
            EXPECT_EQ(*loose, *ours);
        }
    }
    // Fails the test if so many rounds were skipped that the comparison shows little.
    EXPECT_GT(checked, 3000);
}

} // namespace
} // namespace zuv::json
