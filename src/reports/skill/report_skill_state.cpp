/*
 * Classifies the report skill's copy in a skills folder by comparing its text with the rendered
 * text, then reduces several folders to one answer. Everything rests on the single-folder check:
 * the agent walk ranks its results, while the ownership test looks for one that is the program's.
 * Nothing is cached, so each call reads the files again.
 */
#include "reports/skill/report_skill_state.hpp"

#include <string>
#include <system_error>

#include "agents/report_skill_folders.hpp"
#include "platform/regular_file.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::reports {
namespace {

// SKILL.md's text when it is a regular UTF-8 file (a link to one is followed), else none.
std::optional<std::string> copy_text(const std::filesystem::path& skill_file) {
    // A file that cannot be opened, read or decoded ends as no text; the caller then decides what
    // that means from the folder itself.
    auto reader = platform::RegularFileReader::open(skill_file, platform::FinalLink::Follow);
    if (!reader) {
        return std::nullopt;
    }
    auto bytes = reader->read_all();
    if (!bytes || !text::is_well_formed_utf8(*bytes)) {
        return std::nullopt;
    }
    return std::move(*bytes);
}

} // namespace

ReportSkillState report_skill_state(const std::filesystem::path& skills_folder,
                                    std::string_view rendered) {
    const std::filesystem::path folder = skills_folder / report_skill_folder_name;
    const std::optional<std::string> text = copy_text(folder / report_skill_file_name);
    if (!text) {
        std::error_code error;
        // Does not follow links, so a dangling link with the skill's name counts as something
        // there and gives foreign, not missing. A look-up that fails without yielding a type
        // counts as missing.
        const auto status = std::filesystem::symlink_status(folder, error);
        const bool nothing_there = status.type() == std::filesystem::file_type::not_found ||
                                   (error && status.type() == std::filesystem::file_type::none);
        return nothing_there ? ReportSkillState::missing : ReportSkillState::foreign;
    }
    // Only the copy on disk is normalised, so the rendered text must already use LF for an
    // unchanged copy to compare equal.
    const std::string lf = lf_line_ends(*text);
    if (lf == rendered) {
        return ReportSkillState::current;
    }
    return lf.find(report_skill_marker) != std::string::npos ? ReportSkillState::outdated
                                                             : ReportSkillState::foreign;
}

AgentReportSkill agent_report_skill_state(const agents::Agent& agent,
                                          const std::filesystem::path& home,
                                          std::string_view rendered) {
    AgentReportSkill recorded;
    // With folders that are outdated, current and missing, the second is reported; a foreign one
    // in fourth place would replace it.
    for (const std::filesystem::path& folder : agents::list_report_skill_folders(agent, home)) {
        const ReportSkillState state = report_skill_state(folder, rendered);
        const std::filesystem::path copy = folder / report_skill_folder_name;
        switch (state) {
        case ReportSkillState::foreign:
            // Drops whatever was recorded so far, so the result names the folder that holds
            // something not ours.
            return AgentReportSkill{.state = state, .path = copy};
        case ReportSkillState::current:
            // Replaces a recorded outdated copy but not an earlier current one.
            if (recorded.state != ReportSkillState::current) {
                recorded = AgentReportSkill{.state = state, .path = copy};
            }
            break;
        case ReportSkillState::outdated:
            // A path is set as soon as a copy is recorded, so this keeps the first outdated copy
            // and cannot displace a current one.
            if (!recorded.path) {
                recorded = AgentReportSkill{.state = state, .path = copy};
            }
            break;
        case ReportSkillState::missing:
            break;
        }
    }
    return recorded;
}

ReportSkillState check_report_skill(const agents::Agent& agent, const std::filesystem::path& home) {
    return agent_report_skill_state(agent, home, render_report_skill(home)).state;
}

// A foreign folder does not stop this search, unlike the agent walk: foreign followed by outdated
// still gives true. An empty list gives false.
bool holds_own_report_skill(std::span<const std::filesystem::path> folders,
                            std::string_view rendered) {
    for (const std::filesystem::path& folder : folders) {
        const ReportSkillState state = report_skill_state(folder, rendered);
        if (state == ReportSkillState::current || state == ReportSkillState::outdated) {
            return true;
        }
    }
    return false;
}

} // namespace zuv::reports
