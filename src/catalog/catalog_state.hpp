#pragma once
// The catalogue's shared state, registered once by setup: the embedded catalogue (completed
// at start-up, read-only) and the live catalogue (which guards itself).

#include <memory>

namespace zuv::catalog {

struct Catalog;
class LiveCatalog;

struct CatalogState {
    std::shared_ptr<const Catalog> catalog;
    std::shared_ptr<LiveCatalog> liveCatalog;
};

} // namespace zuv::catalog
