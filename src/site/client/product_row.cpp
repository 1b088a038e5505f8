/*
 * Turns the site's product record into the interface's row: the cover URL is built first, the
 * shared fields are moved over, then the status and note are adjusted on the row.
 */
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
        // Must come before the move below, which takes `product.id` along. Id `a1` with cover 3
        // gives base_url + `/api/products/a1/media/3`.
        cover_url = std::string(base_url) + "/api/products/" + percent_encode(product.id) +
                    "/media/" + std::to_string(*product.cover);
    }
    ProductRow row{std::move(static_cast<ProductFields&>(product)), std::move(cover_url)};
    row.status = translate_product_status(row.status);
    if (row.note && row.note->empty()) {
        row.note.reset();
    }
    return row;
}

} // namespace zuv::site
