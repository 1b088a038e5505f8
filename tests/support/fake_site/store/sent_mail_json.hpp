#pragma once
// A sent mail as the control API and the state file write it: {"to","kind","locale","link","at"}.

#include <nlohmann/json.hpp>

#include "support/fake_site/site_records.hpp"

namespace zuv::testing::fake_site {

nlohmann::json mail_json(const SentMail& mail);
// Throws nlohmann::json::exception for a value that is not an object.
SentMail mail_from(const nlohmann::json& value);

} // namespace zuv::testing::fake_site
