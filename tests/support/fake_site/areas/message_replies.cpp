#include "support/fake_site/areas/message_replies.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace zuv::testing::fake_site {
namespace {

constexpr std::array<std::string_view, 3> refused_words = {"yasak", "argo", "kufur"};

bool is_word_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || byte >= 0x80;
}

} // namespace

std::string message_time_text(std::int64_t at_ms) {
    const std::time_t seconds = static_cast<std::time_t>(at_ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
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

bool holds_refused_word(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), is_word_byte);
        const auto end = std::find_if_not(start, text.end(), is_word_byte);
        std::string word(start, end);
        std::ranges::transform(word, word.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        if (std::ranges::find(refused_words, word) != refused_words.end()) {
            return true;
        }
        at = static_cast<std::size_t>(end - text.begin());
    }
    return false;
}

} // namespace zuv::testing::fake_site
