#pragma once
// The catalogue's record and state types by name only, for headers that pass them by reference,
// pointer or shared pointer, or name them in declarations, and so need not include the headers
// that define them (item.hpp brings the generic JSON value with it).

namespace zuv::catalog {

template <class T>
class Boxed;

// Records (catalog/item.hpp, catalog/catalog.hpp, catalog/pick_info.hpp, catalog/usage_stats.hpp,
// catalog/builtin_picks.hpp, catalog/live/live_record.hpp, catalog/query/query_records.hpp,
// catalog/query/listing.hpp).
struct Item;
struct Catalog;
struct Bundle;
struct UsageStats;
struct Text;
struct Plain;
struct About;
struct SetupStep;
struct PickInfo;
struct LiveRecord;
struct Query;
struct CatalogPage;
struct ListingRow;
struct Listing;

// States (catalog/live/live_catalog.hpp, catalog/query/folded_catalog.hpp).
class LiveCatalog;
class FoldedCatalog;
class FoldedCatalogCache;

} // namespace zuv::catalog
