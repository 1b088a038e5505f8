/*
 * Checks the encoded text of a body; a failure is kept in the JsonBody as a message for whoever
 * reads text().
 */
#include "site/client/json_body.hpp"

#include "json/writer.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::site {

std::expected<std::string, std::string> JsonBody::encode(std::string text) {
    if (!text::is_well_formed_utf8(text)) {
        return std::unexpected(std::string("a text of the request body is not valid UTF-8"));
    }
    return text;
}

} // namespace zuv::site
