// site_community_media against the fake site: the path it asks for, the type it reads from the
// bytes alone, the size limit, and a profile picture fetched back as a data URL.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "text/base64.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Forces a reply for a picture path, calls `site_community_media` and compares the answer with the
// data URL that `data_url` builds from the same bytes. The tests of type and size go mostly
// through `fetched`, which reuses one path, so only the bytes and the declared content type vary.
// The path test uses `sent_by` and `refusal` instead, to see what was requested and what was
// turned away. The last test forces nothing: it uploads an avatar and fetches it by the path the
// upload returned.
const std::string png_signature = "\x89PNG\r\n\x1a\n";
// Three bytes are needed to recognise a JPEG; the first two alone are refused below.
const std::string jpeg_start = "\xFF\xD8\xFF";
const std::string picture_path = "/m/u/abc/avatar-0123abcd.png";

// Encodes the raw bytes as base64 with padding and no line breaks expected by the comparisons, so
// the answer must match character for character.
std::string data_url(const std::string& type, const std::string& bytes) {
    return "data:" + type + ";base64," + text::encode_base64(bytes);
}

class CommunityMedia : public testing_people::OnePersonSiteTest {
protected:
    // The answer to the picture path when the site serves these bytes there.
    shell::Answer fetched(const std::string& bytes, const std::string& content_type = "image/png") {
        // The reply is forced before the call, so the command meets exactly these bytes.
        site.force(picture_path, {.body = bytes, .content_type = content_type});
        return me.call("site_community_media", {{"path", picture_path}});
    }
};

TEST_F(CommunityMedia, AsksForThePathWithOrWithoutTheBaseUrl) {
    // Blanks around the path and the site's own origin in front of it are removed before the
    // request. The owner's part keeps its case, unlike a community id, which other commands
    // lower-case.
    const struct {
        std::string path;
        std::string target;
    } cases[] = {
        {picture_path, picture_path},
        {" " + site.origin() + picture_path + " ", picture_path},
        {"/m/c/Agent-Lab/cover-ffffffff.webp", "/m/c/Agent-Lab/cover-ffffffff.webp"},
    };
    for (const auto& c : cases) {
        site.force(c.target, {.body = png_signature, .content_type = "image/png"});
        EXPECT_EQ(sent_by("site_community_media", {{"path", c.path}}),
                  std::vector<std::string>{c.target})
            << c.path;
        EXPECT_EQ(last.value(), data_url("image/png", png_signature)) << c.path;
        EXPECT_EQ(site.requests().back().method, "GET");
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value());
    }

    // Refused are blank paths, an upper-case picture word, seven or nine hex digits where eight
    // are needed, an unaccepted extension, a dot segment and a missing leading slash.
    for (const std::string& path :
         {std::string(), std::string("  "), std::string("/m/u/abc/AVATAR-0123abcd.png"),
          std::string("/m/u/abc/avatar-0123abc.png"), std::string("/m/u/abc/avatar-0123abcde.png"),
          std::string("/m/u/abc/avatar-0123abcd.gif"), std::string("/m/u/../x"),
          std::string("m/u/abc/avatar-0123abcd.png")}) {
        EXPECT_EQ(refusal("site_community_media", {{"path", path}}), invalid("path")) << path;
    }
    // Three is the number of accepted cases above, so none of the refused paths was requested.
    EXPECT_EQ(site.targets().size(), 3U);
    EXPECT_EQ(refusal("site_community_media", {{"path", 5}})
                  .get<std::string>()
                  .rfind("invalid args `path` for command `site_community_media`: ", 0),
              0U);
}

