// The community edit argument as the toolkit reads it (object or array, the three states of
// the category), and the body built from it: each row the exact body or the first refusal.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/manage/community_edit_body.hpp"

namespace zuv::site::manage {
namespace {

std::string edit_outcome(const std::string& argument) {
    json::Reader reader(argument, json::strict());
    CommunityEdit edit;
    if (!json::read_into(reader, edit) || !reader.finish()) {
        return "unreadable: " + reader.error().message;
    }
    auto body = build_community_edit_body(edit);
    if (!body) {
        return "refused " + body.error().code.value_or("") + " " + body.error().field.value_or("");
    }
    return body->dump();
}

std::string repeated_text(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(CommunityEditBody, FieldsAreCheckedAndCleaned) {
    const struct {
        std::string argument;
        std::string outcome;
    } rows[] = {
        {"{}", "{}"},
        {R"({"other": 5, "Name": 3})", "{}"},
        {R"({"name": null, "about": null, "rules": null, "agents": null, "visibility": null,
             "slow": null})",
         "{}"},
        {R"({"name": "  ab\t\ncd "})", R"({"name":"ab cd"})"},
        {R"({"name": " a "})", "refused too-short name"},
        {R"({"name": " \u3000 "})", "refused required name"},
        {R"({"name": ")" + std::string(60, 'n') + R"("})",
         R"({"name":")" + std::string(60, 'n') + R"("})"},
        {R"({"name": ")" + std::string(59, 'n') + R"(\ud83d\ude00"})", "refused too-long name"},
        {R"({"about": "   "})", R"({"about":""})"},
        {R"({"about": ""})", R"({"about":""})"},
        {R"({"about": " hi "})", R"({"about":"hi"})"},
        {R"({"about": ")" + std::string(501, 'a') + R"("})", "refused too-long about"},
        {R"({"rules": ")" + std::string(2000, 'r') + R"("})",
         R"({"rules":")" + std::string(2000, 'r') + R"("})"},
        {R"({"rules": ")" + std::string(2001, 'r') + R"("})", "refused too-long rules"},
        // The category's three states.
        {R"({"category": null})", R"({"category":null})"},
        {R"({"category": "  "})", R"({"category":null})"},
        {R"({"category": " yazilim "})", R"({"category":"yazilim"})"},
        {R"({"category": "Yazilim"})", "refused gecersiz category"},
        {R"({"category": ")" + std::string(25, 'k') + R"("})", "refused gecersiz category"},
        {R"({"agents": []})", R"({"agents":[]})"},
        {R"({"agents": ["  codex  ", "claude-2"]})", R"({"agents":["codex","claude-2"]})"},
        {R"({"agents": ["Codex"]})", "refused gecersiz agents"},
        {R"({"agents": ["co.dex"]})", "refused gecersiz agents"},
        {R"({"agents": ["co_dex"]})", "refused gecersiz agents"},
        {R"({"agents": ["  "]})", "refused gecersiz agents"},
        {R"({"agents": [")" + std::string(41, 'a') + R"("]})", "refused gecersiz agents"},
        {R"({"agents": ["codex", " codex "]})", "refused gecersiz agents"},
        {R"({"agents": ["a1", "a2", "a3", "a4", "a5", "a6", "a7"]})", "refused too-many agents"},
        {R"({"agents": ["a1", "a2", "A3", "a4", "a5", "a6", "a7"]})", "refused gecersiz agents"},
        {R"({"visibility": "gizli"})", R"({"visibility":"gizli"})"},
        {R"({"visibility": " acik"})", "refused gecersiz visibility"},
        {R"({"visibility": "Acik"})", "refused gecersiz visibility"},
        {R"({"slow": 300})", R"({"slow":300})"},
        {R"({"slow": 0})", R"({"slow":0})"},
        {R"({"slow": 5})", "refused gecersiz slow"},
        {R"({"slow": 15})", "refused gecersiz slow"},
        {R"({"slow": -10})", "refused gecersiz slow"},
        {R"({"slow": 120})", "refused gecersiz slow"},
        // The first failure in the order of the fields answers.
        {R"({"slow": 5, "name": "a"})", "refused too-short name"},
        {R"({"visibility": "x", "agents": ["A"], "category": "B"})", "refused gecersiz category"},
        {R"({"name": "Lab  one", "about": "x", "rules": "", "category": "kod",
             "agents": ["codex"], "visibility": "onayli", "slow": 30})",
         R"({"about":"x","agents":["codex"],"category":"kod","name":"Lab one","rules":"",)"
         R"("slow":30,"visibility":"onayli"})"},
        // The array form, in the canonical order; missing trailing elements are absent.
        {R"(["Lab one"])", R"({"name":"Lab one"})"},
        {R"([null, null, null, null])", R"({"category":null})"},
        {R"([null, null, null])", "{}"},
        {"[]", "{}"},
        {R"([null, "a", "b", "kod", ["x"], "acik", 10])",
         R"({"about":"a","agents":["x"],"category":"kod","rules":"b","slow":10,"visibility":"acik"})"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(edit_outcome(row.argument), row.outcome) << row.argument;
    }
    // Characters outside the basic plane count two units each.
    EXPECT_EQ(edit_outcome(R"({"name": ")" + repeated_text("\\ud83d\\ude00", 30) + R"("})"),
              R"({"name":")" + repeated_text("\xF0\x9F\x98\x80", 30) + R"("})");
}

TEST(CommunityEditBody, EditsThatDoNotReadSendNothing) {
    const struct {
        std::string argument;
        std::string message_part;
    } rows[] = {
        {R"({"name": 5})", "invalid type: integer `5`"},
        {R"({"category": 5})", "invalid type: integer `5`, expected a string"},
        {R"({"category": []})", "invalid type"},
        {R"({"agents": ["a", 1]})", "invalid type: integer `1`"},
        {R"({"agents": "a"})", "invalid type"},
        {R"({"slow": 1.5})", "invalid type: floating point"},
        {R"({"slow": "10"})", "invalid type: string"},
        {R"({"slow": 9223372036854775808})", "invalid value"},
        {R"({"name": "abc", "name": "abd"})", "duplicate field `name`"},
        {R"({"category": null, "category": null})", "duplicate field `category`"},
        {R"([null, null, null, null, null, null, null, null])", "invalid length"},
        {R"("name")", "invalid type"},
    };
    for (const auto& row : rows) {
        const std::string got = edit_outcome(row.argument);
        EXPECT_TRUE(got.starts_with("unreadable: ")) << row.argument << " -> " << got;
        EXPECT_NE(got.find(row.message_part), std::string::npos) << row.argument << " -> " << got;
    }
}

} // namespace
} // namespace zuv::site::manage
