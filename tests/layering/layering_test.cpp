// The libraries point one way: app -> subsystems -> dispatch -> shell -> storage, config,
// web assets and the peers' clients -> json, url, http, platform -> text and base. Between
// subsystems only along what one needs of the other. Each library declares exactly the
// libraries it includes.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layering/include_graph.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::testing {
namespace {

using Table = std::map<std::string, std::set<std::string>>;

// The libraries each library may include besides the header-only helpers of base. A library
// missing here may include nothing else.
Table with_base(Table table) {
    for (auto& [library, deps] : table) {
        if (library != "base") {
            deps.insert("base");
        }
    }
    return table;
}

const Table& allowed_table() {
    static const Table table = with_base({
        {"base", {}},
        // The text rules every layer shares, beside base.
        {"text", {}},
        // The bottom: toolkits and the platform stand-ins.
        {"version", {}},
        {"json", {"text"}},
        {"url", {}},
        {"http", {"version"}},
        {"platform", {"text"}},
        // Files, settings, embedded assets and the peers' clients.
        {"storage", {"text", "json", "platform"}},
        {"web_assets", {}},
        {"config", {"web_assets", "version"}},
        {"github", {"http", "url", "json"}},
        {"site", {"text", "http", "json", "platform", "storage", "url"}},
        // The shell and the dispatcher.
        {"shell", {"text", "config", "web_assets", "json", "platform"}},
        {"shell_gtk", {"shell", "config", "web_assets", "json", "platform"}},
        {"dispatch", {"shell", "site", "json"}},
        // The site's commands over its client.
        {"site_commands",
         {"text", "dispatch", "site", "catalog", "json", "site_flow", "config", "url",
          "site_upload"}},
        {"site_upload", {"text", "site", "json", "url"}},
        {"site_flow", {"dispatch", "shell", "site", "config", "url", "json", "platform"}},
        // The site's people and direct messages: reply records and argument checks, and the
        // people commands bound over the dispatcher.
        {"site_people", {"text", "dispatch", "site", "json", "storage", "url"}},
        // The message commands take the people checks of a user id and a report.
        {"site_messages", {"text", "dispatch", "site", "site_people", "json", "storage"}},
        // The site's communities: reply records, checks and commands over the dispatcher.
        {"site_communities", {"text", "dispatch", "site", "site_people", "json", "storage"}},
        // The site's discussions, the public pages read through the live catalogue's client.
        {"site_discussions", {"text", "dispatch", "site", "catalog", "config", "json"}},
        {"site_manage", {"text", "dispatch", "site", "json"}},  // the community management
        {"site_support", {"text", "dispatch", "site", "json"}}, // the support desk's commands
        // Subsystems. The agent registry serves the catalogue and everything after it.
        {"agents", {"text", "json", "platform", "config"}},
        {"catalog",
         {"text", "agents", "dispatch", "config", "github", "http", "json", "platform", "storage",
          "url"}},
        // The installer installs catalogue items from their recipes, downloads archives,
        // reports its progress as an event of the shell and binds its commands.
        {"installer",
         {"text", "agents", "catalog", "dispatch", "config", "http", "shell", "storage", "json",
          "platform", "url"}},
        // Find Skill over the agents' PATH lookup, the agent command runner, the catalogue (its
        // suggestions carry catalogue items) and the HTTP client it asks the site with; the
        // agents' health over the installer's skill fingerprint and install path rule; its
        // commands, bound over the dispatcher (the folder picker's service from the shell).
        {"find_skill",
         {"text", "agents", "catalog", "installer", "dispatch", "shell", "config", "http",
          "storage", "json", "platform"}},
        // The source reader needs the catalogue's items and their recipes.
        {"source",
         {"text", "catalog", "dispatch", "config", "storage", "http", "url", "json", "platform"}},
        // The program's own updates: record, log, saved download, the manifest check, the
        // signed download and the install, which asks the shell to restart.
        {"app_update",
         {"text", "dispatch", "shell", "config", "storage", "http", "url", "json", "platform"}},
        // The agents' task reports with the measurement state beside them: ingest queues
        // measurement events and the measurement commands run ingest, so they are one library.
        {"reports",
         {"text", "agents", "catalog", "installer", "find_skill", "dispatch", "shell", "site",
          "storage", "config", "http", "json", "url", "platform"}},
        // The site's public benchmark, read through the live catalogue's client.
        {"benchmark", {"text", "catalog", "dispatch", "config", "json", "url"}},
        // The application over every subsystem, and the program's start over the GTK shell.
        // clang-format off
        {"app",
         {"agents",    "catalog",     "installer",     "find_skill", "source",  "app_update",
          "reports",   "benchmark",   "dispatch",      "shell",      "site",    "site_commands",
          "site_flow", "site_people", "site_messages", "site_communities",    "site_discussions", "config",
          "site_support",
          "storage",   "web_assets",  "github",        "http",       "json",    "platform",
          "url",
          "site_manage"}},
        // clang-format on
        // The program's start: the application on the GTK shell, with the stored theme read
        // before the first window is made.
        {"program",
         {"app", "shell_gtk", "shell", "dispatch", "config", "web_assets", "platform", "json",
          "storage"}},
    });
    return table;
}

// Outside the comparison of declared and included libraries: the generated asset table,
// linked for what it defines, and base, which every library gets without naming it.
const std::set<std::string> link_only = {"web_asset_table", "base"};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Layering, TheSourceTreeKeepsItsLayersAndDeclaresWhatItIncludes) {
    const std::filesystem::path src = zuv::testing::source_folder() / "src";
    ASSERT_FALSE(include_edges(src).empty());
    const std::vector<std::string> faults = layering_faults(src, allowed_table(), link_only);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Layering, EveryLibraryOfTheTreeIsInTheTable) {
    const std::filesystem::path src = zuv::testing::source_folder() / "src";
    for (const auto& [library, deps] : declared_dependencies(src)) {
        EXPECT_TRUE(allowed_table().contains(library) || link_only.contains(library)) << library;
    }
}

