// remove_item, set_install_enabled and repair_install through the program's dispatcher, on
// installs made by install_item from fake peers: the folders moved and back, the history
// entries, the refusals that keep every file where it was, repairs with their progress
// events, the folders tidied after a removal and the hooks after it.

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "agents/agent_config.hpp"
#include "agents/agent_registry.hpp"
#include "app/state/app_state.hpp"
#include "install_world.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/repair_install_body.hpp"
#include "installer/lifecycle/switch_install_enabled.hpp"
#include "installer/mcp/server_name.hpp"
#include "recording_hooks.hpp"
#include "storage/workspace.hpp"
#include "support/file_text.hpp"

namespace zuv::installer::test {
namespace {

using nlohmann::json;

// Runs removal, switching and repair through InstallWorld against a throwaway home and data
// folder, and checks the answer, the files on disk and the store that stored() returns. Refusal
// cases mostly take a snapshot of the store, disturb a folder, file or record, call a command and
// require an equal store afterwards. The Lifecycle fixture supplies a world that is already
// started. Tests that need another start order, another agent or a data folder elsewhere build
// their own InstallWorld. Later calls address an install by the record id from its answer, so an
// install has to come first unless the test seeds a record itself.
constexpr char switch_refused[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için işlem durduruldu.";
constexpr char removal_refused[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için kaldırma durduruldu.";

using zuv::testing::read_file;
using zuv::testing::write_file;

// What a successful removal answers: the JSON text null. Comparing the whole Answer checks the
// success flag and the text at once.
const shell::Answer answered_null{true, "null"};

// Keeps the order of the history, which is newest first: install, then turn off, then turn on
// reads as enable, disable, install.
std::vector<std::string> actions(const storage::Store& store) {
    std::vector<std::string> found;
    for (const storage::Activity& entry : store.history) {
        found.push_back(entry.action);
    }
    return found;
}

// Keeps the order of the records, so a test can see that a repaired record moved to the end.
std::vector<std::string> ids(const storage::Store& store) {
    std::vector<std::string> found;
    for (const storage::Installed& record : store.installed) {
        found.push_back(record.id);
    }
    return found;
}

// Looks at the path itself without following a link, so a dangling link counts as present. A plain
// fs::exists would report it as absent and hide a leftover.
bool present(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

// A world whose repository skill (at ~/.claude/skills/repo-demo) and MCP item can be
// installed.
class Lifecycle : public ::testing::Test {
protected:
    // start() also loads the overview by default. Without that load the commands are refused, as
    // NothingChangesBeforeTheWorkspaceIsLoaded shows.
    void SetUp() override {
        world.serve_repo_archive(repo_archive());
        world.start();
    }

    // Installs the item into the agent; its record's id.
    std::string installed(const std::string& item, const std::string& agent = "claude") {
        const shell::Answer answer = world.install(item, agent);
        // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in
        // a function that returns a string. A failed install gives an empty id, and its error text
        // is not read as a record.
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.ok ? answer.value()["id"].get<std::string>() : std::string();
    }

    fs::path skill() const { return world.home() / ".claude/skills/repo-demo"; }
    // Where a turned-off skill waits: a folder in the data folder chosen by the record's id, not
    // by the skill's name.
    fs::path kept(const std::string& id) const { return disabled_skill_folder(world.data(), id); }
    fs::path config() const { return world.home() / ".claude.json"; }
    // The journal file of a change in progress. It must be gone after a finished change and also
    // after a refused one.
    bool journal_left() const { return present(world.data() / "pending-agent-change.json"); }

    InstallWorld world;
};

// ---- turning skills off and on ----

TEST_F(Lifecycle, TurningASkillOffAndOnBringsItsFolderBackUnderItsName) {
    const std::string id = installed(repo_item);
    // Read before the move, so the same text can be compared in both places.
    const std::string content = read_file(skill() / "SKILL.md");

    const shell::Answer off = world.set_enabled(id, false);
    ASSERT_TRUE(off.ok) << off.text;
    EXPECT_EQ(off.value()["disabled"], true);
    EXPECT_EQ(off.value()["path"], skill().string()) << "the record keeps its path";
    EXPECT_FALSE(present(skill()));
    EXPECT_EQ(read_file(kept(id) / "SKILL.md"), content);
    struct stat disabled_folder {};
    ASSERT_EQ(::stat((world.data() / "disabled").c_str(), &disabled_folder), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: the owner has
    // full access, group and others have none.
    EXPECT_EQ(disabled_folder.st_mode & 0777U, 0700U);
    EXPECT_TRUE(world.stored().installed.front().disabled);

    const shell::Answer on = world.set_enabled(id, true);
    ASSERT_TRUE(on.ok) << on.text;
    // A turned-on record leaves the key out instead of carrying false, so the test asks for its
    // absence.
    EXPECT_FALSE(on.value().contains("disabled"));
    EXPECT_EQ(read_file(skill() / "SKILL.md"), content);
    EXPECT_FALSE(present(kept(id)));
    const storage::Store store = world.stored();
    EXPECT_EQ(actions(store), (std::vector<std::string>{"enable", "disable", "install"}));
    EXPECT_FALSE(store.installed.front().disabled);
    EXPECT_FALSE(journal_left());
}

TEST_F(Lifecycle, AskingForTheStateAnInstallIsInChangesNothing) {
    const std::string id = installed(repo_item);
    // The install is already on. The call succeeds, but the history keeps its single install
    // entry.
    const shell::Answer on = world.set_enabled(id, true);
    ASSERT_TRUE(on.ok) << on.text;
    EXPECT_EQ(actions(world.stored()), std::vector<std::string>{"install"});

    ASSERT_TRUE(world.set_enabled(id, false).ok);
    const storage::Store once = world.stored();
    const shell::Answer again = world.set_enabled(id, false);
    ASSERT_TRUE(again.ok) << again.text;
    EXPECT_EQ(again.value()["disabled"], true);
    // Compares the whole store, so a changed record or a rewritten entry would show up as well as
    // an added one.
    EXPECT_EQ(world.stored(), once) << "no second disable entry";
    EXPECT_EQ(actions(once), (std::vector<std::string>{"disable", "install"}));
}

TEST_F(Lifecycle, AFolderPlacedAtThePathWhileOffIsNeverOverwritten) {
    const std::string id = installed(repo_item);
    ASSERT_TRUE(world.set_enabled(id, false).ok);
    // Turning off moved the skill's folder away, so this makes a new folder at the old path that
    // holds just the user's notes.
    write_file(skill() / "notes.md", "mine");
    const storage::Store before = world.stored();

    EXPECT_EQ(world.set_enabled(id, true), failed(destination_taken_text));
    EXPECT_EQ(read_file(skill() / "notes.md"), "mine");
    // The kept files were not merged into the user's folder. A refused switch leaves both folders
    // as they were.
    EXPECT_FALSE(present(skill() / "SKILL.md"));
    EXPECT_TRUE(present(kept(id) / "SKILL.md"));
    EXPECT_EQ(world.stored(), before);
    EXPECT_FALSE(journal_left());

    // The same for a removal, which turns the install on first.
    EXPECT_EQ(world.remove(id), failed(destination_taken_text));
    EXPECT_EQ(read_file(skill() / "notes.md"), "mine");
    EXPECT_TRUE(present(kept(id) / "SKILL.md"));
    EXPECT_EQ(world.stored(), before);
}

TEST_F(Lifecycle, RemovingATurnedOffSkillTurnsItOnAndThenRemovesIt) {
    const std::string id = installed(repo_item);
    ASSERT_TRUE(world.set_enabled(id, false).ok);

    EXPECT_EQ(world.remove(id), answered_null);
    EXPECT_FALSE(present(skill()));
    EXPECT_FALSE(present(kept(id)));
    const storage::Store store = world.stored();
    EXPECT_TRUE(store.installed.empty());
    // A removal of a turned-off skill passes through turning it on, so an enable entry lies
    // between disable and remove.
    EXPECT_EQ(actions(store), (std::vector<std::string>{"remove", "enable", "disable", "install"}));
    EXPECT_FALSE(journal_left());
}

TEST_F(Lifecycle, TheSkillsFolderIsMadeAgainWhenItVanishedWhileOff) {
    const std::string id = installed(repo_item);
    ASSERT_TRUE(world.set_enabled(id, false).ok);
    // fs::remove deletes a directory only when it is empty and throws otherwise, so this line also
    // relies on the turned-off skill having left nothing behind in the skills folder.
    fs::remove(skill().parent_path());
    ASSERT_TRUE(world.set_enabled(id, true).ok);
    EXPECT_TRUE(present(skill() / "SKILL.md"));
}

// ---- change detection ----

struct ChangedSkill {
    const char* name;
    bool turned_off;   // the change is made to the folder in `disabled`
    const char* call;  // "disable", "enable" or "remove"
    const char* error; // the answer
};

TEST(ChangeDetection, AChangedByteStopsEveryChangeAndTheFolderStaysWhereItIs) {
    // The last case expects the switch's text although the call is a removal: the skill is turned
    // on first, and that step already finds the change. An installed skill goes straight to the
    // removal's own check and gets the removal's text.
    const std::vector<ChangedSkill> cases = {
        {"installed, disable", false, "disable", switch_refused},
        {"installed, remove", false, "remove", removal_refused},
        {"turned off, enable", true, "enable", switch_refused},
        {"turned off, remove", true, "remove", switch_refused},
    };
    for (const ChangedSkill& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the edit below leaves the skill refused for the cases
        // after it.
        InstallWorld fresh;
        fresh.serve_repo_archive(repo_archive());
        fresh.start();
        const shell::Answer install = fresh.install(repo_item, "claude");
        ASSERT_TRUE(install.ok) << install.text;
        const std::string id = install.value()["id"];
        const fs::path place = fresh.home() / ".claude/skills/repo-demo";
        if (c.turned_off) {
            ASSERT_TRUE(fresh.set_enabled(id, false).ok);
        }
        // The edit has to hit the folder that holds the files at that moment: the one in the data
        // folder when turned off, the agent's own otherwise.
        const fs::path folder = c.turned_off ? disabled_skill_folder(fresh.data(), id) : place;
        // One character more than the installed text "# Repo demo". The file's name and place stay
        // the same, so the content alone gives the change away.
        write_file(folder / "SKILL.md", "# Repo demo!");
        const storage::Store before = fresh.stored();

        const std::string call = c.call;
        const shell::Answer answer =
            call == "remove" ? fresh.remove(id) : fresh.set_enabled(id, call == "enable");
        EXPECT_EQ(answer, failed(c.error));
        EXPECT_EQ(read_file(folder / "SKILL.md"), "# Repo demo!");
        // The folder must not move in either direction: an installed skill is still at its place,
        // and a turned-off one has not come back to it.
        EXPECT_EQ(present(place), !c.turned_off);
        EXPECT_EQ(fresh.stored(), before);
        EXPECT_FALSE(present(fresh.data() / "pending-agent-change.json"));
    }
}

TEST_F(Lifecycle, ALinkOrAFifoInTheSkillIsRefusedByTheFingerprint) {
    const std::string id = installed(repo_item);
    // The link leads to the home folder, which contains the skill itself. A walk that followed
    // links would leave the skill and come round to it again.
    fs::create_directory_symlink(world.home(), skill() / "home");
    EXPECT_EQ(world.set_enabled(id, false), failed("Skill içine sembolik bağlantı eklenmiş."));
    EXPECT_EQ(world.remove(id), failed("Skill içine sembolik bağlantı eklenmiş."));
    // Removes the link itself, not the home folder it points to.
    fs::remove(skill() / "home");

    // Opening a FIFO for reading normally blocks until a writer appears, so it has to be
    // recognised by its type before its content is read.
    ASSERT_EQ(::mkfifo((skill() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(world.set_enabled(id, false), failed("Skill içine dosya olmayan bir öğe eklenmiş."));
    EXPECT_EQ(world.remove(id), failed("Skill içine dosya olmayan bir öğe eklenmiş."));
    fs::remove(skill() / "pipe");

    // The whole folder replaced by a link to a copy elsewhere.
    const fs::path elsewhere = world.home() / "elsewhere";
    // The files stay identical and are reachable under the old path through the link, so a check
    // of the content alone would pass. The answer is that of the path check, not of the
    // fingerprint.
    fs::rename(skill(), elsewhere);
    fs::create_directory_symlink(elsewhere, skill());
    EXPECT_EQ(world.set_enabled(id, false), failed("Sembolik bağlantı içeren hedefe yazılamaz."));
    EXPECT_EQ(world.remove(id), failed("Sembolik bağlantı içeren hedefe yazılamaz."));
    EXPECT_TRUE(present(elsewhere / "SKILL.md"));
    EXPECT_TRUE(fs::is_symlink(skill()));
    EXPECT_EQ(actions(world.stored()), std::vector<std::string>{"install"});
}

TEST_F(Lifecycle, ASkillDeletedByHandCannotBeRemovedButIsRepairedUnderANewRecordThatComesLast) {
    const std::string id = installed(repo_item);
    // A second record makes the order visible: before the repair the skill's record stands first
    // and the MCP record second.
    const std::string mcp = installed(mcp_item);
    fs::remove_all(skill());

    // A missing folder gets the same refusal as a changed one, so the record stays and can still
    // be repaired.
    EXPECT_EQ(world.remove(id), failed(removal_refused));
    const shell::Answer repaired = world.repair(id);
    ASSERT_TRUE(repaired.ok) << repaired.text;
    const std::string new_id = repaired.value()["id"];
    EXPECT_NE(new_id, id);
    EXPECT_EQ(repaired.value()["path"], skill().string());
    EXPECT_EQ(read_file(skill() / "SKILL.md"), "# Repo demo");
    const storage::Store store = world.stored();
    // The old record is dropped and the new one appended: skill, MCP becomes MCP, new skill.
    EXPECT_EQ(ids(store), (std::vector<std::string>{mcp, new_id}));
    // Two entries come from the first installs and the third from the repair, which is recorded as
    // an install.
    EXPECT_EQ(actions(store), (std::vector<std::string>{"install", "install", "install"}))
        << "no remove entry for the old record";
}

// ---- repair ----

TEST_F(Lifecycle, RepairLeavesWhatIsStillThere) {
    const std::string skill_id = installed(repo_item);
    const std::string mcp_id = installed(mcp_item);
    // The folder still exists, only its text differs. A repair asks whether the skill is there,
    // not whether it is unchanged, so the edit survives.
    write_file(skill() / "SKILL.md", "# Edited");
    const storage::Store before = world.stored();

    EXPECT_EQ(world.repair(skill_id), failed(skill_present_text)) << "even with changed content";
    EXPECT_EQ(world.repair(mcp_id), failed(mcp_present_text));
    EXPECT_EQ(read_file(skill() / "SKILL.md"), "# Edited");
    EXPECT_EQ(world.stored(), before);
    // The one logged request is the download of the first install.
    EXPECT_TRUE(world.archives().log().size() == 1U) << "no second download";
}

TEST_F(Lifecycle, RepairOfAnMcpInstallPutsItsEntryBackAndReadsTheConfigurationFirst) {
    const std::string id = installed(mcp_item);
    // Deleting the whole file takes the server's entry with it, which makes the install
    // repairable.
    fs::remove(config());
    const shell::Answer repaired = world.repair(id);
    ASSERT_TRUE(repaired.ok) << repaired.text;
    const std::string name = mcp_server_name(mcp_item);
    EXPECT_EQ(json::parse(read_file(config()))["mcpServers"][name]["url"], "https://mcp.example/x");
    const std::string new_id = repaired.value()["id"];

    // JSON cut off after the key, so the parser fails before it can tell whether the entry exists.
    const std::string broken = "{\"mcpServers\": ";
    write_file(config(), broken);
    agents::Agent claude;
    // The parser needs the agent's description, so it is looked up in the registry for this home.
    for (const agents::Agent& agent : agents::agent_registry(world.home())) {
        if (agent.id == "claude") {
            claude = agent;
        }
    }
    const auto parsed = agents::parse_agent_config(claude, broken);
    // Must stop here when parsing succeeds, because error() may be read only when there is no
    // value. The expected answer is taken from the parser itself, so the test repeats none of its
    // wording.
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(world.repair(new_id), failed(parsed.error()));
    // The unreadable file is left byte for byte as it was, instead of being replaced by a fresh
    // configuration.
    EXPECT_EQ(read_file(config()), broken);
    EXPECT_EQ(ids(world.stored()), std::vector<std::string>{new_id});

    // The byte 0xff cannot occur in UTF-8, so the very first byte is at fault and the offset is 0.
    // The escape ends at the brace, which is no hex digit.
    write_file(config(), "\xff{}");
    EXPECT_EQ(world.repair(new_id), failed("invalid UTF-8 at byte offset 0"));
}

TEST_F(Lifecycle, ATurnedOffInstallIsNotRepaired) {
    const std::string id = installed(repo_item);
    const std::string mcp = installed(mcp_item);
    ASSERT_TRUE(world.set_enabled(id, false).ok);
    ASSERT_TRUE(world.set_enabled(mcp, false).ok);
    const storage::Store before = world.stored();

    // While turned off, the skill is absent from its path and the server from its configuration,
    // just like a broken install. The disabled state has to be checked as well, or a repair would
    // bring them back.
    EXPECT_EQ(world.repair(id), failed(repair_of_disabled_text));
    EXPECT_EQ(world.repair(mcp), failed(repair_of_disabled_text));
    EXPECT_EQ(world.stored(), before);
    EXPECT_TRUE(present(kept(id) / "SKILL.md"));
    EXPECT_FALSE(present(skill()));
    EXPECT_EQ(world.archives().log().size(), 1U) << "nothing downloaded";
    // The index operator on this mutable JSON object adds a null for a missing key, so the
    // comparison holds when the section is gone.
    EXPECT_EQ(json::parse(read_file(config()))["mcpServers"], nullptr) << "still off";
}

TEST_F(Lifecycle, ARepairReportsTheSameProgressAsAnInstall) {
    const std::string id = installed(repo_item);
    // progress() returns the events since the start, so this is a copy of the first install's
    // events alone.
    const std::vector<json> install = world.progress();
    fs::remove_all(skill());
    ASSERT_TRUE(world.repair(id).ok);
    const std::vector<json> all = world.progress();
    ASSERT_EQ(all.size(), 2 * install.size());
    // Compares the second half of the list with the first. With n events from the install, the
    // repair's are those from n up to 2n. The cast gives the iterator a signed offset.
    EXPECT_EQ(
        std::vector<json>(all.begin() + static_cast<std::ptrdiff_t>(install.size()), all.end()),
        install);
    EXPECT_EQ(install.back()["stage"], "done");
}

TEST(RepairFailure, AFailedReinstallLeavesTheRecordsAsTheyWere) {
    InstallWorld world;
    world.add_agent_folder(".codex");
    world.serve_registry("1.2.3", registry_archive("# Demo", "1.2.3"));
    world.start();
    const shell::Answer skill = world.install(registry_item, "claude");
    ASSERT_TRUE(skill.ok) << skill.text;
    ASSERT_TRUE(world.install(mcp_item, "claude").ok);
    // Two records are stored, the skill first. Comparing the whole store later also proves that
    // the old record kept its place.
    const storage::Store before = world.stored();
    const storage::Installed old = before.installed.front();
    // The folder has to be gone, or the repair would stop because the skill is present and would
    // not reach the registry.
    fs::remove_all(world.home() / ".claude/skills/demo");

    // Replaces the working version lookup with a server error, so the reinstall fails before there
    // is anything to unpack.
    world.registry().answer_json("/api/v1/skills/demo?owner=acme", "{}", 500);
    // An install of the same item into another agent meets the same failing lookup. Its answer
    // serves as the expected one for the repair.
    const shell::Answer elsewhere = world.install(registry_item, "codex");
    ASSERT_FALSE(elsewhere.ok);
    EXPECT_EQ(world.repair(old.id), elsewhere) << "the install's own error";
    EXPECT_EQ(world.stored(), before) << "the old record in its place, nothing else written";
    EXPECT_FALSE(present(world.home() / ".claude/skills/demo"));
}

// ---- MCP servers ----

TEST_F(Lifecycle, AnMcpServerIsTurnedOffAndOnInItsConfiguration) {
    // A setting of the user's own, there before the install, which has to survive the edits around
    // it.
    write_file(config(), "{\"theme\": \"dark\"}\n");
    const std::string id = installed(mcp_item);
    const std::string name = mcp_server_name(mcp_item);

    const shell::Answer off = world.set_enabled(id, false);
    ASSERT_TRUE(off.ok) << off.text;
    EXPECT_EQ(off.value()["disabled"], true);
    const json without = json::parse(read_file(config()));
    EXPECT_EQ(without["theme"], "dark");
    // Accepts both outcomes of taking out the last entry: the whole section gone, or the section
    // kept without this name.
    EXPECT_FALSE(without.contains("mcpServers") && without["mcpServers"].contains(name));

    ASSERT_TRUE(world.set_enabled(id, true).ok);
    EXPECT_EQ(json::parse(read_file(config()))["mcpServers"][name]["url"], "https://mcp.example/x");
    EXPECT_EQ(actions(world.stored()), (std::vector<std::string>{"enable", "disable", "install"}));
    // is_empty throws when the path does not exist, so this requires the backups folder as well as
    // something in it.
    EXPECT_FALSE(fs::is_empty(world.data() / "backups"));
}

TEST_F(Lifecycle, TurningOffTheOnlyEntryOfACreatedFileKeepsTheFileAndRemovingDeletesIt) {
    // No configuration file exists yet, so this install creates it.
    const std::string id = installed(mcp_item);
    ASSERT_TRUE(world.set_enabled(id, false).ok);
    EXPECT_TRUE(present(config())) << "turning off deletes no file";

    // The removal first puts the entry back into the file and then takes it out for good, which is
    // why the history gains both enable and remove.
    EXPECT_EQ(world.remove(id), answered_null);
    EXPECT_FALSE(present(config())) << "the file the program created goes with its last entry";
    EXPECT_EQ(actions(world.stored()),
              (std::vector<std::string>{"remove", "enable", "disable", "install"}));
}

// ---- bad input ----

TEST_F(Lifecycle, UnknownAndTwiceRecordedIdsTouchNothing) {
    const std::string id = installed(repo_item);
    // remove and repair share one signature, so their member pointers fit in one list. set_enabled
    // takes a second argument and is called by itself below.
    for (const auto& call : {&InstallWorld::remove, &InstallWorld::repair}) {
        EXPECT_EQ((world.*call)("nobody"), failed(record_not_found_text));
    }
    EXPECT_EQ(world.set_enabled("nobody", false), failed(record_not_found_text));

    // A state.json edited by hand to hold the record twice.
    storage::Store store = world.stored();
    // Appending a vector's own element is allowed: push_back copies it correctly even when the
    // vector has to grow.
    store.installed.push_back(store.installed.front());
    // The copy differs in its path but shares the id. The id alone makes the record ambiguous, and
    // no command may pick one of the two.
    store.installed.back().path = (world.home() / ".claude/skills/other").string();
    world.store(store);
    // The program has to start again to work from the edited file.
    world.restart();
    EXPECT_EQ(world.remove(id), failed(record_twice_text));
    EXPECT_EQ(world.set_enabled(id, false), failed(record_twice_text));
    EXPECT_EQ(world.repair(id), failed(record_twice_text));
    EXPECT_EQ(world.stored(), store);
    EXPECT_TRUE(present(skill() / "SKILL.md"));
}

TEST_F(Lifecycle, ARecordWhosePathWasEditedIsRefused) {
    const std::string skill_id = installed(repo_item);
    const std::string mcp_id = installed(mcp_item);
    const fs::path other = world.home() / "projects/repo-demo";
    // rename does not create missing parents, so the target's parent folder has to exist first.
    fs::create_directories(other.parent_path());
    // The files really move to the edited path, so the refusal cannot come from a missing folder.
    // The path itself is what is wrong.
    fs::rename(skill(), other);
    const fs::path other_config = world.home() / "other.json";
    fs::rename(config(), other_config);
    storage::Store store = world.stored();
    // Records stand in the order of installation: index 0 is the skill, index 1 the MCP server.
    store.installed[0].path = other.string();
    store.installed[1].path = other_config.string();
    world.store(store);
    world.restart();
    const std::string_view skill_path = "Geçersiz kurulum yolu.";
    const std::string_view config_path = "Geçersiz yapılandırma yolu.";
    EXPECT_EQ(world.set_enabled(skill_id, false), failed(skill_path));
    EXPECT_EQ(world.remove(skill_id), failed(skill_path));
    EXPECT_EQ(world.repair(skill_id), failed(skill_path));
    EXPECT_EQ(world.set_enabled(mcp_id, false), failed(config_path));
    EXPECT_EQ(world.remove(mcp_id), failed(config_path));
    EXPECT_EQ(world.repair(mcp_id), failed(config_path));
    EXPECT_EQ(world.stored(), store);
    EXPECT_TRUE(present(other / "SKILL.md"));
    EXPECT_FALSE(present(world.data() / "disabled" / skill_id));
    // The moved configuration still holds its one server, so neither the switch nor the removal
    // touched it.
    EXPECT_EQ(json::parse(read_file(other_config))["mcpServers"].size(), 1U);
}

TEST(LifecycleCommands, NothingChangesBeforeTheWorkspaceIsLoaded) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    const std::string id = "11111111-1111-4111-8111-111111111111";
    storage::Store seeded;
    // The record is written before the program starts, since no install can make one while the
    // workspace is not loaded.
    seeded.installed.push_back({.id = id,
                                .itemId = repo_item,
                                .agentId = "claude",
                                .name = "repo-demo",
                                .type = "skill",
                                .at = "2026-01-02T03:04:05Z",
                                .path = (world.home() / ".claude/skills/repo-demo").string(),
                                .hash = std::string(64, '0')});
    world.store(seeded);
    const storage::Store before = world.stored();
    // The second argument skips the overview, so the program is set up but its workspace is still
    // empty.
    world.start(test_items(), false);
    EXPECT_EQ(world.remove(id), failed(storage::workspace_empty_text));
    EXPECT_EQ(world.set_enabled(id, false), failed(storage::workspace_empty_text));
    EXPECT_EQ(world.repair(id), failed(storage::workspace_empty_text));
    // An unknown id gets the not-found answer even now, so a repair looks the record up before it
    // needs the workspace.
    EXPECT_EQ(world.repair("nobody"), failed(record_not_found_text));
    EXPECT_EQ(world.stored(), before);
    EXPECT_FALSE(present(world.home() / ".claude/skills"));
    // An empty request log and no progress events show that the repair stopped before it began to
    // install.
    EXPECT_TRUE(world.archives().log().empty());
    EXPECT_TRUE(world.progress().empty());
}

// ---- tidying and hooks ----

TEST(RemovalTidying, FoldersTheProgramCreatedGoOnceEmpty) {
    InstallWorld world;
    // The root folder makes the agent count as present. Its skills go to .agents/skills, which
    // does not exist yet and is therefore created by the first install.
    world.add_agent_folder(".codex");
    world.serve_repo_archive(repo_archive());
    world.serve_registry("1.2.3", registry_archive("# Demo", "1.2.3"));
    world.start();
    const shell::Answer repo = world.install(repo_item, "codex");
    const shell::Answer registry = world.install(registry_item, "codex");
    ASSERT_TRUE(repo.ok && registry.ok) << repo.text << registry.text;
    const fs::path agents = world.home() / ".agents";

    EXPECT_EQ(world.remove(repo.value()["id"]), answered_null);
    EXPECT_TRUE(present(agents / "skills/demo")) << "a folder with content stays";

    // A file in the parent, not in skills: the inner folder can go once the last skill is removed,
    // while the outer one has to stay.
    write_file(agents / "notes.md", "mine");
    EXPECT_EQ(world.remove(registry.value()["id"]), answered_null);
    EXPECT_FALSE(present(agents / "skills")) << "created, and now empty";
    EXPECT_EQ(read_file(agents / "notes.md"), "mine") << "its created parent holds a file";
    const std::string created = read_file(world.data() / "created.json");
    // The longer path is ruled out first. The shorter one is part of it, so finding the shorter
    // one below would prove nothing if the skills entry were still there.
    EXPECT_EQ(created.find(agents.string() + "/skills"), std::string::npos) << created;
    EXPECT_NE(created.find(agents.string()), std::string::npos) << created;

    fs::remove(agents / "notes.md");
    ASSERT_TRUE(world.install(repo_item, "codex").ok);
    // Both earlier records were removed, so the first record is the one just installed.
    const std::string id = world.stored().installed.front().id;
    EXPECT_EQ(world.remove(id), answered_null);
    // The outer folder was still listed as created, so it can go now although an earlier removal
    // had to leave it.
    EXPECT_FALSE(present(agents)) << "both created folders go once empty";
}

TEST(LifecycleHooks, ARemovalRescansAndWakesAfterTheLockAndNothingElseDoes) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    world.start();
    auto& states = world.app().shell().states();
    const auto slot = states.get<storage::WorkspaceSlot>();
    const auto state = states.get<app::AppState>();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(state, nullptr);
    const shell::Answer install = world.install(repo_item, "claude");
    ASSERT_TRUE(install.ok) << install.text;
    const std::string id = install.value()["id"];
    auto hooks = std::make_shared<RecordingHooks>(*slot);
    // Put in place after the install, so the counters cover just the calls that follow.
    state->installHooks = hooks;

    ASSERT_TRUE(world.set_enabled(id, false).ok);
    ASSERT_TRUE(world.set_enabled(id, true).ok);
    // Makes the skill repairable, so that a successful repair is among the calls that must not
    // trigger the hooks.
    fs::remove_all(world.home() / ".claude/skills/repo-demo");
    const shell::Answer repaired = world.repair(id);
    ASSERT_TRUE(repaired.ok) << repaired.text;
    EXPECT_EQ(world.remove("nobody"), failed(record_not_found_text));
    EXPECT_EQ(hooks->rescans, 0);
    EXPECT_EQ(hooks->wakes, 0);
    EXPECT_TRUE(hooks->recorded.empty()) << "a repair tells measurement nothing";

    // The repair replaced the record, so the removal needs the new id. The old one is no longer
    // found.
    EXPECT_EQ(world.remove(repaired.value()["id"]), answered_null);
    EXPECT_EQ(hooks->rescans, 1);
    EXPECT_EQ(hooks->wakes, 1);
    EXPECT_TRUE(hooks->lock_was_free) << "never both locks";
}

// ---- two file systems ----

// A folder on the memory file system, when that is another file system than the temporary one.
class MemoryFolder {
public:
    // mkdtemp writes the chosen name over the X characters, so it gets the string's own buffer and
    // not a literal. When it fails, path_ stays empty, which the test takes as a reason to skip.
    MemoryFolder() {
        std::string pattern = "/dev/shm/zuv-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~MemoryFolder() {
        if (!path_.empty()) {
            // The overload with an error code keeps a failed cleanup from throwing out of the
            // destructor, which would end the test program.
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Gives 0 when stat fails. If it fails for both paths they compare equal, and the test is skipped.
dev_t device_of(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

TEST(TwoFileSystems, TurningOffAcrossFileSystemsFailsAndKeepsTheFolder) {
    // Declared before the world, so it is destroyed after it and the data folder outlives the
    // program that uses it.
    const MemoryFolder memory;
    if (memory.path().empty()) {
        GTEST_SKIP() << "no /dev/shm here";
    }
    const fs::path data = memory.path() / "data";
    fs::create_directories(data);
    InstallWorld world(data);
    // On a single file system the move would simply succeed, so there would be no failure to look
    // at.
    if (device_of(data) == device_of(world.home())) {
        GTEST_SKIP() << "/dev/shm is on the temporary folder's file system here";
    }
    world.serve_repo_archive(repo_archive());
    world.start();
    const shell::Answer install = world.install(repo_item, "claude");
    ASSERT_TRUE(install.ok) << install.text;
    const std::string id = install.value()["id"];
    const storage::Store before = world.stored();

    // A rename cannot cross file systems. The expected text comes from the standard error code, so
    // it matches the platform's own wording.
    EXPECT_EQ(world.set_enabled(id, false),
              failed(std::make_error_code(std::errc::cross_device_link).message()));
    EXPECT_TRUE(present(world.home() / ".claude/skills/repo-demo/SKILL.md"));
    EXPECT_FALSE(present(disabled_skill_folder(data, id)));
    EXPECT_FALSE(present(data / "pending-agent-change.json"));
    EXPECT_EQ(world.stored(), before);
    // The same install can still be removed, so a removal does not depend on moving the folder
    // into the data folder.
    EXPECT_EQ(world.remove(id), answered_null) << "a removal stays beside the folder";
}

} // namespace
} // namespace zuv::installer::test
