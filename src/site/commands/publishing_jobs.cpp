/*
 * Runs the publishing requests: free and paid submissions, the seller's own list, the developer
 * account and the earnings. The submitting jobs check their input and build the body before
 * anything is sent, then read the reply into a small record or pass its JSON on. my_products_job
 * joins two requests into one answer and is the one job that turns a particular site error into a
 * partial success.
 */
#include "site/commands/publishing_jobs.hpp"

#include <array>
#include <utility>

#include "base/try.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/commands/publishing_checks.hpp"
#include "site/upload/paid_checks.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::string_view submissions_path = "api/submissions";
constexpr std::string_view own_products_path = "api/products?sahip=ben";
constexpr std::string_view products_path = "api/products";
constexpr std::string_view developer_path = "api/gelistirici";
constexpr std::string_view earnings_path = "api/kazanc";

// The site refuses a repository it cannot read and one already listed: both are the repo's.
constexpr std::array<CodeField, 2> submission_fields = {{{"gecersiz", "repo"}, {"var", "repo"}}};

} // namespace

std::expected<SubmittedRepo, SiteError>
submit_free_job(SiteClient& client, std::string_view repo_prefix, const std::string& repo,
                const std::optional<std::string>& note,
                const std::optional<std::vector<std::string>>& agents) {
    // The repository is checked before the note, so when both are bad the error names "repo".
    auto normalized = normalize_github_repo(repo, repo_prefix);
    if (!normalized) {
        return std::unexpected(make_validation_error("gecersiz", "repo"));
    }
    std::string kept_note = ZUV_TRY(check_submission_note(note));
    // Agents that were not given are sent as an empty array, so the key is present either way.
    const nlohmann::json body = {
        {"agents", agents.value_or(std::vector<std::string>())},
        {"note", std::move(kept_note)},
        {"repo", std::move(*normalized)},
    };
    return post_site_record<SubmittedRepo>(client, submissions_path, body, submission_fields);
}

std::expected<MyProducts, SiteError> my_products_job(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    MyProducts answer;
    // A failure here fails the whole command, unlike the products request below, whose error is
    // looked at first.
    auto submissions = ZUV_TRY(get_site_record<RawItems<Submission>>(client, submissions_path));
    answer.submissions = std::move(submissions.items);
    for (Submission& row : answer.submissions) {
        // Replaces the site's status in place, so the answer carries the translated one.
        row.status = translate_product_status(row.status);
    }
    // Kept as an expected, without ZUV_TRY, because one kind of error is not passed on.
    auto products = get_site_record<RawItems<RawProduct>>(client, own_products_path);
    if (!products) {
        if (products.error().kind != SiteErrorKind::emailUnverified) {
            return std::unexpected(std::move(products.error()));
        }
        // An unverified e-mail address still gets an answer: the submissions already read, no
        // products, and this flag to tell that apart from a seller who has none.
        answer.productsNeedVerification = true;
        return answer;
    }
    answer.products.reserve(products->items.size());
    for (RawProduct& product : products->items) {
        // The row is moved from, and the client's base address goes along for the conversion.
        answer.products.push_back(convert_raw_product(std::move(product), client.base_url()));
    }
    return answer;
}

std::expected<Created, SiteError> submit_paid_job(SiteClient& client,
                                                  upload::PaidSubmission submission) {
    // The check consumes the submission and answers the finished body, so the fields are not read
    // again here.
    const nlohmann::json body = ZUV_TRY(upload::check_paid_submission(std::move(submission)));
    const SiteResponse reply = ZUV_TRY(send_site_request(client, RequestMethod::Post, products_path,
                                                         body, upload::max_product_body_bytes, {}));
    // The id must be a text: a missing one is as unreadable as one of another type.
    const nlohmann::json value = ZUV_TRY(read_json_reply(reply));
    // The order matters: on a const value, operator[] with a missing key is undefined, so
    // contains() has to come before it. {"id": 7} is refused just as {} is.
    if (!value.is_object() || !value.contains("id") || !value["id"].is_string()) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return Created{value["id"].get<std::string>()};
}

std::expected<nlohmann::json, SiteError> developer_job(SiteClient& client) {
    return get_site_json(client, developer_path);
}

std::expected<nlohmann::json, SiteError> earnings_job(SiteClient& client) {
    return get_site_json(client, earnings_path);
}

std::expected<nlohmann::json, SiteError>
developer_apply_job(SiteClient& client, const std::string& pitch,
                    const std::vector<std::string>& links) {
    SellerApplication application = ZUV_TRY(check_seller_application(pitch, links));
    // Both members are moved out, so `application` must not be used after this.
    const nlohmann::json body = {{"links", std::move(application.links)},
                                 {"pitch", std::move(application.pitch)}};
    return post_site_json(client, developer_path, body, {});
}

} // namespace zuv::site::commands
