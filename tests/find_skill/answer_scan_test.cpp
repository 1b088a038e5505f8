// Finding an agent's answer in what it printed.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "find_skill/inspect/answer_scan.hpp"

namespace zuv::find_skill {
namespace {

// Serves as a bare output and, wrapped or dumped into other JSON, as the payload of many cases
// below. Its one need has the term "stripe", so a case that finds it expects exactly that list.
constexpr const char* stripe_answer = R"({"zuv_find":1,"needs":[{"q":"stripe","type":"mcp"}]})";

// The answer wrapped `levels` times in {"result": ...} objects.
std::string nested(int levels) {
    // nested(0) is the answer itself and each round adds one object around it, so nested(7) puts
    // the answer at level 8, the deepest that is still found, and nested(8) at level 9.
    std::string text = stripe_answer;
    for (int i = 0; i < levels; ++i) {
        text = R"({"result":)" + text + "}";
    }
    return text;
}

TEST(AnswerSearch, WhereAnAnswerIsFound) {
    struct Case {
        const char* name;
        std::string output;
        // An empty list differs from none: it stands for an answer that was found but whose needs
        // were all refused.
        std::optional<std::vector<std::string>> terms; // none: no answer
    };
    // dump() escapes the quotes of the inner answer, so it is a string value here and not an
    // object. It is found only if the string's text is read as JSON in its turn.
    const std::string in_string =
        nlohmann::json{{"type", "result"}, {"result", stripe_answer}}.dump();
    std::string long_lines;
    // Every line is valid JSON whose string holds a brace pair and an escaped quote, so text that
    // looks like an object turns up 2000 times without being an answer.
    for (int i = 0; i < 2000; ++i) {
        long_lines +=
            R"({"type":"event","message":{"content":"thinking about {braces} \" and more"}})"
            "\n";
    }
    // The marker must be the integer 1: "1", true and 1.0 are all refused. A user-role event is
    // skipped even when it comes last, and the search goes on to the earlier line, which gives
    // "figma". An object with the marker but no needs ends the search, so the answer nested inside
    // it does not count.
    const std::vector<Case> cases = {
        {"plain", stripe_answer, std::vector<std::string>{"stripe"}},
        {"envelope holding a string", in_string, std::vector<std::string>{"stripe"}},
        {"JSON lines, last event carries it",
         std::string(R"({"type":"start"})") + "\n" +
             nlohmann::json{{"type", "assistant"}, {"message", {{"content", stripe_answer}}}}
                 .dump() +
             "\r\n",
         std::vector<std::string>{"stripe"}},
        {"user-role event carrying the example",
         nlohmann::json{{"role", "user"}, {"content", stripe_answer}}.dump(), std::nullopt},
        {"user event in lines, real answer earlier",
         nlohmann::json{{"role", "assistant"},
                        {"text", R"({"zuv_find":1,"needs":[{"q":"figma"}]})"}}
                 .dump() +
             "\n" + nlohmann::json{{"role", "user"}, {"content", stripe_answer}}.dump(),
         std::vector<std::string>{"figma"}},
        {"brace scan amid text, a brace inside a string",
         std::string("Here you go:\n") +
             R"({"zuv_find":1,"needs":[{"q":"react","why":"uses } and {"}]} )" + "\nDone.",
         std::vector<std::string>{"react"}},
        {"zuv_find as the string 1", R"({"zuv_find":"1","needs":[{"q":"stripe"}]})", std::nullopt},
        {"zuv_find true", R"({"zuv_find":true,"needs":[{"q":"stripe"}]})", std::nullopt},
        {"zuv_find 1.0", R"({"zuv_find":1.0,"needs":[{"q":"stripe"}]})", std::nullopt},
        {"answer without needs is not searched deeper",
         R"({"zuv_find":1,"result":{"zuv_find":1,"needs":["x"]}})", std::nullopt},
        {"needs all refused", R"({"zuv_find":1,"needs":[{"q":"x"}]})", std::vector<std::string>{}},
        {"level 8 is searched", nested(7), std::vector<std::string>{"stripe"}},
        {"level 9 is not", nested(8), std::nullopt},
        {"empty output", "", std::nullopt},
        {"192 KiB of JSON lines without an answer", long_lines, std::nullopt},
        {"deeply nested JSON", std::string(5000, '[') + std::string(5000, ']'), std::nullopt},
        {"seven needs give five",
         R"({"zuv_find":1,"needs":[{"q":"alpha"},{"q":"bravo"},{"q":"charlie"},{"q":"delta"},)"
         R"({"q":"echo"},{"q":"foxtrot"},{"q":"golf"}]})",
         std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}},
    };
    for (const Case& c : cases) {
        const auto found = find_answer_in_text(c.output, 0);
        std::optional<std::vector<std::string>> terms;
        if (found) {
            // Set before the loop, so that an answer without accepted needs compares as an empty
            // list and not as no answer.
            terms.emplace();
            for (const Need& need : *found) {
                terms->push_back(need.q);
            }
        }
        EXPECT_EQ(terms, c.terms) << c.name;
    }
}

} // namespace
} // namespace zuv::find_skill
