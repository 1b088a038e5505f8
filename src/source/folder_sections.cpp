// read_files, read_file and read_repo_readme (repository_sections.hpp): a folder listing, a
// file and the README, each at the revision the overview gave.

#include "base/try.hpp"
#include "source/file_preview.hpp"
#include "source/github_fetch.hpp"
#include "source/reply_members.hpp"
#include "source/repository_sections.hpp"
#include "source/request_url.hpp"
#include "source/source_path.hpp"
#include "source/tree_walk.hpp"

namespace zuv::source {
namespace {

constexpr char outside_folder_text[] = "Dosya skill klasörünün dışında.";
constexpr char not_a_folder_text[] = "Bu yol bir klasör değil.";
constexpr char no_readme_path_text[] = "README yolu bulunamadı.";

// The path's form, and that it lies in the skill folder.
std::expected<void, std::string> check_skill_path(const SourceRepo& repo, std::string_view path) {
    ZUV_TRY(check_source_path(path));
    if (!path_in_folder(repo.folder, path)) {
        return std::unexpected(outside_folder_text);
    }
    return {};
}

// A listing entry is kept when its text "path" passes the path rule inside the skill folder.
bool keep_folder_entry(const SourceRepo& repo, const nlohmann::json& entry) {
    const std::string* path = string_member(entry, "path");
    return path != nullptr && check_source_path(*path) && path_in_folder(repo.folder, *path);
}

nlohmann::json list_folder_entries(const SourceRepo& repo, const nlohmann::json& listing) {
    nlohmann::json entries = nlohmann::json::array();
    for (const nlohmann::json& entry : listing) {
        if (!keep_folder_entry(repo, entry)) {
            continue;
        }
        entries.push_back({
            {"name", member_or_null(entry, "name")},
            {"path", member_or_null(entry, "path")},
            {"type", member_or_null(entry, "type")},
            {"size", member_or_null(entry, "size")},
            {"url", member_or_null(entry, "html_url")},
        });
    }
    return entries;
}

} // namespace

std::expected<Envelope, std::string> read_files(const SourceRepo& repo, const SourceClient& client,
                                                std::string_view path, std::string_view revision) {
    ZUV_TRY(check_skill_path(repo, path));
    const url::Url url = ZUV_TRY(github_contents_url(client.peers, repo.repo, path, revision));
    Envelope listing = ZUV_TRY(github_fetch(client, url));
    if (!listing.data.is_array()) {
        return std::unexpected(not_a_folder_text);
    }
    listing.data = list_folder_entries(repo, listing.data);
    return listing;
}

std::expected<Envelope, std::string> read_file(const SourceRepo& repo, const SourceClient& client,
                                               std::string_view path, std::string_view revision) {
    ZUV_TRY(check_skill_path(repo, path));
    ZUV_TRY(verify_tree_path(client, repo.repo, path, revision));
    const url::Url url = ZUV_TRY(github_contents_url(client.peers, repo.repo, path, revision));
    Envelope contents = ZUV_TRY(github_fetch(client, url));
    contents.data = ZUV_TRY(file_preview(contents.data));
    return contents;
}

std::expected<Envelope, std::string> read_repo_readme(const SourceRepo& repo,
                                                      const SourceClient& client,
                                                      std::string_view path,
                                                      std::string_view revision) {
    ZUV_TRY(check_source_path(path));
    const url::Url url =
        ZUV_TRY(github_repo_url(client.peers, repo.repo, "readme", {{"ref", revision}}));
    Envelope readme = ZUV_TRY(github_fetch(client, url));
    const std::string* readme_path = string_member(readme.data, "path");
    if (readme_path == nullptr) {
        return std::unexpected(no_readme_path_text);
    }
    ZUV_TRY(verify_tree_path(client, repo.repo, *readme_path, revision));
    readme.data = ZUV_TRY(file_preview(readme.data));
    return readme;
}

} // namespace zuv::source