TEST(Layering, LibraryOfAPathIsItsFirstFolderOrOneOfTheNestedLibraries) {
    EXPECT_EQ(library_of("catalog/live/live_catalog.hpp"), "catalog");
    EXPECT_EQ(library_of("app/program/run.cpp"), "program");
    EXPECT_EQ(library_of("app/state/app_state.hpp"), "app");
    EXPECT_EQ(library_of("shell/gtk/web_window.cpp"), "shell_gtk");
    EXPECT_EQ(library_of("shell/invoke.hpp"), "shell");
    EXPECT_EQ(library_of("site/client/site_client.hpp"), "site");
    EXPECT_EQ(library_of("site/commands/bindings.cpp"), "site_commands");
    EXPECT_EQ(library_of("site/flow/flow_url.hpp"), "site_flow");
    EXPECT_EQ(library_of("site/people/records/profile.hpp"), "site_people");
    EXPECT_EQ(library_of("site/messages/records/message_records.hpp"), "site_messages");
    EXPECT_EQ(library_of("site/communities/records/community_records.hpp"), "site_communities");
    EXPECT_EQ(library_of("main.cpp"), "");
}

// A small tree of two libraries, json below storage, as the fixture of the planted faults.
class PlantedTree : public ::testing::Test {
protected:
    void write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = src / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void SetUp() override {
        write("json/reader.hpp", "#pragma once\n#include <string>\n");
        write("json/CMakeLists.txt", "zuv_library(zuv_json SOURCES ${x} DEPS fmt::fmt)\n");
        write("storage/store.hpp", "#pragma once\n#include \"json/reader.hpp\"\n");
        write("storage/CMakeLists.txt", "zuv_library(zuv_storage SOURCES ${x}\n    DEPS zuv_json "
                                        "nlohmann_json::nlohmann_json)\n");
    }

    std::vector<std::string> faults() const {
        return layering_faults(src, {{"json", {}}, {"storage", {"json"}}}, {});
    }

    TempDir root;
    std::filesystem::path src = root.path() / "src";
};

TEST_F(PlantedTree, ASoundTreeHasNoFaults) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(PlantedTree, AnUpwardIncludeIsAFault) {
    write("json/writer.cpp", "#include <vector>\n  #  include \"storage/store.hpp\"\n");
    EXPECT_EQ(faults(), (std::vector<std::string>{
                            "json -> storage: json/writer.cpp includes storage/store.hpp",
                            "json includes storage but does not declare it"}));
}

TEST_F(PlantedTree, AnIncludeOfAnUndeclaredLibraryIsAFault) {
    write("storage/CMakeLists.txt", "zuv_library(zuv_storage SOURCES ${x} DEPS fmt::fmt)\n");
    EXPECT_EQ(faults(), std::vector<std::string>{"storage includes json but does not declare it"});
}

TEST_F(PlantedTree, ADeclaredLibraryThatIsNeverIncludedIsAFault) {
    write("storage/store.hpp", "#pragma once\n#include <json/reader.hpp>\n");
    EXPECT_EQ(faults(), std::vector<std::string>{"storage declares json but includes none of it"});
}

} // namespace
} // namespace zuv::testing
