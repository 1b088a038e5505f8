#pragma once
// The six sections of an item whose source is a GitHub repository. Each runs after the checks
// of the source read command (repository form, revision and pin, page bounds), sends its
// requests through github_fetch with the call's client, and answers an Envelope whose `data`
// has the section's shape:
//   overview     {defaultBranch, description, license, pinned, repo, revision, root, url}
//   files        [{name, path, size, type, url}] of the folder's entries inside the skill folder
//   file         the preview of one file of the skill folder (file_preview.hpp)
//   repo-readme  the preview of the repository's README
//   commits      GitHub's commit list, 20 a page (those touching the skill folder)
//   releases     GitHub's release list, 20 a page

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "source/envelope.hpp"
#include "source/source_client.hpp"
#include "source/source_repo.hpp"

namespace zuv::source {

// The revision the other sections read: the pin, else the newest commit of the default branch.
[[nodiscard]] std::expected<Envelope, std::string> read_overview(const SourceRepo& repo,
                                                                 const SourceClient& client);

[[nodiscard]] std::expected<Envelope, std::string> read_files(const SourceRepo& repo,
                                                              const SourceClient& client,
                                                              std::string_view path,
                                                              std::string_view revision);

[[nodiscard]] std::expected<Envelope, std::string> read_file(const SourceRepo& repo,
                                                             const SourceClient& client,
                                                             std::string_view path,
                                                             std::string_view revision);

// `path` is checked by the path rule and otherwise unused.
[[nodiscard]] std::expected<Envelope, std::string> read_repo_readme(const SourceRepo& repo,
                                                                    const SourceClient& client,
                                                                    std::string_view path,
                                                                    std::string_view revision);

// `page` is 1 to 500 (checked by the caller).
[[nodiscard]] std::expected<Envelope, std::string>
read_commits(const SourceRepo& repo, const SourceClient& client, std::uint32_t page);

[[nodiscard]] std::expected<Envelope, std::string>
read_releases(const SourceRepo& repo, const SourceClient& client, std::uint32_t page);

} // namespace zuv::source
