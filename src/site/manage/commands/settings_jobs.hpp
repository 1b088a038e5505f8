#pragma once
// The jobs of a community's settings: its management page, an edit, its deletion and its two
// pictures. Every job checks the id first (validation "gecersiz" on "community") and sends at
// most one request, with the id checked and in lower case; the site decides who may act.

#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/manage/records/manage_arguments.hpp"
#include "site/manage/records/manage_records.hpp"

namespace zuv::site::manage {

// GET the community; only its open ownership offer is kept.
[[nodiscard]] std::expected<ManagePage, SiteError> manage_page_job(SiteClient& client,
                                                                   const std::string& id);

// POST the checked edit (the site's "ayrilmis" on "name"); an edit of nothing sends nothing.
[[nodiscard]] std::expected<void, SiteError>
manage_edit_job(SiteClient& client, const std::string& id, const CommunityEdit& edit);

// DELETE the community.
[[nodiscard]] std::expected<void, SiteError> manage_delete_job(SiteClient& client,
                                                               const std::string& id);

// The kind, then the data URL and its limits, then the session (unauthenticated, nothing
// sent); then the bytes to "m/community/<id>/<kind>" typed by what they are. Answers the
// reply's "url" text.
[[nodiscard]] std::expected<std::string, SiteError>
manage_media_upload_job(SiteClient& client, const std::string& id, const std::string& kind,
                        const std::string& data_url);

// DELETE "api/media?kind=<kind>&community=<id>".
[[nodiscard]] std::expected<void, SiteError>
manage_media_remove_job(SiteClient& client, const std::string& id, const std::string& kind);

} // namespace zuv::site::manage
