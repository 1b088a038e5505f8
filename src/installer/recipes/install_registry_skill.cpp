// A skill from the skills registry: the version looked up, the archive downloaded and tied to
// that version, its digest pinned on first use.

#include "catalog/registry_recipe.hpp"
#include "http/user_agents.hpp"
#include "installer/archive/archive_check.hpp"
#include "installer/fingerprint/content_digest.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/recipes/archive_meta.hpp"
#include "installer/recipes/downloads.hpp"
#include "installer/recipes/install_ways.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "installer/recipes/skill_target.hpp"
#include "installer/staging/stage_skill_files.hpp"

namespace zuv::installer {
namespace {

// An absent member and one of another type look the same to the caller, which reports both as
// missing.
std::optional<std::string> text_member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace

// The recipe and the target folder are checked before the first request. The version is then
// looked up, the archive fetched and compared with that version and with any pin, and the files
// are handed on for staging at the end, so a refusal before that leaves the agent's folder
// untouched.
std::expected<void, std::string> install_registry_skill(const InstallWay& way,
                                                        storage::Installed& record) {
    const std::optional<std::string> owner = text_member(way.recipe, "owner");
    if (!owner) {
        return std::unexpected(std::string(owner_missing_text));
    }
    const std::optional<std::string> slug = text_member(way.recipe, "slug");
    if (!slug) {
        return std::unexpected(std::string(slug_missing_text));
    }
    const std::string registry = catalog::url_host(way.services.peers.skillsRegistry);
    const auto derived = catalog::clawhub_recipe_from_url(way.item, registry);
    // The whole recipe must equal the one derived from the item's own address. A single differing
    // member, such as another owner, is enough to refuse it before anything is requested.
    if (!derived || *derived != way.recipe) {
        return std::unexpected(std::string(clawhub_unverified_text));
    }
    auto target = skill_target_folder(way.agent, *slug, trusted_bases(way.workspace));
    if (!target) {
        return std::unexpected(target.error());
    }
    if (auto utf8 = check_record_path(*target); !utf8) {
        return utf8;
    }
    auto client = build_download_client(way.services.peers, http::registry_download_user_agent);
    if (!client) {
        return std::unexpected(client.error());
    }

    way.reporter.report_progress(InstallStage::download,
                                 "Sürüm bilgisi " + registry + " üzerinden okunuyor");
    // The lookup comes first because the download address carries no version; what it returns is
    // what the archive is held against below.
    auto version_url = registry_version_url(way.services.peers.skillsRegistry, *owner, *slug);
    if (!version_url) {
        return std::unexpected(version_url.error());
    }
    auto version = lookup_registry_version(*client, *version_url, registry);
    if (!version) {
        return std::unexpected(version.error());
    }
    auto download_url = registry_download_url(way.services.peers.skillsRegistry, *owner, *slug);
    if (!download_url) {
        return std::unexpected(download_url.error());
    }
    way.reporter.report_progress(InstallStage::download,
                                 "Skill arşivi " + registry + " üzerinden indiriliyor");
    auto archive = download_registry_archive(*client, *download_url, registry);
    if (!archive) {
        return std::unexpected(archive.error());
    }
    way.reporter.report_progress(InstallStage::extract, "Skill dosyaları doğrulanıyor",
                                 archive->bytes.size(), archive->announced);

    // The version in the archive is optional: without a readable one the install goes on. If the
    // lookup said "1.2.0" and the archive says "1.3.0", it stops.
    if (const auto named = archive_meta_version(archive->bytes); named && *named != *version) {
        return std::unexpected(std::string(meta_version_changed_text));
    }
    // The digest covers the archive bytes as downloaded, not the extracted files, so a repacked
    // archive with the same contents has another digest.
    const std::string digest = sha256_hex(archive->bytes);
    const std::string key = clawhub_package_key(*owner, *slug, *version);
    // The key joins owner, slug and version, so a new version of the same skill is compared under
    // a key of its own. This runs before the archive's contents are checked.
    if (auto pinned = check_clawhub_pin(way.workspace.store.pins, key, digest); !pinned) {
        return pinned;
    }
    auto files = check_clawhub_archive(archive->bytes);
    if (!files) {
        return std::unexpected(files.error());
    }
    way.reporter.report_progress(InstallStage::write, "Skill ajan klasörüne kuruluyor");
    record.archiveSha256 = digest;
    // An existing pin is left as it is, since try_emplace does not overwrite. A new one enters the
    // store after the archive check has passed and before the workspace goes to staging.
    way.workspace.store.pins.try_emplace(key, digest);
    // The prefix marks the source as the registry; a repository skill passes its bare revision in
    // the same place.
    return stage_skill_files(way.workspace, way.services.created, way.agent, record, *target,
                             *files, "clawhub:" + *version, way.replaces);
}

} // namespace zuv::installer
