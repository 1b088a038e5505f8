// The application commands through the program's dispatcher on the headless shell, with an
// opener that records what it was handed.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/https_link.hpp"
#include "app/headless_app.hpp"
#include "support/agent_environment.hpp"
#include "support/recording_opener.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

using nlohmann::json;
using shell::Answer;
using std::filesystem::path;

// The whole answer of a command that succeeds with nothing to return. The text is JSON, so it is
// the word null and not an empty string.
Answer ok_null() {
    return Answer{.ok = true, .text = "null"};
}
// An error also travels as JSON, so dump() adds the quotes and escapes; comparing with the bare
// message would never match.
Answer failed(const std::string& text) {
    return Answer{.ok = false, .text = json(text).dump()};
}

class ApplicationCommands : public ::testing::Test {
protected:
    // site() is asked here and not in a constructor: the test object is complete by now, so a
    // derived fixture's override is the one that runs. A fatal failure in SetUp also keeps the
    // test body from running.
    void SetUp() override {
        auto peers = config::build_peer_config();
        peers.site = site();
        const auto ready = app.setup(
            {.home = home.path(), .data_dir = data.path(), .peers = peers, .opener = opener});
        ASSERT_TRUE(ready) << ready.error();
    }
    virtual std::string site() const { return "https://zuvskills.example"; }

    // The agents' root folders follow from the temporary home alone.
    zuv::testing::DefaultAgentEnvironment agent_environment;
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    std::shared_ptr<zuv::testing::RecordingOpener> opener =
        std::make_shared<zuv::testing::RecordingOpener>();
    // Declared last, so it is destroyed first, while the opener and both temporary folders still
    // exist.
    HeadlessApp app;
};

TEST_F(ApplicationCommands, OpenSourceOpensTheSitesPages) {
    EXPECT_EQ(app.call("open_source", {{"id", "website"}}), ok_null());
    EXPECT_EQ(app.call("open_source", {{"id", "website:abonelik"}}), ok_null());
    EXPECT_EQ(app.call("open_source", {{"id", "website:kutuphane"}}), ok_null());
    // The bare id gives the site's root, with its slash; the part after the colon becomes the
    // path. The list also fixes the order of the calls.
    EXPECT_EQ(opener->links(), (std::vector<std::string>{"https://zuvskills.example/",
                                                         "https://zuvskills.example/abonelik",
                                                         "https://zuvskills.example/kutuphane"}));
}

