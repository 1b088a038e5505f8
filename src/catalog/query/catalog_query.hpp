#pragma once
// The `query_catalog` command: one page of the catalogue for the Browse screen, from the site
// whenever the question can be asked there ("live"), else from the embedded catalogue with the
// user's favourites and cached live items: "local" for filters the site cannot answer
// (author, tag, the author order, only-ready, favourites-only), "offline" when the site was
// asked and gave no usable page.

#include <expected>
#include <string>

#include "catalog/catalog_state.hpp"
#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/live_page.hpp"
#include "catalog/query/query_records.hpp"
#include "storage/folders.hpp"
#include "storage/workspace.hpp"

namespace zuv::catalog {

// The local answer over the workspace's catalogue (the favourites catalogue for a
// favourites-only query); `origin` left unset.
CatalogPage query_local_catalog(const storage::Workspace& workspace, const Query& query,
                                const LiveCatalog* live, FoldedCatalogCache& cache);

// The query job: the live page when the question can go to the site and `site` is given,
// else the local answer.
CatalogPage run_catalog_query(const storage::Workspace& workspace, const Query& query,
                              const LiveSite* site, FoldedCatalogCache& cache);

// The command body: a fresh snapshot of state.json (its failure text whatever the query),
// then the query job against the site at `site_url`.
[[nodiscard]] std::expected<CatalogPage, std::string>
query_catalog(const storage::Folders& folders, const CatalogState& state,
              const std::string& site_url, const Query& query, FoldedCatalogCache& cache);

} // namespace zuv::catalog
