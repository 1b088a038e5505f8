/*
 * Collects the GitHub blob links of one repository by scanning the page for the literal start of
 * an href attribute. Each hit is cut at its closing quote, then split into repository, reference
 * and path.
 */
#include "catalog/recipes/page_links.hpp"

#include <cstddef>

#include "catalog/recipes/git_names.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t most_links = 60;
constexpr std::string_view blob = "/blob/";

} // namespace

std::vector<BlobLink> blob_links(std::string_view page, std::string_view web_host,
                                 std::string_view repo) {
    const std::string prefix = "href=\"https://" + std::string(web_host) + "/";
    const std::string lower_repo = ascii_lower(repo);
    std::vector<BlobLink> links;
    std::size_t at = page.find(prefix);
    // Every hit counts towards the limit, also those skipped by `continue`, so the work stays
    // bounded on a page full of links to other repositories.
    for (std::size_t seen = 0; at != std::string_view::npos && seen < most_links;
         ++seen, at = page.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        const std::size_t quote = page.find('"', start);
        if (quote == std::string_view::npos) {
            continue;
        }
        const std::string_view link = page.substr(start, quote - start);
        const std::size_t blob_at = link.find(blob);
        if (blob_at == std::string_view::npos ||
            ascii_lower(link.substr(0, blob_at)) != lower_repo) {
            continue;
        }
        const std::string_view rest = link.substr(blob_at + blob.size());
        // The reference ends at the first slash: "main/tools/a.md" gives "main" and "tools/a.md",
        // while a branch named "fix/x" would give "fix" and leave "x/" at the start of the path.
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            continue;
        }
        links.push_back({std::string(rest.substr(0, slash)), std::string(rest.substr(slash + 1))});
    }
    return links;
}

} // namespace zuv::catalog
