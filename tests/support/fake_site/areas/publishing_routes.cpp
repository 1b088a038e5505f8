// Publishing kept beside the accounts (store/publishing_site.hpp): free submissions, paid
// products with their pictures, the seller account and earnings, and the tests' review steps.

#include <algorithm>
#include <string_view>

#include <sodium.h>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/publishing_replies.hpp"
#include "support/fake_site/route_table.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// What a signed-in account's request works on; none signed out.
struct SignedInPublisher {
    std::string id;
    bool verified = false;
};

std::optional<SignedInPublisher> publisher_of(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state(
        [&](AccountState& accounts) -> std::optional<SignedInPublisher> {
            const Account* account = accounts.session_account(request.session_cookie(), now);
            if (account == nullptr) {
                return std::nullopt;
            }
            return SignedInPublisher{account->id, account->email_verified};
        });
}

bool is_publishing_repo_part(std::string_view part, std::size_t max_bytes) {
    return !part.empty() && part.size() <= max_bytes && std::ranges::all_of(part, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    });
}

bool is_publishing_repo(const std::string& repo) {
    const std::size_t slash = repo.find('/');
    return slash != std::string::npos && is_publishing_repo_part(repo.substr(0, slash), 39) &&
           is_publishing_repo_part(repo.substr(slash + 1), 100);
}

bool is_publishing_text_list(const nlohmann::json& value) {
    return value.is_array() &&
           std::ranges::all_of(value, [](const nlohmann::json& v) { return v.is_string(); });
}

nlohmann::json submission_json(const FreeSubmission& submission) {
    return {{"repo", submission.repo},
            {"note", submission.note},
            {"agents", submission.agents},
            {"status", submission.status},
            {"at", submission.at}};
}

nlohmann::json published_product_json(const SiteProduct& product) {
    return {{"id", product.id},
            {"title", product.title},
            {"summary", product.summary},
            {"agents", product.agents},
            {"price", product.price},
            {"kind", "skill"},
            {"category", product.category},
            {"status", product.status},
            {"featured", false},
            {"note", product.note ? nlohmann::json(*product.note) : nlohmann::json()},
            {"at", product.at},
            {"sales", 0},
            {"cover", product.pictures.empty() ? nlohmann::json() : nlohmann::json(0)},
            {"earned", 0},
            {"saves", 0},
            {"sales30", 0},
            {"views", 0},
            {"attempts", 0},
            {"downloads", 0}};
}

SiteReply own_submissions(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    return site.publishing.with_state([&](PublishingState& state) {
        nlohmann::json items = nlohmann::json::array();
        for (const FreeSubmission& submission : state.submissions) {
            if (submission.account == publisher->id) {
                items.push_back(submission_json(submission));
            }
        }
        return json_reply({{"items", items}});
    });
}

SiteReply submit_repo(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto repo = body ? text_member(*body, "repo") : std::nullopt;
    const auto note = body ? text_member(*body, "note") : std::nullopt;
    if (!repo || !is_publishing_repo(*repo) || !note || !body->contains("agents") ||
        !is_publishing_text_list(body->at("agents"))) {
        return error_reply(400, "gecersiz");
    }
    if (std::ranges::find(known_github_repos, *repo) == std::end(known_github_repos)) {
        return error_reply(404, "repo-yok");
    }
    const std::int64_t now = site.clock.now_ms();
    return site.publishing.with_state([&](PublishingState& state) {
        if (std::ranges::any_of(state.submissions,
                                [&](const FreeSubmission& s) { return s.repo == *repo; })) {
            return error_reply(409, "var");
        }
        state.submissions.push_back({.account = publisher->id,
                                     .repo = *repo,
                                     .note = *note,
                                     .agents = body->at("agents").get<std::vector<std::string>>(),
                                     .at = now});
        return json_reply({{"repo", *repo}}, 201);
    });
}

