// The profile's pictures against the fake site: the upload's checks in their order (data, kind,
// session, size, image type), the bytes and media type it sends, the path it answers, and the
// removal.

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/commands/people_commands_fixture.hpp"
#include "text/base64.hpp"

namespace zuv::site::people_testing {
namespace {

using nlohmann::json;

// The eight bytes that open a PNG file. None of them is zero, so building the string from a plain
// literal keeps them all.
const std::string png_signature = "\x89PNG\r\n\x1a\n";
const std::string jpeg_signature = "\xff\xd8\xff";

// A picture of exactly `size` bytes that begins as `signature`.
std::string picture(const std::string& signature, std::size_t size) {
    // The signature comes first and the resize fills up with x. A size below the signature's
    // length would cut it short, so callers must ask for at least that many bytes.
    std::string bytes = signature;
    bytes.resize(size, 'x');
    return bytes;
}

std::string webp(std::size_t size) {
    // The length 12 is needed because the literal holds zero bytes; without it the string would
    // end after five. The RIFF size field stays at 16 whatever size is asked for, so the accepted
    // 40-byte picture shows that this field is not held against the real length.
    std::string bytes("RIFF\x10\0\0\0WEBP", 12);
    bytes.resize(size, 'x');
    return bytes;
}

std::string data_url(const std::string& media_type, const std::string& bytes) {
    return "data:" + media_type + ";base64," + text::encode_base64(bytes);
}

const json too_large = json::parse(R"({"kind":"tooLarge"})");

using PictureCommands = PeopleCommands;

// One upload and its expected outcome. media_type decides which half is read: with a type the
// bytes must arrive at the site under it, without one the rejection must be answered and nothing
// sent.
struct UploadCase {
    const char* name;
    std::string kind;
    std::string data;
    std::optional<std::string> media_type; // sent with this type; none: refused unsent
    json rejection = nullptr;
    std::string bytes = {}; // what is sent
};

TEST_F(PictureCommands, AnUploadChecksInItsOrderAndSendsTheBytesAsTheyAre) {
    const std::string id = sign_up("ada@example.com");
    // The limits count decoded bytes: 200 times 1024 is 204,800 for an avatar and 500 times 1024
    // is 512,000 for a cover. As base64 the avatar alone takes 273,068 characters, so a check on
    // the text's length would refuse a picture that fits.
    const std::string avatar = picture(png_signature, 204'800);
    const std::string cover = picture(png_signature, 512'000);
    // The media type comes from the leading bytes and not from the data URL, so JPEG bytes
    // labelled as PNG go out as image/jpeg. Blanks around bare base64 are accepted, while a line
    // break inside it or missing padding is refused. The case with both faults answers for the
    // image, which puts the data check before the kind check.
    const std::vector<UploadCase> cases = {
        {"an avatar at its limit", "avatar", data_url("image/png", avatar), "image/png", nullptr,
         avatar},
        {"an avatar past its limit", "avatar",
         data_url("image/png", picture(png_signature, 204'801)), std::nullopt, too_large},
        {"a cover at its limit", "cover", data_url("image/png", cover), "image/png", nullptr,
         cover},
        {"a cover past its limit", "cover", data_url("image/png", picture(png_signature, 512'001)),
         std::nullopt, too_large},
        {"JPEG bytes said to be PNG", "avatar", data_url("image/png", picture(jpeg_signature, 64)),
         "image/jpeg", nullptr, picture(jpeg_signature, 64)},
        {"bare base64 of WebP", "cover", "  " + text::encode_base64(webp(40)) + "\n", "image/webp",
         nullptr, webp(40)},
        {"GIF bytes", "avatar", data_url("image/gif", picture("GIF89a", 64)), std::nullopt,
         invalid("gorsel", "image")},
        {"RIFF without its WEBP mark", "avatar",
         data_url("image/webp", std::string("RIFF\x10\0\0\0WEBX", 12)), std::nullopt,
         invalid("gorsel", "image")},
        {"two bytes", "avatar", data_url("image/jpeg", "\xff\xd8"), std::nullopt,
         invalid("gorsel", "image")},
        {"unpadded base64", "avatar", "data:image/png;base64,iVBORw0KGgo", std::nullopt,
         invalid("gorsel", "image")},
        {"a line break inside", "avatar", "data:image/png;base64,iVBORw0K\nGgo=", std::nullopt,
         invalid("gorsel", "image")},
        {"bad data and a bad kind", "Avatar", "%%%", std::nullopt, invalid("gorsel", "image")},
        {"a kind in capitals", "Avatar", data_url("image/png", avatar), std::nullopt,
         invalid("gecersiz", "kind")},
        {"a kind with a blank", " avatar", data_url("image/png", avatar), std::nullopt,
         invalid("gecersiz", "kind")},
    };
    // The site names the stored file by the user id, the kind, eight hex digits and an extension
    // for the image type.
    const std::regex stored_path("/m/u/" + id + "/(avatar|cover)-[0-9a-f]{8}\\.(png|jpg|webp)");
    for (const UploadCase& c : cases) {
        const std::size_t mark = sent_count();
        const shell::Answer answer =
            call("site_people_picture_upload", {{"kind", c.kind}, {"data", c.data}});
        const auto sent = sent_since(mark);
        if (!c.media_type) {
            EXPECT_EQ(value_of(answer), c.rejection) << c.name;
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(answer.ok) << c.name << ": " << answer.text;
        ASSERT_EQ(sent.size(), 1U) << c.name;
        // The kind is part of the path, and the body is the raw picture and not its base64 text.
        expect_request(sent[0], "POST", "/m/" + c.kind, site.origin(), c.bytes, *c.media_type);
        EXPECT_EQ(sent[0].body.size(), c.bytes.size()) << c.name;
        EXPECT_TRUE(sent[0].header("Cookie").value_or("").starts_with("zuv_session="));
        const std::string path = value_of(answer).get<std::string>();
        EXPECT_TRUE(std::regex_match(path, stored_path)) << c.name << ": " << path;
        // The pattern above takes either kind, so this line ties the path to the kind that was
        // uploaded.
        EXPECT_TRUE(path.starts_with("/m/u/" + id + "/" + c.kind + "-")) << path;
    }
    // The last accepted avatar was the JPEG and the last accepted cover the WebP. The refused
    // uploads that came after them must have left both in place.
    const json profile = value_of(call("site_people_profile"));
    EXPECT_TRUE(profile.at("avatar").get<std::string>().ends_with(".jpg")) << profile;
    EXPECT_TRUE(profile.at("cover").get<std::string>().ends_with(".webp")) << profile;
}

TEST_F(PictureCommands, SignedOutAnUploadLooksAtTheSessionAfterTheKindAndBeforeTheSize) {
    // 600,000 bytes is past both limits and a GIF is not an accepted type. Both answer signed out
    // here, so the session is looked at before the size and the image type.
    const std::string big = data_url("image/png", picture(png_signature, 600'000));
    const std::string gif = data_url("image/gif", picture("GIF89a", 64));
    EXPECT_EQ(value_of(call("site_people_picture_upload", {{"kind", "avatar"}, {"data", big}})),
              signed_out);
    EXPECT_EQ(value_of(call("site_people_picture_upload", {{"kind", "avatar"}, {"data", gif}})),
              signed_out);
    // A bad kind wins over the missing session on an upload.
    EXPECT_EQ(value_of(call("site_people_picture_upload", {{"kind", "banner"}, {"data", gif}})),
              invalid("gecersiz", "kind"));
    // A removal checks the other way round: the same bad kind answers signed out, because the
    // session comes first.
    EXPECT_EQ(value_of(call("site_people_picture_remove", {{"kind", "banner"}})), signed_out);
    EXPECT_EQ(value_of(call("site_people_picture_remove", {{"kind", "avatar"}})), signed_out);
    EXPECT_EQ(sent_count(), 0U);
}

TEST_F(PictureCommands, AnUploadReplyMustNameAPathUnderM) {
    sign_up("ada@example.com");
    const std::string small = data_url("image/png", picture(png_signature, 32));
    // The path must begin with /m/ exactly. /media/abc shares just the first two characters,
    // /M/abc differs in case and a full https address is no path; other keys beside url do no
    // harm.
    const std::vector<std::pair<const char*, std::optional<std::string>>> replies = {
        {R"({"url":"/m/abc"})", "/m/abc"},
        {R"({"url":"/m/abc","size":3})", "/m/abc"},
        {R"({"url":"https://x/y"})", std::nullopt},
        {R"({"url":"/media/abc"})", std::nullopt},
        {R"({"url":"/M/abc"})", std::nullopt},
        {R"({"url":null})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"url":3})", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [body, path] : replies) {
        // The reply is forced anew on each turn, so each body meets one upload.
        site.force("/m/avatar", {.status = 201, .body = body});
        const shell::Answer answer =
            call("site_people_picture_upload", {{"kind", "avatar"}, {"data", small}});
        if (path) {
            EXPECT_EQ(value_of(answer), *path) << body;
        } else {
            // The error carries the 201 the site sent: a success status does not save a reply
            // whose path cannot be used.
            EXPECT_EQ(value_of(answer),
                      json::parse(R"({"kind":"server","status":201,"code":"bad-response"})"))
                << body;
        }
    }
    // When the site itself refuses the picture, the answer equals the command's own refusal, so
    // the page can treat both alike.
    site.force("/m/avatar", {.status = 400, .body = R"({"error":"gorsel"})"});
    EXPECT_EQ(value_of(call("site_people_picture_upload", {{"kind", "avatar"}, {"data", small}})),
              invalid("gorsel", "image"));
}

TEST_F(PictureCommands, ARemovalDeletesThePictureAndAnyTwoHundredAnswersNull) {
    sign_up("ada@example.com");
    // There must be a picture to delete, or the null avatar at the end of the removal would prove
    // nothing.
    ASSERT_TRUE(
        call("site_people_picture_upload",
             {{"kind", "avatar"}, {"data", data_url("image/png", picture(png_signature, 32))}})
            .ok);

    std::size_t mark = sent_count();
    EXPECT_EQ(value_of(call("site_people_picture_remove", {{"kind", "Avatar"}})),
              invalid("gecersiz", "kind"));
    EXPECT_EQ(sent_count(), mark);

    const shell::Answer removed = call("site_people_picture_remove", {{"kind", "avatar"}});
    ASSERT_TRUE(removed.ok) << removed.text;
    EXPECT_EQ(removed.text, "null");
    const auto sent = sent_since(mark);
    ASSERT_EQ(sent.size(), 1U);
    // An upload goes to /m/avatar, but the removal goes to /api/media with the kind in the query.
    expect_request(sent[0], "DELETE", "/api/media?kind=avatar", site.origin());
    EXPECT_TRUE(sent[0].header("Cookie").value_or("").starts_with("zuv_session="));
    EXPECT_TRUE(value_of(call("site_people_profile")).at("avatar").is_null());

    // The body of a 2xx reply is not read: an empty one, text that is no JSON and an object all
    // end in null.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {204, ""}, {200, "not json"}, {202, R"({"ok":true})"}}) {
        site.force("/api/media", {.status = status, .body = body});
        const shell::Answer answer = call("site_people_picture_remove", {{"kind", "cover"}});
        EXPECT_EQ(answer.text, "null") << status;
        EXPECT_TRUE(answer.ok) << status;
    }
    // Outside the 2xx range the body does count, as its error becomes the code of the answer.
    site.force("/api/media", {.status = 503, .body = R"({"error":"bakim"})"});
    EXPECT_EQ(value_of(call("site_people_picture_remove", {{"kind", "cover"}})),
              json::parse(R"({"kind":"unavailable","code":"bakim"})"));
}

} // namespace
} // namespace zuv::site::people_testing
