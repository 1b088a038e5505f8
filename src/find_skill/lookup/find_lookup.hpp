#pragma once
// The find lookup: the project's needs sent to the site's find endpoint, the answer mapped to
// an outcome, and the suggestions worth showing kept. Every problem with the site ends as an
// outcome; the lookup itself never fails.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "find_skill/lookup/lookup_records.hpp"
#include "find_skill/needs/need.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
struct Catalog;
class LiveCatalog;
} // namespace zuv::catalog

namespace zuv::find_skill {

// The largest answer body read.
inline constexpr std::size_t lookup_body_limit = 1024 * 1024;

struct LookupSources {
    std::filesystem::path home;
    std::string site; // the site's base URL, without a trailing "/"
    std::shared_ptr<const catalog::Catalog> catalog;
    std::shared_ptr<catalog::LiveCatalog> live;
    std::vector<storage::Installed> installed; // empty when the snapshot could not be read
};

// The whole lookup, blocking: at most five normalized needs ("invalid" with none left and
// nothing sent), one GET, the status mapped, the body read and filtered.
LookupOutcome find_lookup_job(std::span<const Need> needs, const std::optional<std::string>& agent,
                              const std::string& folder, const LookupSources& sources);

} // namespace zuv::find_skill
