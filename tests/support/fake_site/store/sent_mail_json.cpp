/*
 * Turns a mail into its JSON object and back, with the same five keys in both directions so that a
 * written mail reads back equal.
 */
#include "support/fake_site/store/sent_mail_json.hpp"

#include <string>

namespace zuv::testing::fake_site {

nlohmann::json mail_json(const SentMail& mail) {
    return {{"to", mail.to},
            {"kind", mail.kind},
            {"locale", mail.locale},
            {"link", mail.link},
            {"at", mail.at}};
}

SentMail mail_from(const nlohmann::json& value) {
    // A missing key gives the default, an empty text or zero; a key that holds another type
    // throws.
    return {.to = value.value("to", std::string()),
            .kind = value.value("kind", std::string()),
            .locale = value.value("locale", std::string()),
            .link = value.value("link", std::string()),
            .at = value.value("at", std::int64_t{0})};
}

} // namespace zuv::testing::fake_site
