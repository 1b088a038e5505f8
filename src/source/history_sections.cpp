// read_commits and read_releases (repository_sections.hpp): the default branch's history, 20
// entries a page, passed on as GitHub gave it.

#include "base/try.hpp"
#include "source/github_fetch.hpp"
#include "source/repository_sections.hpp"
#include "source/request_url.hpp"

namespace zuv::source {
namespace {

constexpr char unreadable_history_text[] = "Geçmiş yanıtı okunamadı.";
constexpr char history_page_size[] = "20";

// Requires a list, so an object or other valid JSON becomes an error instead of reaching the
// caller as a page. A stale page passes with its mark and warning intact.
std::expected<Envelope, std::string> history_page(const SourceClient& client, const url::Url& url) {
    Envelope page = ZUV_TRY(github_fetch(client, url));
    if (!page.data.is_array()) {
        return std::unexpected(unreadable_history_text);
    }
    return page;
}

} // namespace

std::expected<Envelope, std::string> read_commits(const SourceRepo& repo,
                                                  const SourceClient& client, std::uint32_t page) {
    const std::string page_text = std::to_string(page);
    // An empty folder means the item is the whole repository, so no path filter is sent; otherwise
    // GitHub lists only commits that touch the folder. With no "sha" parameter it starts from the
    // default branch. The result is still an expected here, and ZUV_TRY below gives both branches
    // one error exit.
    const auto url =
        repo.folder.empty()
            ? github_repo_url(client.peers, repo.repo, "commits",
                              {{"per_page", history_page_size}, {"page", page_text}})
            : github_repo_url(
                  client.peers, repo.repo, "commits",
                  {{"per_page", history_page_size}, {"page", page_text}, {"path", repo.folder}});
    return history_page(client, ZUV_TRY(url));
}

// Releases belong to the repository as a whole, so the item's folder plays no part.
std::expected<Envelope, std::string> read_releases(const SourceRepo& repo,
                                                   const SourceClient& client, std::uint32_t page) {
    const std::string page_text = std::to_string(page);
    const url::Url url =
        ZUV_TRY(github_repo_url(client.peers, repo.repo, "releases",
                                {{"per_page", history_page_size}, {"page", page_text}}));
    return history_page(client, url);
}

} // namespace zuv::source
