#pragma once
// The message area's reply pieces: a message's date-time text, the other party, a message,
// one inbox row, and the site's own check of a message text.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/fake_site/areas/people_rows.hpp"
#include "support/fake_site/store/direct_messages.hpp"

namespace zuv::testing::fake_site {

// "2026-12-19T09:42:19.123Z" for the site clock's milliseconds.
std::string message_time_text(std::int64_t at_ms);

// {"id","name","handle","mate","staff"}.
nlohmann::json message_person_json(const PersonRow& person);

// {"id","mine","text","at"} as `account` sees it.
nlohmann::json message_json(const StoredMessage& message, const std::string& account);

// {"id","with","unread","last"}: `last` null when the newest kept message was taken back.
nlohmann::json conversation_row_json(const StoredConversation& conversation,
                                     const std::string& account, const PersonRow& other);

} // namespace zuv::testing::fake_site
