/*
 * Turns the state of a JournalWorld into plain values that can be compared and printed.
 * agent_picture walks the home and the disabled skills, then reads the store, and rewrites what
 * differs from one world or run to the next, so that equal outcomes give equal pictures. describe
 * prints a picture for a failed comparison. leftovers does its own walk and gathers what the
 * pictures pass over.
 */
#include "installer/journal/agent_picture.hpp"

#include "storage/install_records.hpp"

namespace zuv::installer::test {
namespace {

bool is_programs_own(const fs::path& entry) {
    return entry.filename().string().starts_with(".zuv-");
}

void add_tree(const fs::path& root, const fs::path& folder, AgentPicture& picture) {
    // The iterator below throws on a missing folder, and the disabled folder need not exist yet.
    if (!fs::exists(fs::symlink_status(folder))) {
        return;
    }
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        if (is_programs_own(it->path())) {
            // Without this the walk would go down into a staging folder and list its files as the
            // agent's.
            it.disable_recursion_pending();
            continue;
        }
        const std::string relative = it->path().lexically_relative(root).string();
        // is_directory follows links, so a link to a folder needs the second test to be kept apart
        // from a real folder.
        picture.entries[relative] = it->is_directory() && !it->is_symlink()
                                        ? "<folder>"
                                        : JournalWorld::read_file(it->path());
    }
}

} // namespace

AgentPicture agent_picture(const JournalWorld& world) {
    AgentPicture picture;
    add_tree(world.root(), world.home(), picture);
    add_tree(world.root(), world.data() / "disabled", picture);
    const storage::Store store = world.stored();
    // Paths as below the world's root, so that pictures of two worlds compare.
    const std::string root = world.root().string();
    for (storage::Installed record : store.installed) {
        if (record.path.starts_with(root)) {
            // With the root /tmp/w, "/tmp/w/x" becomes "<root>/x"; a path that does not start with
            // the root stays as it is.
            record.path = "<root>" + record.path.substr(root.size());
        }
        // An install made by the change itself (a repair's) has a new random id and the time
        // of its making.
        if (record.id != record_id) {
            record.id = "<new>";
            record.at = "<new>";
        }
        picture.installed.push_back(std::move(record));
    }
    for (const storage::Activity& entry : store.history) {
        picture.history.push_back(entry.action + " " + entry.agentId + " " + entry.name);
    }
    return picture;
}

std::string describe(const AgentPicture& picture) {
    std::string text = "files:\n";
    for (const auto& [path, content] : picture.entries) {
        text += "  " + path + " = " + content + "\n";
    }
    text += "installed:\n";
    for (const storage::Installed& record : picture.installed) {
        text += "  " + storage::installed_json(record) + "\n";
    }
    text += "history:\n";
    for (const std::string& entry : picture.history) {
        text += "  " + entry + "\n";
    }
    return text;
}

std::vector<std::string> leftovers(const JournalWorld& world) {
    std::vector<std::string> found;
    for (const fs::path& folder : {world.home(), world.data()}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (is_programs_own(entry.path())) {
                found.push_back(entry.path().lexically_relative(world.root()).string());
            }
        }
    }
    if (fs::exists(fs::symlink_status(world.journal()))) {
        found.push_back("the journal");
    }
    return found;
}

} // namespace zuv::installer::test
