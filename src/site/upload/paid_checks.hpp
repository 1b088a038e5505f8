#pragma once
// The checks of a paid submission, field by field in a fixed order, and the product body built
// from the normalised values. The first failing rule answers its SiteError; nothing is sent.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "site/client/site_error.hpp"
#include "site/upload/paid_submission.hpp"

namespace zuv::site::upload {

// The most bytes of compact JSON a product body may take.
inline constexpr std::size_t max_product_body_bytes = 5'000'000;

// {"notes": the trimmed notes, "scores": the scores} when every score names one of `agents`
// and lies in 0 to 100 and there are at most 3 notes of 3 to 90 UTF-16 units; {"notes": [],
// "scores": {}} without claims. Failures carry the field "claims".
[[nodiscard]] std::expected<nlohmann::json, SiteError>
check_claims(const std::optional<UploadClaims>& claims, const std::vector<std::string>& agents);

// The body of the product request, its keys in byte order: agents, category, claims, files,
// images, price, summary, title, video; tooLarge when it passes 5,000,000 bytes.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
check_paid_submission(PaidSubmission submission);

} // namespace zuv::site::upload
