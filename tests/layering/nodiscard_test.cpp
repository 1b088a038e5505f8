// A fallible function's result may not be dropped: every function a header of src/ declares
// with a std::expected result is [[nodiscard]], and the build turns an ignored one into an
// error (-Werror=unused-result).

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layering/include_graph.hpp"
#include "support/project_folders.hpp"

namespace {

// Whether the friend function declared from `at` (its name) is defined there: its parameter
// list is followed by a body rather than by a semicolon.
bool friend_is_defined(const std::string& text, std::size_t at) {
    std::size_t open = text.find('(', at);
    if (open == std::string::npos) {
        return false;
    }
    int depth = 0;
    std::size_t after = open;
    for (; after < text.size(); ++after) {
        depth += text[after] == '(' ? 1 : text[after] == ')' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    const std::size_t next = text.find_first_of(";{", after);
    return next != std::string::npos && text[next] == '{';
}

// "file:line name" for each declaration of a function with a std::expected result that lacks
// [[nodiscard]]. A friend declaration that is no definition cannot carry the attribute (the
// function's own declaration does), so it is left out.
std::vector<std::string> unmarked_declarations(const std::string& file, const std::string& text) {
    static const std::regex start(
        R"(^([ \t]*)((?:\[\[nodiscard\]\] )?)(?:(?:virtual|static|inline|constexpr|friend) )*std::expected<)",
        std::regex::multiline);
    static const std::regex name(R"(^\s*([A-Za-z_][A-Za-z_0-9:~]*)\s*\()");
    static const std::regex friend_only(R"(\bfriend\b)");
    std::vector<std::string> unmarked;
    for (std::sregex_iterator it(text.begin(), text.end(), start), end; it != end; ++it) {
        std::size_t at = static_cast<std::size_t>(it->position() + it->length());
        for (int depth = 1; at < text.size() && depth > 0; ++at) {
            depth += text[at] == '<' ? 1 : text[at] == '>' ? -1 : 0;
        }
        std::smatch declared;
        const std::string rest = text.substr(at, 200);
        if (!std::regex_search(rest, declared, name) || (*it)[2].length() > 0) {
            continue;
        }
        if (std::regex_search(it->str(), friend_only) && !friend_is_defined(text, at)) {
            continue;
        }
        const auto line = std::count(text.begin(), text.begin() + it->position(), '\n') + 1;
        unmarked.push_back(file + ":" + std::to_string(line) + " " + declared[1].str());
    }
    return unmarked;
}

TEST(FallibleResults, EveryDeclaredFunctionWithAnExpectedResultIsNodiscard) {
    const std::filesystem::path src = zuv::testing::source_folder() / "src";
    std::vector<std::string> unmarked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.is_regular_file() && entry.path().extension() == ".hpp") {
            const auto found =
                unmarked_declarations(entry.path().lexically_relative(src).generic_string(),
                                      zuv::testing::read_source_text(entry.path()));
            unmarked.insert(unmarked.end(), found.begin(), found.end());
        }
    }
    std::string listed;
    for (const std::string& line : unmarked) {
        listed += line + "\n";
    }
    EXPECT_TRUE(unmarked.empty()) << listed;
}

TEST(FallibleResults, TheCheckFindsAnUnmarkedDeclarationAndNothingElse) {
    const std::string text =
        "#pragma once\n"
        "[[nodiscard]] std::expected<int, std::string> kept(int a);\n"
        "std::expected<std::vector<int>, std::string>\n"
        "dropped(const std::string& id);\n"
        "using Answer = std::expected<int, std::string>;\n"
        "    [[nodiscard]] virtual std::expected<void, std::string> open() = 0;\n"
        "    virtual std::expected<void, std::string> close() = 0;\n"
        "    friend std::expected<Handle, std::string>\n"
        "    make_handle(const std::string& name, int (*pick)(int));\n"
        "    friend std::expected<int, std::string> inline_friend(int a) { return a; }\n";
    EXPECT_EQ(
        unmarked_declarations("a.hpp", text),
        (std::vector<std::string>{"a.hpp:3 dropped", "a.hpp:7 close", "a.hpp:10 inline_friend"}));
}

} // namespace
