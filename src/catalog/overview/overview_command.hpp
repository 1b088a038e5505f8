#pragma once
// `overview`: the interface's first picture of the workspace. It fills the workspace slot
// when it can take its lock (a filled slot is kept) and runs the recovery of an interrupted
// agent change there, then answers from a fresh read of state.json and the shared catalogue.

#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "catalog/catalog.hpp"
#include "catalog/overview/catalog_summary.hpp"
#include "catalog/overview/overview.hpp"
#include "catalog/overview/pending_change_check.hpp"
#include "storage/workspace.hpp"

namespace zuv::catalog {

// The catalogue's part of the answer (counts, featured items, facets), computed on first use
// for a catalogue and then reused for it.
class OverviewCatalogPart {
public:
    std::shared_ptr<const CatalogSummary> for_catalog(std::shared_ptr<const Catalog> catalog);

private:
    std::mutex mutex_;
    std::shared_ptr<const Catalog> catalog_;
    std::shared_ptr<const CatalogSummary> part_;
};

// What the command takes from the application state: copies of the folders and the handles.
struct OverviewSources {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    std::shared_ptr<const Catalog> catalog;
    storage::WorkspaceSlot& workspace;
};

// The answer, or the text of a store that cannot be read ("Kurulum kaydı okunamadı: ...") or
// of a path that cannot be written as text. Takes the workspace slot only by trying.
[[nodiscard]] std::expected<Overview, std::string> overview(const OverviewSources& sources,
                                                            OverviewCatalogPart& catalog_part,
                                                            const PendingChangeRecovery& recovery);

} // namespace zuv::catalog
