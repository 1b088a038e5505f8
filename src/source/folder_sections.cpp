// read_files, read_file and read_repo_readme (repository_sections.hpp): a folder listing, a
// file and the README, each at the revision the overview gave.

#include <optional>
#include <string_view>
#include <utility>

#include "base/try.hpp"
#include "json/reader.hpp"
#include "source/envelope.hpp"
#include "source/file_preview.hpp"
#include "source/github_fetch.hpp"
#include "source/path_entries.hpp"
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
bool keep_folder_entry(const SourceRepo& repo, std::string_view path) {
    return check_source_path(path) && path_in_folder(repo.folder, path);
}

// The members of a listing entry that the folder section shows, under the names it shows them
// by (GitHub's "html_url" as "url"); a missing one is null.
constexpr std::pair<std::string_view, std::string_view> shown_members[] = {
    {"name", "name"}, {"path", "path"}, {"type", "type"}, {"size", "size"}, {"html_url", "url"}};

bool read_shown_members(json::Reader& reader, nlohmann::json& shown) {
    for (const auto& [from, as] : shown_members) {
        shown[std::string(as)] = nullptr;
    }
    return reader.read_members([&](std::string_view key) {
        for (const auto& [from, as] : shown_members) {
            if (key == from) {
                return reader.read_value(shown[std::string(as)]);
            }
        }
        return reader.skip_value();
    });
}

// The kept entries of a listing's text (the cache's written form), or none when the listing is
// no array (a file, not a folder).
std::optional<nlohmann::json> list_folder_entries(const SourceRepo& repo,
                                                  std::string_view listing) {
    json::Reader reader(listing, json::strict(envelope_max_depth));
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::array) {
        return std::nullopt;
    }
    nlohmann::json entries = nlohmann::json::array();
    const bool read = read_entries_by_path(
        reader, [&](std::string_view path) { return keep_folder_entry(repo, path); },
        [&] { return read_shown_members(reader, entries.emplace_back()); });
    if (!read) {
        return std::nullopt;
    }
    return entries;
}

} // namespace

std::expected<Envelope, std::string> read_files(const SourceRepo& repo, const SourceClient& client,
                                                std::string_view path, std::string_view revision) {
    ZUV_TRY(check_skill_path(repo, path));
    const url::Url url = ZUV_TRY(github_contents_url(client.peers, repo.repo, path, revision));
    TextEnvelope listing = ZUV_TRY(github_fetch_text(client, url));
    std::optional<nlohmann::json> entries = list_folder_entries(repo, listing.data.text);
    if (!entries) {
        return std::unexpected(not_a_folder_text);
    }
    return Envelope{.data = std::move(*entries),
                    .fetchedAt = listing.fetchedAt,
                    .stale = listing.stale,
                    .warning = std::move(listing.warning)};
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
