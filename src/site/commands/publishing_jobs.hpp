#pragma once
// The publishing jobs: a free submission of a GitHub repository, a paid submission with its
// files, the seller's own submissions and products, and the seller account. Every argument is
// checked before anything is sent.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "site/client/created_record.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/commands/publishing_records.hpp"
#include "site/upload/paid_submission.hpp"

namespace zuv::site::commands {

// POST "api/submissions" {agents, note, repo}; `repo_prefix` is "https://", GitHub's web host
// and "/".
[[nodiscard]] std::expected<SubmittedRepo, SiteError>
submit_free_job(SiteClient& client, std::string_view repo_prefix, const std::string& repo,
                const std::optional<std::string>& note,
                const std::optional<std::vector<std::string>>& agents);

// Signed in; GET "api/submissions", then (only once that decoded) "api/products?sahip=ben",
// whose refusal for an unverified e-mail address answers no products and the flag.
[[nodiscard]] std::expected<MyProducts, SiteError> my_products_job(SiteClient& client);

// The checked body POSTed to "api/products"; the reply's id.
[[nodiscard]] std::expected<Created, SiteError> submit_paid_job(SiteClient& client,
                                                                upload::PaidSubmission submission);

// GET "api/gelistirici" and "api/kazanc", POST "api/gelistirici" {links, pitch}: the replies
// as they are.
[[nodiscard]] std::expected<nlohmann::json, SiteError> developer_job(SiteClient& client);
[[nodiscard]] std::expected<nlohmann::json, SiteError> earnings_job(SiteClient& client);
[[nodiscard]] std::expected<nlohmann::json, SiteError>
developer_apply_job(SiteClient& client, const std::string& pitch,
                    const std::vector<std::string>& links);

} // namespace zuv::site::commands
