// The site error a reply outside 200 to 299 calls for: the kind by status, the site's code
// from the body, the field from the caller's table, the detail members, Retry-After; and the
// JSON object each error is answered as.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "site/client/error_detail.hpp"
#include "site/client/error_reply.hpp"

namespace zuv::site {
namespace {

using Json = nlohmann::json;

// The table a caller hands in to tie a site code to the form field it concerns. Codes are matched
// with their case: ZAYIF-SIFRE finds no entry, so that error carries no field.
constexpr CodeField register_fields[] = {
    {"zayif-sifre", "password"}, {"icerik", "name"}, {"kayitli", "email"}};

// One reply of the site and the object it has to be answered as.
struct ReplyCase {
    const char* name;
    std::uint16_t status;
    // Raw text, not parsed JSON, so that empty, broken and non-object bodies can be given too.
    std::string body;
    // A list, not a map, because a header name may come twice and the order then decides.
    std::vector<HeaderPair> headers;
    // Compared as a whole, so a member too many fails the case just as a missing one does.
    Json error; // the answered object
};

// The response takes the headers before the body, the other way round from the case.
SiteResponse reply_of(const ReplyCase& c) {
    return SiteResponse{c.status, c.headers, c.body};
}

class ErrorReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ErrorReply, MapsToTheKindTheStatusAndBodyCallFor) {
    const ReplyCase& c = GetParam();
    // Turning the error into JSON runs its own writer, so this covers both the mapping of the
    // reply and the choice of members written for each kind.
    EXPECT_EQ(Json(map_error_reply(reply_of(c), register_fields)), c.error) << c.name;
}

// Builds a list with this one header. The name is in lower case, the spelling the cases use
// throughout.
std::vector<HeaderPair> retry_after(std::string value) {
    return {{"retry-after", std::move(value)}};
}

// The code is the body's "error" text. "status" stands in only when "error" is absent: with a
// number there, status is ignored. Without a code, 400 and 422 answer gecersiz, 402 kredi and 503
// gecici; 403, 404 and 409 write an empty code, and 302 and 504 leave it out. Under 429 the first
// Retry-After counts, with blanks and one plus allowed; whatever does not read as an unsigned
// 64-bit number gives 60. So "x" followed by "30" gives 60, not 30. A 503 without the header gets
// no such default.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReply,
    ::testing::Values(
        ReplyCase{"401 hatali", 401, R"({"error":"hatali"})", {}, {{"kind", "wrongCredentials"}}},
        ReplyCase{"401 code in capitals",
                  401,
                  R"({"error":"HATALI"})",
                  {},
                  {{"kind", "unauthenticated"}}},
        ReplyCase{"401 hatali only under status",
                  401,
                  R"({"error":5,"status":"hatali"})",
                  {},
                  {{"kind", "unauthenticated"}}},
        ReplyCase{"401 empty body", 401, "", {}, {{"kind", "unauthenticated"}}},
        ReplyCase{"403 email-dogrula",
                  403,
                  R"({"error":"email-dogrula"})",
                  {},
                  {{"kind", "emailUnverified"}}},
        ReplyCase{"403 empty body", 403, "", {}, {{"kind", "forbidden"}, {"code", ""}}},
        ReplyCase{"400 with a table entry",
                  400,
                  R"({"error":"zayif-sifre"})",
                  {},
                  {{"kind", "validation"}, {"code", "zayif-sifre"}, {"field", "password"}}},
        ReplyCase{
            "422 empty object", 422, "{}", {}, {{"kind", "validation"}, {"code", "gecersiz"}}},
        ReplyCase{"400 code not in the table",
                  400,
                  R"({"error":"ZAYIF-SIFRE"})",
                  {},
                  {{"kind", "validation"}, {"code", "ZAYIF-SIFRE"}}},
        ReplyCase{"error a number, status a string",
                  400,
                  R"({"error":1,"status":"kayitli"})",
                  {},
                  {{"kind", "validation"}, {"code", "gecersiz"}}},
        ReplyCase{"only a string status",
                  409,
                  R"({"status":"kayitli"})",
                  {},
                  {{"kind", "conflict"}, {"code", "kayitli"}, {"field", "email"}}},
        ReplyCase{"409 detail keeps only the detail keys",
                  409,
                  R"({"error":"var","slug":"a-b","other":1})",
                  {},
                  {{"kind", "conflict"}, {"code", "var"}, {"detail", {{"slug", "a-b"}}}}},
        ReplyCase{"403 detail",
                  403,
                  R"({"error":"tarama","findings":[{"path":"a","line":2}]})",
                  {},
                  {{"kind", "forbidden"},
                   {"code", "tarama"},
                   {"detail", {{"findings", {{{"path", "a"}, {"line", 2}}}}}}}},
        ReplyCase{
            "a body that is not JSON", 409, "<html>", {}, {{"kind", "conflict"}, {"code", ""}}},
        ReplyCase{"a body cut short",
                  409,
                  R"({"error":"var","slug":)",
                  {},
                  {{"kind", "conflict"}, {"code", ""}}},
        ReplyCase{
            "a body that is an array", 404, R"(["yok"])", {}, {{"kind", "notFound"}, {"code", ""}}},
        ReplyCase{"404 with a code",
                  404,
                  R"({"error":"yok"})",
                  {},
                  {{"kind", "notFound"}, {"code", "yok"}}},
        ReplyCase{
            "402 without a code", 402, "", {}, {{"kind", "paymentRequired"}, {"code", "kredi"}}},
        ReplyCase{"402 with a code",
                  402,
                  R"({"error":"plan"})",
                  {},
                  {{"kind", "paymentRequired"}, {"code", "plan"}}},
        ReplyCase{"413", 413, R"({"error":"x","slug":"y"})", {}, {{"kind", "tooLarge"}}},
        ReplyCase{"429 with 120",
                  429,
                  "",
                  retry_after("120"),
                  {{"kind", "rateLimited"}, {"retryAfter", 120}}},
        ReplyCase{"429 with +7 in blanks",
                  429,
                  "",
                  retry_after(" \t+7 "),
                  {{"kind", "rateLimited"}, {"retryAfter", 7}}},
        ReplyCase{"429 negative",
                  429,
                  "",
                  retry_after("-5"),
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 fraction",
                  429,
                  "",
                  retry_after("1.5"),
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 letters",
                  429,
                  "",
                  retry_after("soon"),
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{
            "429 empty", 429, "", retry_after(""), {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 a lone plus",
                  429,
                  "",
                  retry_after("+"),
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 beyond 64 bits",
                  429,
                  "",
                  retry_after("18446744073709551616"),
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 at 64 bits",
                  429,
                  "",
                  retry_after("18446744073709551615"),
                  {{"kind", "rateLimited"}, {"retryAfter", 18446744073709551615ULL}}},
        ReplyCase{
            "429 without the header", 429, "", {}, {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 only the first header decides",
                  429,
                  "",
                  {{"retry-after", "x"}, {"retry-after", "30"}},
                  {{"kind", "rateLimited"}, {"retryAfter", 60}}},
        ReplyCase{"429 other headers before",
                  429,
                  "",
                  {{"set-cookie", "a=b"}, {"retry-after", "30"}},
                  {{"kind", "rateLimited"}, {"retryAfter", 30}}},
        ReplyCase{
            "503 without Retry-After", 503, "", {}, {{"kind", "unavailable"}, {"code", "gecici"}}},
        ReplyCase{"502 with Retry-After and a code",
                  502,
                  R"({"error":"bakim"})",
                  retry_after("30"),
                  {{"kind", "unavailable"}, {"code", "bakim"}, {"retryAfter", 30}}},
        ReplyCase{"500 with a code",
                  500,
                  R"({"error":"db"})",
                  {},
                  {{"kind", "server"}, {"status", 500}, {"code", "db"}}},
        ReplyCase{"302 empty body", 302, "", {}, {{"kind", "server"}, {"status", 302}}},
        ReplyCase{"405",
                  405,
                  R"({"error":"x"})",
                  {},
                  {{"kind", "server"}, {"status", 405}, {"code", "x"}}},
        ReplyCase{"504", 504, "", {}, {{"kind", "server"}, {"status", 504}}},
        ReplyCase{"a repeated key keeps its last value",
                  404,
                  R"({"error":"a","error":"b"})",
                  {},
                  {{"kind", "notFound"}, {"code", "b"}}}),
    ::zuv::json::testing::CaseName());

TEST(ErrorDetail, KeepsOnlyTheFourKeysExactlyAsGiven) {
    // "Wait" differs from "wait" only in case and has to be dropped. The null under "pick" tells a
    // key that is present from one that is absent. The two other detail keys, slug and findings,
    // appear in the reply cases above.
    const Json body = Json::parse(R"({"error":"x","wait":30,"Wait":1,"other":2,"pick":null})");
    const auto kept = select_error_detail(body);
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(kept.size(), 2u);
    // pick comes before wait although the text has them the other way round, so callers get an
    // order that does not follow the reply.
    EXPECT_EQ(kept[0], (std::pair<std::string, Json>{"pick", nullptr}));
    EXPECT_EQ(kept[1], (std::pair<std::string, Json>{"wait", 30}));
    // The code itself is no detail: a body with nothing else gives an empty list, and the answered
    // object then has no detail member.
    EXPECT_TRUE(select_error_detail(Json::parse(R"({"error":"x"})")).empty());
    // Keys are looked for at the top level of an object only. An array gives nothing, even when an
    // element holds a detail key, and does not throw.
    EXPECT_TRUE(select_error_detail(Json::parse(R"([{"wait":1}])")).empty());
}

TEST(SiteErrorObject, EachConstructorWritesItsKindsFieldsOnly) {
    // The field is given directly here, whereas a mapped reply gets it from the caller's table.
    EXPECT_EQ(Json(make_validation_error("gecersiz", "name")),
              (Json{{"kind", "validation"}, {"code", "gecersiz"}, {"field", "name"}}));
    // A success status can end up in a server error: the status is the one received, and the code
    // tells that the reply itself was the problem.
    EXPECT_EQ(Json(make_bad_response_error(204)),
              (Json{{"kind", "server"}, {"status", 204}, {"code", "bad-response"}}));
    // This function and the two after it give the same kind. The caller chooses the code, and the
    // message is passed on word for word, so the object does not show which of them made it.
    EXPECT_EQ(Json(wrap_runtime_error("task", "task 3 panicked")),
              (Json{{"kind", "internal"}, {"code", "task"}, {"message", "task 3 panicked"}}));
    EXPECT_EQ(Json(wrap_json_error("encode", "bad")),
              (Json{{"kind", "internal"}, {"code", "encode"}, {"message", "bad"}}));
    EXPECT_EQ(Json(wrap_url_error("url", "no host")),
              (Json{{"kind", "internal"}, {"code", "url"}, {"message", "no host"}}));
    // Fields a kind does not carry are never written, even when set.
    SiteError odd = site_error(SiteErrorKind::timeout);
    // Both are fields that other kinds do write, code and status together for a server error, so a
    // writer that went by what is set instead of by the kind would show them here.
    odd.code = "x";
    odd.status = 500;
    EXPECT_EQ(Json(odd), (Json{{"kind", "timeout"}}));
}

} // namespace
} // namespace zuv::site