// The secret scan: a private-key line or a line holding the marker, each with its 1-based line.
nlohmann::json scan_findings(const nlohmann::json& files) {
    nlohmann::json findings = nlohmann::json::array();
    for (const nlohmann::json& file : files) {
        const std::string content = text_member(file, "content").value_or("");
        std::size_t line = 1;
        std::size_t start = 0;
        while (start <= content.size()) {
            const std::size_t end = std::min(content.find('\n', start), content.size());
            const std::string_view text = std::string_view(content).substr(start, end - start);
            const char* label = nullptr;
            if (text.find("-----BEGIN ") != text.npos &&
                text.find("PRIVATE KEY-----") != text.npos) {
                label = "private-key";
            } else if (text.find(secret_scan_marker) != text.npos) {
                label = "token";
            }
            if (label != nullptr) {
                findings.push_back(
                    {{"path", file.value("path", "")}, {"line", line}, {"label", label}});
            }
            start = end + 1;
            ++line;
        }
    }
    return findings;
}

// The pictures of a body's data URLs; none when one is not Base64 after ";base64,".
std::optional<std::vector<ProductPicture>> product_pictures_of(const nlohmann::json& images) {
    std::vector<ProductPicture> pictures;
    for (const nlohmann::json& image : images) {
        const std::string url = image.is_string() ? image.get<std::string>() : std::string();
        const std::size_t marker = url.find(";base64,");
        if (!url.starts_with("data:") || marker == std::string::npos) {
            return std::nullopt;
        }
        const std::string text = url.substr(marker + 8);
        std::string bytes(text.size(), '\0');
        std::size_t length = 0;
        if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                              text.data(), text.size(), nullptr, &length, nullptr,
                              sodium_base64_VARIANT_ORIGINAL) != 0) {
            return std::nullopt;
        }
        bytes.resize(length);
        pictures.push_back({url.substr(5, marker - 5), std::move(bytes)});
    }
    return pictures;
}

SiteReply create_product(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    if (!publisher->verified) {
        return error_reply(403, "email-dogrula");
    }
    const bool approved = site.publishing.with_state([&](PublishingState& state) {
        const auto found = state.sellers.find(publisher->id);
        return found != state.sellers.end() && found->second == "onayli";
    });
    if (!approved) {
        return error_reply(403, "gelistirici");
    }
    const auto body = request.json_object();
    const auto title = body ? text_member(*body, "title") : std::nullopt;
    const auto summary = body ? text_member(*body, "summary") : std::nullopt;
    const auto category = body ? text_member(*body, "category") : std::nullopt;
    if (!title || !summary || !category || !body->contains("price") ||
        !body->at("price").is_number_integer() || !body->contains("agents") ||
        !is_publishing_text_list(body->at("agents")) || !body->contains("files") ||
        !body->at("files").is_array() || !body->contains("images") ||
        !body->at("images").is_array()) {
        return error_reply(400, "gecersiz");
    }
    const nlohmann::json findings = scan_findings(body->at("files"));
    if (!findings.empty()) {
        SiteReply reply = json_reply({{"error", "tarama"}, {"findings", findings}}, 400);
        return reply;
    }
    auto pictures = product_pictures_of(body->at("images"));
    if (!pictures) {
        return error_reply(400, "gorsel");
    }
    const std::int64_t now = site.clock.now_ms();
    return site.publishing.with_state([&](PublishingState& state) {
        SiteProduct& added = state.products.emplace_back(
            SiteProduct{.id = "p-" + std::to_string(state.next_product++),
                        .account = publisher->id,
                        .title = *title,
                        .summary = *summary,
                        .agents = body->at("agents").get<std::vector<std::string>>(),
                        .price = body->at("price").get<std::int64_t>(),
                        .category = *category,
                        .at = now,
                        .pictures = std::move(*pictures)});
        return json_reply({{"id", added.id}}, 201);
    });
}

SiteReply own_published_products(SiteStore& site, const SiteRequest& request) {
    if (request.query_value("sahip") != "ben") {
        return error_reply(400, "gecersiz");
    }
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    if (!publisher->verified) {
        return error_reply(403, "email-dogrula");
    }
    return site.publishing.with_state([&](PublishingState& state) {
        nlohmann::json items = nlohmann::json::array();
        for (const SiteProduct& product : state.products) {
            if (product.account == publisher->id) {
                items.push_back(published_product_json(product));
            }
        }
        return json_reply({{"items", items}});
    });
}

