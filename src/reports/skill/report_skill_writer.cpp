/*
 * Decides which skills folders should carry a copy of the report skill and brings the disk in line
 * with that. The detected agents are split into those switched off, whose folders are best
 * avoided, and those wanting a copy, each of which becomes a group of folders. A small set of
 * folders serving every group is chosen, then each folder the agents can read is visited once and
 * its copy written, removed or left alone. One Pass object carries the rendered text, the record
 * of created folders and the failures through all of this, so a failure in one folder does not
 * stop the others.
 */
#include "reports/skill/report_skill_writer.hpp"

#include <algorithm>
#include <system_error>

#include "agents/report_skill_folders.hpp"
#include "installer/fingerprint/path_order.hpp"
#include "platform/regular_file.hpp"
#include "reports/skill/report_skill_state.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "storage/atomic_write.hpp"
#include "storage/created/created_files.hpp"
#include "storage/created/missing_ancestors.hpp"
#include "storage/linked_target.hpp"

namespace zuv::reports {
namespace {

using Folders = std::vector<std::filesystem::path>;

// Compares paths as written, element by element, without asking the disk: two spellings of the
// same folder count as two folders.
bool contains(const Folders& folders, const std::filesystem::path& folder) {
    return std::ranges::find(folders, folder) != folders.end();
}

// Ids must match exactly, including case.
bool is_off(std::span<const std::string> off_agents, const std::string& id) {
    return std::ranges::find(off_agents, id) != off_agents.end();
}

// The folders one wanted agent reads. A copy in any one of them serves the agent, and their order
// settles ties when a folder is chosen.
struct Group {
    const agents::Agent* agent;
    Folders folders;
};

// Renders the text once, so that the state checks and the writes of a pass all work from the same
// bytes. It holds only a reference to the created-files record, which has to outlive it.
class Pass {
public:
    Pass(const std::filesystem::path& home, const std::filesystem::path& data_dir,
         storage::CreatedFiles& created)
        : bases_{.home = home, .data_dir = data_dir}, created_(created),
          rendered_(render_report_skill(home)) {}

    const std::string& rendered() const { return rendered_; }

    void write(const std::filesystem::path& folder) {
        // Must be listed before the write, while the folders are still missing. If they can't be
        // recorded nothing is written, as a later removal would not know which folders the program
        // had made.
        const Folders missing = storage::list_missing_ancestors(folder);
        if (auto recorded = created_.record_created_dirs(missing); !recorded) {
            fail(folder, recorded.error());
            return;
        }
        const std::filesystem::path file =
            folder / report_skill_folder_name / report_skill_file_name;
        if (auto written = storage::write_file_atomic(file, rendered_, bases_); !written) {
            fail(folder, written.error());
        }
    }

    void remove(const std::filesystem::path& folder) {
        const std::filesystem::path copy = folder / report_skill_folder_name;
        // Comes before anything is listed or deleted, so that a refused link ends the removal with
        // the folder untouched.
        if (auto checked = storage::refuse_linked_target(copy, bases_); !checked) {
            fail(folder, checked.error());
            return;
        }
        std::error_code error;
        std::vector<std::string> names;
        for (std::filesystem::directory_iterator it(copy, error), end; !error && it != end;
             it.increment(error)) {
            names.push_back(it->path().filename().string());
        }
        // A listing cut short by an error may lack names, so it must not be taken for the full
        // contents in the test below.
        if (error) {
            fail(folder, error.message());
            return;
        }
        const std::filesystem::path file = copy / report_skill_file_name;
        // Stays empty when the file can't be opened or read. The marker is then not found and the
        // folder is kept.
        std::string text;
        if (auto reader = platform::RegularFileReader::open(file)) {
            text = reader->read_all().value_or(std::string());
        }
        // Both conditions are needed: SKILL.md beside a notes.txt gives two names and the folder
        // stays, and a lone SKILL.md without the marker stays too.
        const bool only_own_copy = names.size() == 1 && names.front() == report_skill_file_name &&
                                   text.find(report_skill_marker) != std::string::npos;
        if (!only_own_copy) {
            fail(folder, std::string(report_skill_other_files_text));
            return;
        }
        // The file goes before its folder because this call deletes a directory only when it is
        // empty. It returns false without an error when there was nothing to delete, hence the
        // fixed message.
        if (!std::filesystem::remove(file, error) || error) {
            fail(folder, error ? error.message() : "SKILL.md could not be removed");
            return;
        }
        if (!std::filesystem::remove(copy, error) || error) {
            fail(folder, error ? error.message() : "zuv-report could not be removed");
            return;
        }
        if (auto tidied = created_.remove_created_dirs(folder); !tidied) {
            fail(folder, tidied.error());
        }
    }

