// Links of the Markdown server lists that the source records hold cut short.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "list_links.hpp"

namespace zuv::catalog_tool {
namespace {

struct LinkCase {
    const char* name;
    std::optional<std::string> homepage;
    std::string description;
    std::optional<std::string> mended_homepage;
    std::string mended_description;
};

class CutListLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CutListLinks, GetTheLinksDestinationAndTheTextAfterIt) {
    const LinkCase& c = GetParam();
    McpServer server;
    server.title = "T";
    server.homepage = c.homepage;
    server.description = c.description;
    mend_cut_list_link(server);
    EXPECT_EQ(server.homepage, c.mended_homepage);
    EXPECT_EQ(server.description, c.mended_description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutListLinks,
    ::testing::Values(
        // As a public list's entry was read: [Kiwi.com](<[https://www.kiwi.com](https://...)>).
        LinkCase{"MarkdownLinkInAngleBrackets",
                 "<[https://www.kiwi.com](https://mcp-install-instructions.alpic.cloud/servers/"
                 "kiwi-com-flight-search",
                 ">) - Official Kiwi.com flight search MCP server.",
                 "https://mcp-install-instructions.alpic.cloud/servers/kiwi-com-flight-search",
                 "Official Kiwi.com flight search MCP server."},
        LinkCase{"PlainLinkInAngleBrackets", "<https://x.example/a b>", "Runs things.",
                 "https://x.example/a b", "Runs things."},
        LinkCase{"PlainLink", "https://x.example/a", ">) - kept", "https://x.example/a",
                 ">) - kept"},
        LinkCase{"BareHost", "vulert.com", "Finds things.", "vulert.com", "Finds things."},
        LinkCase{"NoHomepage", std::nullopt, "- kept", std::nullopt, "- kept"}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zuv::catalog_tool
