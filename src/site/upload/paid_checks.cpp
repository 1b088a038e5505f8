/*
 * Turns a paid submission into the JSON body of a product request. check_paid_submission takes the
 * submission by value, runs one check after another and returns at the first error, so of several
 * mistakes the earliest in its order is reported. Text, agents, files, images, video and claims go
 * into the body as their checks hand them back, while the price is copied as it came. Agents have
 * to be settled before claims, because a score is accepted just for an agent in the cleaned list.
 */
#include "site/upload/paid_checks.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/try.hpp"
#include "json/record.hpp"
#include "site/client/text_checks.hpp"
#include "site/upload/upload_files.hpp"
#include "site/upload/upload_image.hpp"
#include "site/upload/video_link.hpp"

namespace zuv::site::upload {
namespace {

constexpr std::int64_t min_price = 10;
constexpr std::int64_t max_price = 100;
constexpr std::int64_t price_step = 10;
constexpr std::size_t max_agent_bytes = 40;
constexpr std::int64_t max_score = 100;
constexpr std::size_t max_claim_notes = 3;
constexpr std::string_view default_category = "diger";

bool is_agent_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Trimmed, lower-cased by the Unicode rules, checked, repeats dropped in first-seen order.
std::expected<std::vector<std::string>, SiteError>
check_agents(const std::vector<std::string>& agents) {
    std::vector<std::string> kept;
    for (const std::string& agent : agents) {
        // Length and bytes are judged on the cleaned id, so " Ab-1 " is accepted as "ab-1", while
        // an entry of white space alone becomes empty and is refused.
        std::string id = lower_case(trim_white_space(agent));
        if (id.empty() || id.size() > max_agent_bytes || !std::ranges::all_of(id, is_agent_byte)) {
            return std::unexpected(make_validation_error("gecersiz", "agents"));
        }
        if (std::ranges::find(kept, id) == kept.end()) {
            kept.push_back(std::move(id));
        }
    }
    // True just for an empty input list, since a bad entry has already returned above.
    if (kept.empty()) {
        return std::unexpected(make_validation_error("required", "agents"));
    }
    return kept;
}

// No video and a blank one both give an empty string, so the body's "video" member is a string in
// either case.
std::expected<std::string, SiteError> check_video(const std::optional<std::string>& video) {
    if (!video) {
        return std::string();
    }
    const std::string_view link = trim_white_space(*video);
    if (!link.empty() && !is_video_link(link)) {
        return std::unexpected(make_validation_error("video", "video"));
    }
    return std::string(link);
}

nlohmann::json file_list(std::vector<UploadFile> files) {
    nlohmann::json list = nlohmann::json::array();
    for (UploadFile& file : files) {
        // Two pairs that each begin with a string make nlohmann build an object here, not an array
        // of arrays.
        list.push_back({{"content", std::move(file.content)}, {"path", std::move(file.path)}});
    }
    return list;
}

} // namespace

std::expected<nlohmann::json, SiteError> check_claims(const std::optional<UploadClaims>& claims,
                                                      const std::vector<std::string>& agents) {
    nlohmann::json notes = nlohmann::json::array();
    nlohmann::json scores = nlohmann::json::object();
    if (claims) {
        for (const auto& [agent, score] : claims->scores) {
            // Keys are compared byte for byte with the cleaned agent ids; 0 and 100 themselves
            // pass.
            if (std::ranges::find(agents, agent) == agents.end() || score < 0 ||
                score > max_score) {
                return std::unexpected(make_validation_error("claims", "claims"));
            }
            scores[agent] = score;
        }
        if (claims->notes.size() > max_claim_notes) {
            return std::unexpected(make_validation_error("claims", "claims"));
        }
        for (const std::string& note : claims->notes) {
            notes.push_back(ZUV_TRY(check_text_length(note, 3, 90, "claims")));
        }
    }
    return nlohmann::json{{"notes", std::move(notes)}, {"scores", std::move(scores)}};
}

std::expected<nlohmann::json, SiteError> check_paid_submission(PaidSubmission submission) {
    std::string title = ZUV_TRY(check_text_length(submission.title, 3, 60, "title"));
    std::string summary = ZUV_TRY(check_text_length(submission.summary, 10, 200, "summary"));
    const std::int64_t price = submission.price;
    // Leaves 10, 20 and so on up to 100: 50 passes, 55 fails on the remainder of 5, and 0 fails on
    // the lower bound.
    if (price < min_price || price > max_price || price % price_step != 0) {
        return std::unexpected(make_validation_error("price", "price"));
    }
    std::vector<std::string> agents = ZUV_TRY(check_agents(submission.agents));
    // Counted before repeated paths are merged, so 41 files are refused even if two share a path.
    // This also bounds the pairwise path comparison in normalize_upload_files.
    if (submission.files.size() > max_upload_files) {
        return std::unexpected(make_validation_error("too-many-files", "files"));
    }
    std::vector<UploadFile> files = normalize_upload_files(std::move(submission.files));
    ZUV_TRY(check_upload_files(files));
    if (submission.images.size() > max_upload_images) {
        return std::unexpected(make_validation_error("too-many-images", "images"));
    }
    nlohmann::json images = nlohmann::json::array();
    for (std::size_t index = 0; index < submission.images.size(); ++index) {
        images.push_back(ZUV_TRY(check_upload_image(index, submission.images[index])));
    }
    std::string video = ZUV_TRY(check_video(submission.video));
    // Has to run before agents is moved into the body below.
    nlohmann::json claims = ZUV_TRY(check_claims(submission.claims, agents));

    // nlohmann's objects keep their members in key order: the body is written sorted.
    nlohmann::json body = {
        {"agents", std::move(agents)},
        {"category",
         submission.category ? std::move(*submission.category) : std::string(default_category)},
        {"claims", std::move(claims)},
        {"files", file_list(std::move(files))},
        {"images", std::move(images)},
        {"price", price},
        {"summary", std::move(summary)},
        {"title", std::move(title)},
        {"video", std::move(video)},
    };
    // Measures the written text, where escapes count too: a line break inside a file's content
    // takes two bytes.
    if (json::dump(body).size() > max_product_body_bytes) {
        return std::unexpected(site_error(SiteErrorKind::tooLarge));
    }
    return body;
}

} // namespace zuv::site::upload