    // Moves the list out, so it is meant to be called once, after the last folder.
    ReportSkillFailures take_failures() { return std::move(failures_); }

private:
    void fail(const std::filesystem::path& folder, std::string message) {
        failures_.emplace_back(folder, std::move(message));
    }

    storage::TrustedBases bases_;
    storage::CreatedFiles& created_;
    std::string rendered_;
    ReportSkillFailures failures_;
};

// The folders to carry a copy: the groups fewest folders first, each not yet served taking the
// candidate the most groups read.
Folders choose_folders(std::vector<Group> groups, const Folders& excluded) {
    // A group with a single folder has no choice, so it is settled before groups that may be able
    // to share its pick. With {x} and {y, x}, the first takes x and the second is then already
    // served. The stable sort keeps agent order among groups of equal size.
    std::ranges::stable_sort(
        groups, [](const Group& a, const Group& b) { return a.folders.size() < b.folders.size(); });
    Folders chosen;
    for (const Group& group : groups) {
        if (std::ranges::any_of(group.folders,
                                [&](const auto& f) { return contains(chosen, f); })) {
            continue;
        }
        Folders candidates;
        std::ranges::copy_if(group.folders, std::back_inserter(candidates),
                             [&](const auto& f) { return !contains(excluded, f); });
        // When every folder of the group is also read by an agent that is off, the wanted agent
        // still gets its copy, in one of those folders.
        if (candidates.empty()) {
            candidates = group.folders;
        }
        // Counts over all groups, including those already served.
        const auto readers = [&](const std::filesystem::path& folder) {
            return std::ranges::count_if(
                groups, [&](const Group& g) { return contains(g.folders, folder); });
        };
        const std::filesystem::path* best = &candidates.front();
        auto best_count = readers(*best);
        for (const std::filesystem::path& candidate : candidates) {
            // The strict comparison lets the earlier candidate win a tie.
            if (const auto count = readers(candidate); count > best_count) {
                best = &candidate;
                best_count = count;
            }
        }
        chosen.push_back(*best);
    }
    return chosen;
}

} // namespace

ReportSkillFailures report_skill_writer(std::span<const agents::Agent> agents,
                                        const std::filesystem::path& home,
                                        const std::filesystem::path& data_dir,
                                        storage::CreatedFiles& created, std::optional<bool> collect,
                                        std::span<const std::string> off_agents) {
    if (!collect) {
        return {};
    }
    Pass pass(home, data_dir, created);

    Folders excluded;
    std::vector<Group> groups;
    for (const agents::Agent& agent : agents) {
        // Undetected agents neither ask for a copy nor exclude a folder, but their folders are
        // still visited in the last loop.
        if (!agent.detected) {
            continue;
        }
        Folders folders = agents::list_report_skill_folders(agent, home);
        // With collection off every detected agent lands here, no group is formed, and the last
        // loop removes the program's own copies.
        const bool off = !*collect || is_off(off_agents, agent.id);
        if (off) {
            excluded.insert(excluded.end(), folders.begin(), folders.end());
            continue;
        }
        // One foreign folder drops the agent altogether. A chosen folder is therefore never one
        // found foreign here, as each agent reading it would have been dropped.
        const bool foreign = std::ranges::any_of(folders, [&](const auto& folder) {
            return report_skill_state(folder, pass.rendered()) == ReportSkillState::foreign;
        });
        if (!foreign) {
            groups.push_back(Group{.agent = &agent, .folders = std::move(folders)});
        }
    }
    const Folders chosen = choose_folders(std::move(groups), excluded);

    Folders universe;
    for (const agents::Agent& agent : agents) {
        for (std::filesystem::path& folder : agents::list_report_skill_folders(agent, home)) {
            // Shared folders are entered once, which keeps the result to one failure a folder.
            if (!contains(universe, folder)) {
                universe.push_back(std::move(folder));
            }
        }
    }
    installer::sort_path_entries(universe);

    for (const std::filesystem::path& folder : universe) {
        const ReportSkillState state = report_skill_state(folder, pass.rendered());
        const bool own = state == ReportSkillState::current || state == ReportSkillState::outdated;
        // A current copy is left as it is, so a repeated pass writes nothing new. Missing and
        // foreign folders outside the choice match neither branch.
        if (contains(chosen, folder) &&
            (state == ReportSkillState::missing || state == ReportSkillState::outdated)) {
            pass.write(folder);
        } else if (!contains(chosen, folder) && own) {
            pass.remove(folder);
        }
    }
    return pass.take_failures();
}

} // namespace zuv::reports
