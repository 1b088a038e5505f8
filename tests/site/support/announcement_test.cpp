// The announcement of a new skill version: its checks in their order, the body it sends and
// the answer made of the site's reply.

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/support/updates/announcement.hpp"

namespace zuv::site::support::announcement_test {
namespace {

using nlohmann::json;

// The body the checks answer, written as it is sent, or the error's JSON.
std::string checked(const std::string& skill, const std::optional<std::string>& version,
                    const std::string& note) {
    const auto body = check_announcement(skill, version, note);
    return body ? zuv::json::dump(*body) : json(body.error()).dump();
}

std::string refused(const std::string& code, const std::string& field) {
    return json{{"kind", "validation"}, {"code", code}, {"field", field}}.dump();
}

TEST(Announcement, ChecksTheSkillThenTheVersionThenTheNote) {
    const std::string note = "Faster start";
    const std::string utf16_500 = std::string(498, 'a') + "\xF0\x9F\x98\x80"; // 498 + 2 units
    const struct {
        std::string skill;
        std::optional<std::string> version;
        std::string note;
        std::string answer;
    } cases[] = {
        {" K:My-Skill ", "1.4.0-beta+2", note,
         R"({"skill":"k:my-skill","note":"Faster start","version":"1.4.0-beta+2"})"},
        {"k:abc", std::nullopt, note, R"({"skill":"k:abc","note":"Faster start"})"},
        {"k:abc", "   ", note, R"({"skill":"k:abc","note":"Faster start"})"},
        {"k:abc", " 2.0 ", "  fixed  ", R"({"skill":"k:abc","note":"fixed","version":"2.0"})"},
        {"u:123", "1.0", note, refused("gecersiz", "skill")},
        {"zuv-live:abc", "1.0", note, refused("gecersiz", "skill")},
        {"k:", "1.0", note, refused("gecersiz", "skill")},
        // The skill is checked first, the version before the note.
        {"u:123", "1.4 beta", "ok", refused("gecersiz", "skill")},
        {"k:abc", "1.4 beta", "ok", refused("gecersiz", "version")},
        {"k:abc", std::string(41, '1'), note, refused("gecersiz", "version")},
        {"k:abc", std::string(40, '1'), "ok", refused("too-short", "note")},
        {"k:abc", "1\xC3\xA9", note, refused("gecersiz", "version")},
        {"k:abc", std::nullopt, "  ", refused("required", "note")},
        {"k:abc", std::nullopt, std::string(501, 'a'), refused("too-long", "note")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checked(c.skill, c.version, c.note), c.answer)
            << c.skill << " " << c.version.value_or("(none)") << " " << c.note;
    }
    EXPECT_TRUE(check_announcement("k:abc", std::nullopt, utf16_500).has_value());
    EXPECT_EQ(checked("k:abc", std::nullopt, utf16_500 + "a"), refused("too-long", "note"));
}

TEST(AnnounceResult, IsTheRepliesStatusVersionAndVerifiedOverTheSentVersion) {
    const struct {
        json reply;
        std::optional<std::string> sent;
        std::string answer;
    } cases[] = {
        {{{"status", "inceleme"}, {"version", "2024.05.01"}, {"verified", true}},
         "1.2",
         R"({"status":"review","version":"2024.05.01","verified":true})"},
        {json::object(), "1.2", R"({"status":"review","version":"1.2","verified":false})"},
        {json::object(), std::nullopt, R"({"status":"review","version":"","verified":false})"},
        {{{"status", "red"}},
         std::nullopt,
         R"({"status":"rejected","version":"","verified":false})"},
        {{{"status", "yayinda"}, {"version", 3}},
         "1.2",
         R"({"status":"published","version":"3","verified":false})"},
        {{{"status", 5}, {"verified", "true"}},
         "1.2",
         R"({"status":"unknown","version":"1.2","verified":false})"},
        {{{"status", nullptr}, {"version", nullptr}},
         "1.2",
         R"({"status":"unknown","version":"1.2","verified":false})"},
        {json::array({1}), "1.2", R"({"status":"review","version":"1.2","verified":false})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zuv::json::dump(read_announce_result(c.reply, c.sent)), c.answer)
            << c.reply.dump();
    }
}

} // namespace
} // namespace zuv::site::support::announcement_test
