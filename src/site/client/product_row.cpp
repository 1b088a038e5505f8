#include "site/client/product_row.hpp"

#include <utility>

#include "site/client/list_query.hpp"

namespace zuv::site {

std::string translate_product_status(std::string_view status) {
    if (status == "red") {
        return "rejected";
    }
    if (status == "yayinda") {
        return "live";
    }
    if (status == "inceleme") {
        return "review";
    }
    return std::string(status);
}

ProductRow convert_raw_product(RawProduct product, std::string_view base_url) {
    std::optional<std::string> cover_url;
    if (product.cover) {
        cover_url = std::string(base_url) + "/api/products/" + percent_encode(product.id) +
                    "/media/" + std::to_string(*product.cover);
    }
    std::optional<std::string> note = std::move(product.note);
    if (note && note->empty()) {
        note.reset();
    }
    return ProductRow{
        .id = std::move(product.id),
        .title = std::move(product.title),
        .summary = std::move(product.summary),
        .agents = std::move(product.agents),
        .price = product.price,
        .kind = std::move(product.kind),
        .category = std::move(product.category),
        .status = translate_product_status(product.status),
        .featured = product.featured,
        .note = std::move(note),
        .updatedAt = product.updatedAt,
        .sales = product.sales,
        .sales30 = product.sales30,
        .earned = product.earned,
        .saves = product.saves,
        .views = product.views,
        .attempts = product.attempts,
        .downloads = product.downloads,
        .coverUrl = std::move(cover_url),
    };
}

} // namespace zuv::site