SiteReply product_media(SiteStore& site, const SiteRequest& request) {
    const std::string id = request.param("id");
    const std::string number = request.param("n");
    return site.publishing.with_state([&](PublishingState& state) {
        const auto product = std::ranges::find(state.products, id, &SiteProduct::id);
        const bool digits =
            !number.empty() && number.size() < 3 &&
            std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
        if (product == state.products.end() || !digits ||
            std::stoul(number) >= product->pictures.size()) {
            return error_reply(404, "yok");
        }
        const ProductPicture& picture = product->pictures[std::stoul(number)];
        SiteReply reply;
        reply.body = picture.bytes;
        reply.content_type = picture.type;
        return reply;
    });
}

SiteReply seller_account(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    return site.publishing.with_state([&](PublishingState& state) {
        const auto found = state.sellers.find(publisher->id);
        return json_reply(
            {{"status",
              found == state.sellers.end() ? nlohmann::json() : nlohmann::json(found->second)}});
    });
}

SiteReply apply_as_seller(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto pitch = body ? text_member(*body, "pitch") : std::nullopt;
    if (!pitch || pitch->size() < 30 || !body->contains("links") ||
        !is_publishing_text_list(body->at("links")) || body->at("links").size() > 3) {
        return error_reply(400, "gecersiz");
    }
    return site.publishing.with_state([&](PublishingState& state) {
        std::string& status = state.sellers[publisher->id];
        if (status == "onayli") {
            return error_reply(409, "var");
        }
        status = "basvuru";
        return json_reply({{"status", status}});
    });
}

SiteReply seller_earnings(SiteStore& site, const SiteRequest& request) {
    const auto publisher = publisher_of(site, request);
    if (!publisher) {
        return signed_out_reply();
    }
    return site.publishing.with_state([&](PublishingState& state) {
        nlohmann::json items = nlohmann::json::array();
        for (const SiteProduct& product : state.products) {
            if (product.account == publisher->id) {
                items.push_back({{"id", product.id}, {"title", product.title}, {"earned", 0}});
            }
        }
        return json_reply({{"total", 0}, {"month", 0}, {"items", items}});
    });
}

constexpr Route publishing_routes_table[] = {
    {"GET", "/api/submissions", &own_submissions},
    {"POST", "/api/submissions", &submit_repo},
    {"GET", "/api/products", &own_published_products},
    {"POST", "/api/products", &create_product},
    {"GET", "/api/products/{id}/media/{n}", &product_media},
    {"GET", "/api/gelistirici", &seller_account},
    {"POST", "/api/gelistirici", &apply_as_seller},
    {"GET", "/api/kazanc", &seller_earnings},
};

} // namespace

SiteReply set_seller_status(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    const auto status = body ? text_member(*body, "status") : std::nullopt;
    if (!email || !status) {
        return error_reply(400, "gecersiz");
    }
    const std::optional<std::string> id = account_id_by_email(site, *email);
    if (!id) {
        return error_reply(404, "yok");
    }
    site.publishing.with_state([&](PublishingState& state) { state.sellers[*id] = *status; });
    return ok_reply();
}

SiteReply set_product_status(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto id = body ? text_member(*body, "id") : std::nullopt;
    const auto repo = body ? text_member(*body, "repo") : std::nullopt;
    const auto status = body ? text_member(*body, "status") : std::nullopt;
    const auto note = body ? text_member(*body, "note") : std::nullopt;
    if ((!id && !repo) || !status) {
        return error_reply(400, "gecersiz");
    }
    return site.publishing.with_state([&](PublishingState& state) {
        if (id) {
            const auto product = std::ranges::find(state.products, *id, &SiteProduct::id);
            if (product == state.products.end()) {
                return error_reply(404, "yok");
            }
            product->status = *status;
            product->note = note;
            return ok_reply();
        }
        const auto submission = std::ranges::find(state.submissions, *repo, &FreeSubmission::repo);
        if (submission == state.submissions.end()) {
            return error_reply(404, "yok");
        }
        submission->status = *status;
        submission->note = note.value_or(submission->note);
        return ok_reply();
    });
}

RouteTable publishing_routes() {
    return publishing_routes_table;
}

} // namespace zuv::testing::fake_site
