/*
 * Turns stored messages and conversations into the JSON that the message routes answer with. The
 * viewing account is passed in, so the same stored message comes out as "mine" for its sender and
 * not for the other party. An inbox row is built from the person and time pieces, a thread from
 * one object per message.
 */
#include "support/fake_site/areas/message_replies.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace zuv::testing::fake_site {
namespace {} // namespace

std::string message_time_text(std::int64_t at_ms) {
    const std::time_t seconds = static_cast<std::time_t>(at_ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit keeps the leading zeros: 7 ms becomes 1007, then
    // "007".
    const std::string millis = std::to_string(1000 + at_ms % 1000).substr(1);
    return std::string(text.data(), length) + "." + millis + "Z";
}

nlohmann::json message_person_json(const PersonRow& person) {
    return {{"id", person.id},
            {"name", person.name},
            {"handle", nullptr},
            {"mate", nullptr},
            {"staff", false}};
}

nlohmann::json message_json(const StoredMessage& message, const std::string& account) {
    return {{"id", message.id},
            {"mine", message.from == account},
            {"text", message.text},
            {"at", message_time_text(message.at)}};
}

nlohmann::json conversation_row_json(const StoredConversation& conversation,
                                     const std::string& account, const PersonRow& other) {
    const auto kept = conversation.kept_for(account);
    nlohmann::json last = nullptr;
    // A newest message that was taken back leaves `last` null; no older message steps in for it.
    if (!kept.empty() && !kept.back()->taken_back) {
        const StoredMessage& newest = *kept.back();
        last = {{"text", newest.text},
                {"at", message_time_text(newest.at)},
                {"mine", newest.from == account}};
    }
    return {{"id", conversation.id},
            {"with", message_person_json(other)},
            {"unread", conversation.unread_for(account)},
            {"last", last}};
}

} // namespace zuv::testing::fake_site