TEST_F(CommunityMedia, TheTypeComesFromTheBytesAlone) {
    // Twelve bytes: `RIFF`, a four-byte size field left at zero, and `WEBP`. The type is
    // recognised although that size is not the real one.
    const std::string webp = "RIFF" + std::string(4, '\0') + "WEBP";
    const struct {
        std::string bytes;
        std::string content_type;
        std::string type;
    } typed[] = {
        {png_signature, "image/png", "image/png"},
        {jpeg_start, "image/png", "image/jpeg"}, // a ".png" path holding JPEG bytes
        {webp, "application/octet-stream", "image/webp"},
        {png_signature + std::string(1000, '\x7f'), "image/png", "image/png"},
    };
    for (const auto& c : typed) {
        const shell::Answer answer = fetched(c.bytes, c.content_type);
        ASSERT_TRUE(answer.ok) << c.type << " " << answer.text;
        EXPECT_EQ(answer.value(), data_url(c.type, c.bytes));
    }
    // The lengths 10 and 11 are given because both literals contain zero bytes, at which a string
    // built without a length would stop. The last case is one byte short of the twelve that mark a
    // WebP.
    for (const std::string& bytes :
         {std::string("GIF89a\x01\x00\x01\x00", 10), std::string(), std::string("\xFF\xD8"),
          std::string("<html>not a picture</html>"), std::string("RIFF\0\0\0\0WEB", 11)}) {
        const shell::Answer answer = fetched(bytes, "image/gif");
        EXPECT_FALSE(answer.ok);
        // The site did answer with success, so the error keeps status 200 and puts the blame on
        // the body.
        EXPECT_EQ(answer.value(),
                  (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}))
            << bytes;
    }
    // With an error status the body is not examined as a picture: the code comes from its `error`
    // key.
    site.force(picture_path, {.status = 404, .body = R"({"error":"yok"})"});
    EXPECT_EQ(refusal("site_community_media", {{"path", picture_path}}),
              (json{{"kind", "notFound"}, {"code", "yok"}}));
}

TEST_F(CommunityMedia, PicturesAboveSixHundredKibibytesAreTooLargeWhateverTheirBytes) {
    // 600 times 1024 is 614,400 bytes, and the signature is counted within them.
    const std::string at_limit = png_signature + std::string(614'400 - png_signature.size(), 'x');
    const shell::Answer whole = fetched(at_limit);
    ASSERT_TRUE(whole.ok) << whole.text.substr(0, 200);
    // Base64 turns each 3 bytes into 4 characters: 614,400 / 3 * 4 = 819,200, with no padding
    // because the size divides by 3.
    EXPECT_EQ(whole.value().get<std::string>().size(),
              std::string("data:image/png;base64,").size() + 819'200);
    EXPECT_EQ(whole.value(), data_url("image/png", at_limit));

    const json too_large = {{"kind", "tooLarge"}};
    // A single byte more is refused, so the limit itself is the last size allowed.
    EXPECT_EQ(fetched(at_limit + "x").value(), too_large);
    // The size is tested before the type.
    EXPECT_EQ(fetched(std::string(614'401, 'x')).value(), too_large);
    // A body of unknown length far past the limit stops being read and is refused the same.
    site.force(picture_path, {.body = png_signature + std::string(4 * 1024 * 1024, 'x'),
                              .content_type = "image/png",
                              .declare_length = false});
    EXPECT_EQ(refusal("site_community_media", {{"path", picture_path}}), too_large);
}

TEST_F(CommunityMedia, AnUploadedAvatarComesBackAsADataUrlWithTheCookie) {
    me.sign_up("Ada");
    const std::string png = png_signature + std::string(500, '\x01');
    const shell::Answer uploaded = me.call(
        "site_people_picture_upload", {{"kind", "avatar"}, {"data", data_url("image/png", png)}});
    // Fatal, because the path is read from this answer.
    ASSERT_TRUE(uploaded.ok) << uploaded.text;
    const std::string path = uploaded.value().get<std::string>();
    const shell::Answer answer = me.call("site_community_media", {{"path", path}});
    ASSERT_TRUE(answer.ok) << path << " " << answer.text;
    EXPECT_EQ(answer.value(), data_url("image/png", png));
    // The signed-in person's cookie goes with the picture request, while the signed-out fetches in
    // the path test carried none.
    EXPECT_TRUE(site.requests().back().header("Cookie").has_value());
    // Another picture of the same owner was never kept.
    const std::string other = path.substr(0, path.rfind('-')) + "-00000000.png";
    // Only the part after the last hyphen was replaced, so the path keeps a valid form, passes the
    // local check and gets its refusal from the site.
    EXPECT_EQ(refusal("site_community_media", {{"path", other}}),
              (json{{"kind", "notFound"}, {"code", "yok"}}));
}

} // namespace
} // namespace zuv::site
