// The member action argument as the toolkit reads it, and the body built from it: each row an
// argument and the exact body sent (keys in ascending order) or the first refusal.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/manage/member_action_body.hpp"

namespace zuv::site::manage {
namespace {

// The body text, "refused <code> <field>", or "unreadable: <the reader's message>".
std::string action_outcome(const std::string& argument) {
    // The argument is read under the strict options, so a wrong type is an error here and is not
    // converted as the site's replies are.
    json::Reader reader(argument, json::strict());
    MemberAction action;
    // The second check runs only if the first succeeded. Both leave their message in the reader,
    // so it has to be taken from there before the reader goes out of scope.
    if (!json::read_into(reader, action) || !reader.finish()) {
        return "unreadable: " + reader.error().message;
    }
    // Only an argument that was read completely gets this far. From here on a failure concerns the
    // values and not the shape of the text.
    auto body = build_member_action_body(action);
    if (!body) {
        // The code and the field are optional in the error. An absent one leaves a gap in the
        // text, so a row expecting "refused gecersiz user" also proves that both were set.
        return "refused " + body.error().code.value_or("") + " " + body.error().field.value_or("");
    }
    // Without an indent argument dump writes one compact line, which is why the expected bodies
    // have no blanks.
    return body->dump();
}

TEST(MemberActionBody, EveryTagInObjectAndArrayForm) {
    // In array form the tag comes first and the variant's own fields follow in a fixed order:
    // user, then role, then perms. The two cancel and accept variants for transfers take no user,
    // so their array holds the tag alone. The body carries the site's own words, as in "moderator"
    // becoming "yonetici".
    const struct {
        std::string object;
        std::string array;
        std::string body;
    } rows[] = {
        {R"({"action": "accept", "user": "ada"})", R"(["accept", "ada"])",
         R"({"action":"kabul","user":"ada"})"},
        {R"({"action": "decline", "user": "ada"})", R"(["decline", "ada"])",
         R"({"action":"reddet","user":"ada"})"},
        {R"({"action": "invite", "user": "ada"})", R"(["invite", "ada"])",
         R"({"action":"davet","user":"ada"})"},
        {R"({"action": "remove", "user": "ada"})", R"(["remove", "ada"])",
         R"({"action":"at","user":"ada"})"},
        {R"({"action": "ban", "user": "ada"})", R"(["ban", "ada"])",
         R"({"action":"yasakla","user":"ada"})"},
        {R"({"action": "unban", "user": "ada"})", R"(["unban", "ada"])",
         R"({"action":"yasak-kaldir","user":"ada"})"},
        {R"({"action": "role", "user": "ada", "role": "moderator", "perms": 95})",
         R"(["role", "ada", "moderator", 95])",
         R"({"action":"rol","perms":95,"role":"yonetici","user":"ada"})"},
        {R"({"action": "perms", "user": "ada", "perms": 0})", R"(["perms", "ada", 0])",
         R"({"action":"izin","perms":0,"user":"ada"})"},
        {R"({"action": "transfer", "user": "ada"})", R"(["transfer", "ada"])",
         R"({"action":"devir","user":"ada"})"},
        {R"({"action": "transferCancel"})", R"(["transferCancel"])", R"({"action":"devir-iptal"})"},
        {R"({"action": "transferAccept"})", R"(["transferAccept"])", R"({"action":"devir-kabul"})"},
    };
    // Both forms are held to the same expected body, so a field order that differs between them
    // shows up as a failure of the array line only.
    for (const auto& row : rows) {
        EXPECT_EQ(action_outcome(row.object), row.body) << row.object;
        EXPECT_EQ(action_outcome(row.array), row.body) << row.array;
    }
}

TEST(MemberActionBody, PeopleRolesAndMasksAreCheckedInOrder) {
    // This is the longest name accepted. The row that puts one more "a" in front of it makes 65
    // characters and is refused.
    const std::string user64(64, 'a');
    const struct {
        std::string argument;
        std::string outcome;
    } rows[] = {
        {R"({"action": "accept", "user": "  @@member_1 "})",
         R"({"action":"kabul","user":"member_1"})"},
        {R"({"action": "invite", "user": "@@ada"})", R"({"action":"davet","user":"ada"})"},
        {R"({"action": "invite", "user": "\u3000Ada-9\t"})",
         R"({"action":"davet","user":"Ada-9"})"},
        {R"({"action": "invite", "user": ")" + user64 + R"("})",
         R"({"action":"davet","user":")" + user64 + R"("})"},
        {R"({"action": "invite", "user": "a)" + user64 + R"("})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "@"})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "   "})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "a b"})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "a.b"})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "\u00e7a"})", "refused gecersiz user"},
        {R"({"action": "ban", "user": "a@b"})", "refused gecersiz user"},
        // The role first, even when the person is bad too; then the person, then the mask.
        {R"({"action": "role", "user": "ada", "role": "Moderator"})", "refused gecersiz role"},
        {R"({"action": "role", "user": "a b", "role": "admin"})", "refused gecersiz role"},
        {R"({"action": "role", "user": "ada", "role": " member"})", "refused gecersiz role"},
        {R"({"action": "role", "user": "a b", "role": "member", "perms": 500})",
         "refused gecersiz user"},
        {R"({"action": "role", "user": "ada", "role": "moderator"})",
         R"({"action":"rol","role":"yonetici","user":"ada"})"},
        {R"({"action": "role", "user": "ada", "role": "yonetici", "perms": null})",
         R"({"action":"rol","role":"yonetici","user":"ada"})"},
        {R"({"action": "role", "user": "ada", "role": "moderator", "perms": 127})",
         R"({"action":"rol","perms":127,"role":"yonetici","user":"ada"})"},
        {R"({"action": "role", "user": "ada", "role": "yonetici", "perms": 128})",
         "refused gecersiz perms"},
        {R"({"action": "role", "user": "ada", "role": "moderator", "perms": -1})",
         "refused gecersiz perms"},
        {R"({"action": "role", "user": "ada", "role": "member", "perms": 500})",
         R"({"action":"rol","role":"uye","user":"ada"})"},
        {R"({"action": "role", "user": "ada", "role": "uye", "perms": -9})",
         R"({"action":"rol","role":"uye","user":"ada"})"},
        {R"({"action": "perms", "user": "@@", "perms": 500})", "refused gecersiz user"},
        {R"({"action": "perms", "user": "ada", "perms": 128})", "refused gecersiz perms"},
        {R"({"action": "perms", "user": "ada", "perms": -1})", "refused gecersiz perms"},
        {R"({"action": "perms", "user": "ada", "perms": -9223372036854775808})",
         "refused gecersiz perms"},
        {R"({"action": "perms", "user": "ada", "perms": 127})",
         R"({"action":"izin","perms":127,"user":"ada"})"},
        // Keys a variant does not read are ignored.
        {R"({"action": "transferAccept", "user": "ada"})", R"({"action":"devir-kabul"})"},
        {R"({"user": "ada", "action": "accept", "role": 5})", R"({"action":"kabul","user":"ada"})"},
    };
    // The outcome is compared whole. A row with two bad values therefore fixes which check runs
    // first: user "a b" with role "admin" must name the role, and with role "member" and mask 500
    // it must name the user.
    for (const auto& row : rows) {
        EXPECT_EQ(action_outcome(row.argument), row.outcome) << row.argument;
    }
}

TEST(MemberActionBody, ArgumentsThatDoNotReadSendNothing) {
    // These arguments stop in the reader, before any value is checked. Tags are matched by exact
    // case, a missing required key and a repeated key are errors, and an array must have exactly
    // the variant's length. A mask of 9223372036854775808 is one above the signed 64-bit range and
    // fails here, whereas the lowest 64-bit value in the test above reads well and is refused
    // later by the range check.
    const struct {
        std::string argument;
        // Only a part of the message, so that a row does not depend on the rest of the reader's
        // wording. The first row spells out the full list of tags and has to change when a tag is
        // added.
        std::string message_part;
    } rows[] = {
        {R"({"action": "kick", "user": "ada"})",
         "unknown variant `kick`, expected one of `accept`, `decline`, `invite`, `remove`, `ban`, "
         "`unban`, `role`, `perms`, `transfer`, `transferCancel`, `transferAccept`"},
        {R"({"action": "Accept", "user": "ada"})", "unknown variant `Accept`"},
        {R"({"user": "ada"})", "missing field `action`"},
        {R"({"action": "perms", "user": "ada"})", "missing field `perms`"},
        {R"({"action": "role", "user": "ada"})", "missing field `role`"},
        {R"({"action": "accept"})", "missing field `user`"},
        {R"({"action": "accept", "user": 5})", "invalid type: integer `5`"},
        {R"({"action": "accept", "user": null})", "invalid type: null"},
        {R"({"action": "accept", "user": "a", "user": "b"})", "duplicate field `user`"},
        {R"({"action": "accept", "action": "ban", "user": "a"})", "duplicate field `action`"},
        {R"({"action": "perms", "user": "ada", "perms": 1.5})", "invalid type: floating point"},
        {R"({"action": "perms", "user": "ada", "perms": "15"})", "invalid type: string"},
        {R"({"action": "perms", "user": "ada", "perms": 9223372036854775808})", "invalid value"},
        {R"({"action": "role", "user": "ada", "role": "uye", "perms": 2.0})",
         "invalid type: floating point"},
        {R"(["perms", "ada"])", "invalid length"},
        {R"(["accept", "ada", "extra"])", "invalid length"},
        {R"(["transferCancel", "ada"])", "invalid length"},
        {R"("accept")", "invalid type"},
    };
    for (const auto& row : rows) {
        // Kept in a variable because two checks use it and both print it on failure.
        const std::string got = action_outcome(row.argument);
        // The prefix separates a failed read from a refusal by the body builder. Without this
        // check a row could pass on matching words from the wrong stage.
        EXPECT_TRUE(got.starts_with("unreadable: ")) << row.argument << " -> " << got;
        // npos means the part was not found, so the part may stand anywhere in the message.
        EXPECT_NE(got.find(row.message_part), std::string::npos) << row.argument << " -> " << got;
    }
}

} // namespace
} // namespace zuv::site::manage
