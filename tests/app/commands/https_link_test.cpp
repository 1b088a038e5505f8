// The link rule over the shared case table (https_link_cases.json), which the interface's
// address check runs too (web/tests/unit/shell/links/https-link-cases.test.ts): each text is
// judged as the URL standard's parser reads it.

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/https_link.hpp"
#include "support/project_folders.hpp"
#include "url/url.hpp"

namespace zuv::app {
namespace {

const nlohmann::json& link_cases() {
    static const nlohmann::json table = [] {
        std::ifstream in(zuv::testing::source_folder() /
                         "tests/app/commands/https_link_cases.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }();
    return table;
}

struct Accepted {
    std::string text;
    std::string href;
    // Whether the program's fetching parser (url::parse_url, on libcurl) takes the link too;
    // libcurl refuses some hosts the standard allows, such as "+".
    bool fetchable;
};

struct Refused {
    std::string text;
    std::string error;
};

std::vector<Accepted> accepted_cases() {
    std::vector<Accepted> cases;
    for (const nlohmann::json& c : link_cases().at("accepted")) {
        cases.push_back({c.at("text"), c.at("href"), c.value("fetchable", true)});
    }
    return cases;
}

std::vector<Refused> refused_cases() {
    std::vector<Refused> cases;
    for (const nlohmann::json& c : link_cases().at("refused")) {
        const std::string kind = c.at("error");
        EXPECT_TRUE(kind == "invalid" || kind == "https-only") << kind;
        cases.push_back({c.at("text"), kind == "invalid" ? invalid_link_text : https_only_text});
    }
    return cases;
}

// A case's text in the test's name: printable ASCII as it is, every other byte as "\xHH".
void print_text(std::string_view text, std::ostream* out) {
    constexpr char hex[] = "0123456789ABCDEF";
    *out << '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            *out << ch;
        } else {
            *out << "\\x" << hex[c >> 4] << hex[c & 0x0F];
        }
    }
    *out << '"';
}

void PrintTo(const Accepted& c, std::ostream* out) {
    print_text(c.text, out);
}

void PrintTo(const Refused& c, std::ostream* out) {
    print_text(c.text, out);
}

class AcceptedLink : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLink, OpensInItsNormalisedText) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_TRUE(link) << link.error();
    EXPECT_EQ(link->href, GetParam().href);
}

// The link that was checked is the one opened: its text reads back as itself, to the rule and,
// where libcurl takes its host, to the fetching parser alike.
TEST_P(AcceptedLink, ReadsBackAsItself) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_TRUE(link) << link.error();
    const auto again = parse_https_link(link->href);
    ASSERT_TRUE(again) << link->href << ": " << again.error();
    EXPECT_EQ(again->href, link->href);
    const auto url = url::parse_url(link->href);
    if (GetParam().fetchable) {
        ASSERT_TRUE(url) << link->href << ": " << url.error();
        EXPECT_EQ(url->serialize(), link->href);
    } else {
        EXPECT_FALSE(url) << link->href;
    }
}

INSTANTIATE_TEST_SUITE_P(ParseHttpsLink, AcceptedLink, ::testing::ValuesIn(accepted_cases()));

class RefusedLink : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLink, FailsWithTheRulesText) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_FALSE(link) << link->href;
    EXPECT_EQ(link.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(ParseHttpsLink, RefusedLink, ::testing::ValuesIn(refused_cases()));

} // namespace
} // namespace zuv::app