TEST_F(ApplicationCommands, OpenSourceComparesSiteNamesExactly) {
    // The first three differ from a known name only in case or by a trailing space. They fall
    // through to the catalogue lookup, which is why the error speaks of a catalogue entry.
    for (const char* id : {"Website", "website ", "website:Abonelik", "skill:none"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(app.call("open_source", {{"id", id}}), failed("Catalog entry was not found."));
    }
    EXPECT_TRUE(opener->links().empty());
}

// A site address that is not https is refused by the link rule like any other link.
class InsecureSiteCommands : public ApplicationCommands {
protected:
    std::string site() const override { return "http://insecure.example"; }
};

TEST_F(InsecureSiteCommands, SiteLinksPassTheLinkRuleToo) {
    // The id itself is known, so the error is the link rule's and not the catalogue's.
    EXPECT_EQ(app.call("open_source", {{"id", "website"}}), failed(https_only_text));
    EXPECT_TRUE(opener->links().empty());
}

TEST_F(ApplicationCommands, OpenDocumentLinkOpensOnlyHttpsLinks) {
    // The opener is handed the normalised link: scheme and host in lower case, and "/" for the
    // missing path.
    EXPECT_EQ(app.call("open_document_link", {{"url", "HTTPS://DOCS.EXAMPLE.COM"}}), ok_null());
    // The scheme is right here, but a user name in the link is refused with the same text as a
    // wrong scheme.
    EXPECT_EQ(app.call("open_document_link", {{"url", "https://user@docs.example.com/"}}),
              failed(https_only_text));
    EXPECT_EQ(app.call("open_document_link", {{"url", "mailto:x@y"}}), failed(https_only_text));
    EXPECT_EQ(app.call("open_document_link", {{"url", "not a link"}}), failed(invalid_link_text));
    // Four calls, one link: a refused text never reaches the opener.
    EXPECT_EQ(opener->links(), (std::vector<std::string>{"https://docs.example.com/"}));
}

TEST_F(ApplicationCommands, TheOpenersFailureIsTheCommandsFailure) {
    opener->fail_with("No application is registered as handling this file");
    // The folder has to exist, or open_folder would answer with its own text about a missing
    // folder and the opener's failure would not show.
    std::filesystem::create_directory(home / ".claude");
    EXPECT_EQ(app.call("open_document_link", {{"url", "https://example.com/"}}),
              failed("No application is registered as handling this file"));
    EXPECT_EQ(app.call("open_folder", {{"id", "claude"}}),
              failed("No application is registered as handling this file"));
}

TEST_F(ApplicationCommands, OpenFolderOpensTheProgramsFolders) {
    // Setup alone does not create the backups folder, so the first call finds nothing to open.
    EXPECT_EQ(app.call("open_folder", {{"id", "backups"}}), failed("Klasör henüz oluşturulmamış."));
    std::filesystem::create_directory(data / "backups");
    EXPECT_EQ(app.call("open_folder", {{"id", "backups"}}), ok_null());
    EXPECT_EQ(app.call("open_folder", {{"id", "app"}}), ok_null());
    // "app" stands for the data folder itself. The first, failed call left no record.
    EXPECT_EQ(opener->folders(), (std::vector<path>{data / "backups", data.path()}));
}

TEST_F(ApplicationCommands, OpenFolderOpensAnAgentsRootFolder) {
    EXPECT_EQ(app.call("open_folder", {{"id", "claude"}}), failed("Klasör henüz oluşturulmamış."));
    std::filesystem::create_directory(home / ".claude");
    EXPECT_EQ(app.call("open_folder", {{"id", "claude"}}), ok_null());

    // A link to a folder is followed; a file of the root's name is no folder.
    std::filesystem::create_directory(home / "elsewhere");
    // The target lies under another name, so the record below shows that the opener gets the
    // link's own path and not the resolved one.
    std::filesystem::create_directory_symlink(home / "elsewhere", home / ".cursor");
    EXPECT_EQ(app.call("open_folder", {{"id", "cursor"}}), ok_null());
    std::ofstream(home / ".gemini") << "not a folder";
    // A regular file in the folder's place gets the same text as a folder that does not exist.
    EXPECT_EQ(app.call("open_folder", {{"id", "gemini"}}), failed("Klasör henüz oluşturulmamış."));

    EXPECT_EQ(opener->folders(), (std::vector<path>{home / ".claude", home / ".cursor"}));
}

TEST_F(ApplicationCommands, OpenFolderRefusesAnUnknownId) {
    // Ids are compared as whole names, case included. "backups/.." begins with a known id and is
    // still unknown, so an id cannot be used to walk to another folder.
    for (const char* id : {"nobody", "Claude", "", "backups/.."}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(app.call("open_folder", {{"id", id}}), failed("Ajan bulunamadı."));
    }
    EXPECT_TRUE(opener->folders().empty());
}

TEST_F(ApplicationCommands, DiagnosticsModeIsOffAsBuilt) {
    EXPECT_EQ(app.call("smoke_enabled"), (Answer{.ok = true, .text = "false"}));
    EXPECT_EQ(app.call("smoke_complete", {{"report", {{"ok", true}}}}),
              failed("Tanılama modu kapalı."));
    // The refused report says ok, yet no exit status is set: the program goes on running.
    EXPECT_FALSE(app.shell().exit_status());
}

} // namespace
} // namespace zuv::app
