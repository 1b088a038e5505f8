/*
 * Derives an item's repository, folder and pin, then hands them with a client to the one reader
 * the request names. The external and overview sections branch off early, since they need less
 * than the others; the rest are found in a table of readers that share one signature. A failed
 * step returns its text at once, so a refused request never reaches a section reader.
 */
#include "source/source_read.hpp"

#include "base/try.hpp"
#include "catalog/recipes/git_names.hpp"
#include "catalog/recipes/repo_name.hpp"
#include "source/external_source.hpp"
#include "source/reply_members.hpp"
#include "source/repository_sections.hpp"
#include "source/source_path.hpp"
#include "url/url.hpp"

namespace zuv::source {
namespace {

constexpr char no_repository_text[] = "Geçerli bir GitHub deposu bulunamadı.";
constexpr char invalid_source_text[] = "Geçersiz kaynak adresi.";
constexpr char unsupported_source_text[] =
    "Bu kaynağın GitHub içeriği desteklenmiyor. Yayıncı sayfasını açabilirsin.";
constexpr char revision_required_text[] = "Geçerli kaynak sürümü gerekli.";
constexpr char pin_mismatch_text[] = "Kaynak sürümü kurulum tarifiyle eşleşmiyor.";
constexpr char invalid_page_text[] = "Geçersiz geçmiş sayfası.";
constexpr char unknown_section_text[] = "Bilinmeyen kaynak bölümü.";

// Inclusive: page 500 is read, page 501 is refused.
constexpr std::uint32_t last_history_page = 500;

// The recipe's member when it is a text; a missing or non-object recipe has none.
const std::string* recipe_text(const catalog::Item& item, std::string_view key) {
    return item.install ? string_member(*item.install, key) : nullptr;
}

// "/skills/pdf//" becomes "skills/pdf", and "/" becomes the empty text, which stands for the
// repository root. Slashes inside stay, so "a//b" is left for check_source_path to refuse.
// path_in_folder adds its own "/" after the folder, so one left at the end would stop files below
// it from matching.
std::string trimmed_folder(std::string_view directory) {
    while (directory.starts_with('/')) {
        directory.remove_prefix(1);
    }
    while (directory.ends_with('/')) {
        directory.remove_suffix(1);
    }
    return std::string(directory);
}

// An https page on GitHub's web host without user name or password; its port and path are
// not looked at.
std::expected<void, std::string> check_github_source(std::string_view source,
                                                     const SourcePeers& peers) {
    const auto url = url::parse_url(source);
    if (!url) {
        return std::unexpected(invalid_source_text);
    }
    // An empty githubWebHost means the setting gave no host; every source is then refused instead
    // of being compared with an empty text. The password is tested for presence, so even an empty
    // one refuses the source.
    if (url->scheme != "https" || peers.githubWebHost.empty() || url->host != peers.githubWebHost ||
        !url->username.empty() || url->password) {
        return std::unexpected(unsupported_source_text);
    }
    return {};
}

// The revision argument of every section but the overview: a full commit id, and the pin
// itself, letter case included, when the item has one.
std::expected<void, std::string> check_revision(const SourceRepo& repo, std::string_view revision) {
    // The form is judged before the pin, so a short or missing revision gets its own text on a
    // pinned item too.
    if (!catalog::full_revision_valid(revision)) {
        return std::unexpected(revision_required_text);
    }
    // Without a pin, any full commit id passes and the request decides which commit is read.
    if (repo.pinned && *repo.pinned != revision) {
        return std::unexpected(pin_mismatch_text);
    }
    return {};
}

// The sections read at a checked revision; the paged ones check the page first.
struct RevisionSection {
    std::string_view name;
    bool paged;
    // A plain function pointer is enough because the lambdas below capture nothing; that also lets
    // the whole table be constexpr.
    std::expected<Envelope, std::string> (*read)(const SourceRepo&, const SourceClient&,
                                                 const SourceReadRequest&);
};

constexpr RevisionSection revision_sections[] = {
    {"files", false,
     [](const SourceRepo& repo, const SourceClient& client, const SourceReadRequest& request) {
         return read_files(repo, client, request.path, request.revision);
     }},
    {"file", false,
     [](const SourceRepo& repo, const SourceClient& client, const SourceReadRequest& request) {
         return read_file(repo, client, request.path, request.revision);
     }},
    {"repo-readme", false,
     [](const SourceRepo& repo, const SourceClient& client, const SourceReadRequest& request) {
         return read_repo_readme(repo, client, request.path, request.revision);
     }},
    {"commits", true,
     [](const SourceRepo& repo, const SourceClient& client, const SourceReadRequest& request) {
         // The paged readers get neither the request's path nor its revision, though the revision
         // has been checked by then.
         return read_commits(repo, client, request.page);
     }},
    {"releases", true,
     [](const SourceRepo& repo, const SourceClient& client, const SourceReadRequest& request) {
         return read_releases(repo, client, request.page);
     }},
};

// The request's default page is 0, which fails here, so a paged section needs a page set by the
// caller.
bool history_page_valid(std::uint32_t page) {
    return page >= 1 && page <= last_history_page;
}

} // namespace

std::expected<SourceRepo, std::string> read_source_repo(const catalog::Item& item,
                                                        const SourcePeers& peers) {
    if (!catalog::repo_parts_valid(item.repo)) {
        return std::unexpected(no_repository_text);
    }
    ZUV_TRY(check_github_source(item.source, peers));
    const std::string* directory = recipe_text(item, "directory");
    // A recipe without a directory text gives the empty folder, the repository root. Trimming
    // comes before the path check, which would refuse the empty segments that slashes at the ends
    // make.
    std::string folder = trimmed_folder(directory != nullptr ? *directory : "");
    ZUV_TRY(check_source_path(folder));
    const std::string* revision = recipe_text(item, "revision");
    std::optional<std::string> pinned;
    // A recipe revision of another form, such as a branch name, is no error: the item just stays
    // unpinned, and check_revision then has nothing to compare with.
    if (revision != nullptr && catalog::full_revision_valid(*revision)) {
        pinned = *revision;
    }
    return SourceRepo{.repo = item.repo, .folder = std::move(folder), .pinned = std::move(pinned)};
}

std::expected<Envelope, std::string> source_read_body(const catalog::Item& item,
                                                      const SourceReadRequest& request,
                                                      const SourceReadContext& context) {
    // Must stay ahead of read_source_repo, which would refuse an item whose source is not on
    // GitHub's web host.
    if (request.section == "external") {
        return read_external(item.source, context.dataDir, request.refresh, context.peers,
                             context.options);
    }
    const SourceRepo repo = ZUV_TRY(read_source_repo(item, context.peers));
    // The section readers take no refresh argument; the flag is handed over here, when the client
    // is built.
    const SourceClient client = ZUV_TRY(
        build_source_client(context.dataDir, request.refresh, context.peers, context.options));
    // Answered before check_revision because the overview takes no revision; whatever the request
    // holds there is ignored.
    if (request.section == "overview") {
        return read_overview(repo, client);
    }
    // Runs before the name lookup, so an unknown section with a malformed revision reports the
    // revision, not the section.
    ZUV_TRY(check_revision(repo, request.revision));

    // Names compared byte for byte: another letter case or a space is no section.
    for (const RevisionSection& section : revision_sections) {
        if (section.name != request.section) {
            continue;
        }
        // Judged only once the name has matched: "files" with page 0 is read, "commits" with page
        // 0 is refused.
        if (section.paged && !history_page_valid(request.page)) {
            return std::unexpected(invalid_page_text);
        }
        return section.read(repo, client, request);
    }
    return std::unexpected(unknown_section_text);
}

} // namespace zuv::source
