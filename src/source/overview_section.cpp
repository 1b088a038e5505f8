// read_overview (repository_sections.hpp): the repository record and, for an unpinned item,
// the newest commit of its default branch.

#include "base/try.hpp"
#include "source/github_fetch.hpp"
#include "source/reply_members.hpp"
#include "source/repository_sections.hpp"
#include "source/request_url.hpp"

namespace zuv::source {
namespace {

constexpr char no_default_branch_text[] = "Varsayılan dal bulunamadı.";
constexpr char no_commit_text[] = "Depoda okunabilir commit bulunamadı.";

// The sha of the first commit of a commit list, or none.
const std::string* first_commit_sha(const nlohmann::json& commits) {
    // front() on an empty array is undefined, so emptiness is tested first. The returned pointer
    // reaches into the list, which must outlive it.
    if (!commits.is_array() || commits.empty()) {
        return nullptr;
    }
    return string_member(commits.front(), "sha");
}

nlohmann::json overview_data(const SourceRepo& repo, const nlohmann::json& record,
                             const std::string& revision) {
    // A repository may have no license member or a null one; both end as null in the result.
    const nlohmann::json* license = find_member(record, "license");
    return nlohmann::json{
        {"repo", repo.repo},
        {"root", repo.folder},
        {"revision", revision},
        {"pinned", repo.pinned.has_value()},
        {"description", member_or_null(record, "description")},
        {"defaultBranch", member_or_null(record, "default_branch")},
        {"license", license == nullptr ? nlohmann::json() : member_or_null(*license, "spdx_id")},
        {"url", member_or_null(record, "html_url")},
    };
}

} // namespace

std::expected<Envelope, std::string> read_overview(const SourceRepo& repo,
                                                   const SourceClient& client) {
    const url::Url record_url = ZUV_TRY(github_repo_url(client.peers, repo.repo, ""));
    Envelope record = ZUV_TRY(github_fetch(client, record_url));
    // A pinned item already names its revision, so one request is enough and a missing default
    // branch is no error.
    if (repo.pinned) {
        record.data = overview_data(repo, record.data, *repo.pinned);
        return record;
    }

    // Points into record.data, so the record must stay unchanged until the address below is built.
    const std::string* branch = string_member(record.data, "default_branch");
    if (branch == nullptr) {
        return std::unexpected(no_default_branch_text);
    }
    // GitHub lists commits newest first, so one entry a page, starting from the branch, is its
    // latest commit.
    const url::Url commits_url = ZUV_TRY(
        github_repo_url(client.peers, repo.repo, "commits", {{"sha", *branch}, {"per_page", "1"}}));
    const Envelope commits = ZUV_TRY(github_fetch(client, commits_url));
    const std::string* revision = first_commit_sha(commits.data);
    if (revision == nullptr) {
        return std::unexpected(no_commit_text);
    }
    // Two replies become one envelope: it is stale if either was, and the commit list's warning
    // wins over the record's. A current record with a stale commit list is thus stale, with the
    // list's warning. The fetch time is the record's alone.
    Envelope combined{
        .data = overview_data(repo, record.data, *revision),
        .fetchedAt = record.fetchedAt,
        .stale = record.stale || commits.stale,
        .warning = commits.warning ? commits.warning : record.warning,
    };
    return combined;
}

} // namespace zuv::source
