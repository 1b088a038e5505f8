// The catalogue archive made from source records: a server whose list link was read cut short
// gets its id from the link's destination, and the generator refuses a run that would ship an
// id of no catalogue form, writing nothing.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog.hpp"
#include "catalog_assembly.hpp"
#include "catalog_sources.hpp"
#include "platform/bounded_read.hpp"
#include "support/child_process.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog_tool {
namespace {

using nlohmann::json;

// The record of the public list's entry as the source data holds it.
const json kiwi = {
    {"title", "Kiwi.com"},
    {"description", ">) - Official Kiwi.com flight search MCP server. Search and book flights "
                    "directly from your favorite AI assistant."},
    {"official", true},
    {"homepage", "<[https://www.kiwi.com](https://mcp-install-instructions.alpic.cloud/servers/"
                 "kiwi-com-flight-search"},
    {"sources", {"wong2/awesome-mcp-servers"}},
};

// A list entry on a host whose name holds "_": no reverse domain name of the catalogue's form.
const json underscore_host = {
    {"title", "Example"},
    {"description", "Does things."},
    {"homepage", "https://exa_mple.com/server"},
    {"sources", {"wong2/awesome-mcp-servers"}},
};

class CatalogBuild : public ::testing::Test {
protected:
    void write_sources(const json& servers) const {
        std::ofstream(sources / "github-skills.json") << "[]";
        std::ofstream(sources / "clawhub-skills.json") << "[]";
        std::ofstream(sources / "mcp-servers.json") << servers.dump();
    }

    // zuv-catalog-build on the sources; its exit status.
    int build() const {
        zuv::testing::ChildProcess tool(
            zuv::testing::build_folder() / "tools/catalog/zuv-catalog-build",
            {"--sources", sources.path().string(), "--output", output.string(), "--generated-at",
             "2026-01-02T03:04:05.000006Z"},
            {}, scratch.path());
        const auto status = tool.wait_for_exit(std::chrono::seconds(60));
        EXPECT_TRUE(status.has_value());
        errors = tool.standard_error();
        return status.value_or(-1);
    }

    zuv::testing::TempDir sources;
    zuv::testing::TempDir scratch;
    std::filesystem::path output = scratch / "catalog.json";
    mutable std::string errors;
};

TEST_F(CatalogBuild, AServerReadWithACutLinkTakesItsIdFromTheLinksDestination) {
    write_sources(json::array({kiwi}));
    const auto read = read_sources(sources.path());
    ASSERT_TRUE(read) << read.error();
    const Assembly assembly = assemble_catalog(*read,
                                               {.github_web = "https://github.com",
                                                .skills_registry = "https://clawhub.example",
                                                .mcp_registry = "https://registry.example"},
                                               "t");
    ASSERT_EQ(assembly.catalog.items.size(), 1U);
    const catalog::Item& item = assembly.catalog.items[0];
    EXPECT_EQ(item.id, "mcp:cloud.alpic.mcp-install-instructions/kiwi-com");
    EXPECT_EQ(item.author, "cloud.alpic.mcp-install-instructions");
    EXPECT_EQ(item.source,
              "https://mcp-install-instructions.alpic.cloud/servers/kiwi-com-flight-search");
    EXPECT_EQ(item.description, "Official Kiwi.com flight search MCP server. Search and book "
                                "flights directly from your favorite AI assistant.");
}

TEST_F(CatalogBuild, WritesAnArchiveOfWellFormedIds) {
    write_sources(json::array({kiwi}));
    ASSERT_EQ(build(), 0) << errors;
    const auto document = platform::read_file_bounded(output, 1 << 20);
    ASSERT_TRUE(document) << document.error().message();
    const auto archive = catalog::read_catalog(*document);
    ASSERT_TRUE(archive) << archive.error().to_string();
    ASSERT_EQ(archive->items.size(), 1U);
    EXPECT_EQ(archive->items[0].id, "mcp:cloud.alpic.mcp-install-instructions/kiwi-com");
}

TEST_F(CatalogBuild, RefusesARunWithAnIdOfNoCatalogueFormAndWritesNothing) {
    write_sources(json::array({kiwi, underscore_host}));
    EXPECT_EQ(build(), 1);
    EXPECT_NE(errors.find("an id of no catalogue form: mcp:com.exa_mple/example\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("kiwi"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
} // namespace zuv::catalog_tool
