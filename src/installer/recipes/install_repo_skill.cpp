// A skill from a repository archive at a fixed commit.

#include <vector>

#include "catalog/skill_names.hpp"
#include "http/user_agents.hpp"
#include "installer/archive/archive_check.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/recipes/downloads.hpp"
#include "installer/recipes/install_ways.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "installer/recipes/skill_target.hpp"
#include "installer/staging/stage_skill_files.hpp"
#include "storage/relative_path.hpp"

namespace zuv::installer {
namespace {

// Points into the recipe's JSON instead of copying, so the pointer holds as long as that recipe is
// alive and unchanged. Null stands for an absent member as well as for one of another type.
const std::string* text_member_or_null(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return nullptr;
    }
    return found->get_ptr<const std::string*>();
}

// Keeps empty parts: "a/b" gives two, "a/b/" gives three with an empty last one, and an empty text
// gives one empty part. The views point into the text passed in.
std::vector<std::string_view> split_at_slashes(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t slash = text.find('/');
        // Without a further slash the count is npos, and substr then takes the whole rest as the
        // last part.
        parts.push_back(text.substr(0, slash));
        if (slash == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(slash + 1);
    }
}

} // namespace

// Works through every recipe member and the target folder before the download, so a malformed
// recipe costs no request. The archive's files are checked in memory next, and staging them is the
// last step.
std::expected<void, std::string> install_repo_skill(const InstallWay& way,
                                                    storage::Installed& record,
                                                    std::optional<bool> verified) {
    const std::string* folder_member = text_member_or_null(way.recipe, "folder");
    // The item's name stands in when the recipe names no folder, and it has to pass the same
    // checks as a given one.
    const std::string folder = folder_member != nullptr ? *folder_member : way.item.name;
    if (!catalog::skill_name_valid(folder)) {
        return std::unexpected(std::string(skill_name_layout_text));
    }
    // The folder becomes part of a path under the agent's skill folder, so it must pass as a
    // relative path besides being a valid skill name.
    if (auto safe = storage::validate_relative_path(folder); !safe) {
        return safe;
    }
    const std::string* repo = text_member_or_null(way.recipe, "repo");
    if (repo == nullptr) {
        return std::unexpected(std::string(repo_missing_text));
    }
    const std::vector<std::string_view> parts = split_at_slashes(*repo);
    // The count is tested first: "owner" alone or "a/b/c" is refused before the segments are
    // looked at. The address is later built from this text without encoding.
    if (parts.size() != 2 || !valid_repo_segments(parts)) {
        return std::unexpected(std::string(repo_invalid_text));
    }
    const std::string* revision = text_member_or_null(way.recipe, "revision");
    if (revision == nullptr) {
        return std::unexpected(std::string(revision_missing_text));
    }
    // Requiring a commit id ties the download to fixed content; the same text goes into the
    // archive address and is passed to staging as the source.
    if (!is_commit_id(*revision)) {
        return std::unexpected(std::string(revision_invalid_text));
    }
    // Must be present as text, even if empty; it is first used after the download, when
    // check_repo_archive takes it along with the archive.
    const std::string* directory = text_member_or_null(way.recipe, "directory");
    if (directory == nullptr) {
        return std::unexpected(std::string(directory_missing_text));
    }
    // Settled before the download, so an unusable target folder is reported without fetching up to
    // 100 MiB first.
    auto target = skill_target_folder(way.agent, folder, trusted_bases(way.workspace));
    if (!target) {
        return std::unexpected(target.error());
    }
    if (auto utf8 = check_record_path(*target); !utf8) {
        return utf8;
    }
    // Carried over from the caller as it is, with no value meaning that nothing was stated; the
    // other install ways don't set it.
    record.verified = verified;

    way.reporter.report_progress(InstallStage::download,
                                 "Sabit sürüm GitHub üzerinden indiriliyor");
    auto client = build_download_client(way.services.peers, http::archive_download_user_agent);
    if (!client) {
        return std::unexpected(client.error());
    }
    auto archive = download_repo_archive(
        *client, repo_archive_url(way.services.peers.githubArchive, *repo, *revision),
        way.reporter);
    if (!archive) {
        return std::unexpected(archive.error());
    }
    // The total is absent when the server declared no length, while the byte count is the size
    // actually received.
    way.reporter.report_progress(InstallStage::extract, "Skill ve yardımcı dosyalar doğrulanıyor",
                                 archive->bytes.size(), archive->announced);
    auto files = check_repo_archive(archive->bytes, *directory);
    if (!files) {
        return std::unexpected(files.error());
    }
    way.reporter.report_progress(InstallStage::write, "Skill ajan klasörüne kuruluyor");
    return stage_skill_files(way.workspace, way.services.created, way.agent, record, *target,
                             *files, *revision, way.replaces);
}

} // namespace zuv::installer
