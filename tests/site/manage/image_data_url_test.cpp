// Community pictures as data URLs: the kind before anything else, the URL's form, the strict
// Base64, the size limits (the payload measured before it is decoded) and the type told by the
// bytes, never by the URL. And the reply check of the requests whose content is not read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "site/manage/image_data_url.hpp"
#include "site/manage/reply_value.hpp"
#include "text/base64.hpp"

namespace zuv::site::manage {
namespace {

const std::string png_signature = "\x89PNG\r\n\x1a\n";

// A PNG-looking picture of exactly `size` bytes.
std::string png_of(std::size_t size) {
    std::string bytes = png_signature;
    bytes.resize(size, 'p');
    return bytes;
}

std::string url_of(const std::string& bytes, const std::string& declared = "image/png") {
    return "data:" + declared + ";base64," + text::encode_base64(bytes);
}

// "<media type> <size>", "refused <code> <field>" or the error's kind.
std::string image_outcome(const std::string& kind, const std::string& url) {
    auto image = decode_image_data_url(kind, url);
    if (image) {
        return std::string(image->media_type) + " " + std::to_string(image->bytes.size());
    }
    if (image.error().kind == SiteErrorKind::validation) {
        return "refused " + image.error().code.value_or("") + " " +
               image.error().field.value_or("");
    }
    return std::string(kind_name(image.error().kind));
}

TEST(ImageDataUrl, SizeLimitsAreCountedInDecodedBytes) {
    EXPECT_EQ(payload_text_limit(512'000), 682'672U);
    EXPECT_EQ(payload_text_limit(204'800), 273'072U);
    EXPECT_EQ(image_outcome("cover", url_of(png_of(512'000))), "image/png 512000");
    EXPECT_EQ(image_outcome("cover", url_of(png_of(512'001))), "tooLarge");
    EXPECT_EQ(image_outcome("avatar", url_of(png_of(204'800))), "image/png 204800");
    EXPECT_EQ(image_outcome("avatar", url_of(png_of(204'801))), "tooLarge");
    EXPECT_EQ(image_outcome("avatar", url_of(png_of(512'000))), "tooLarge");
}

TEST(ImageDataUrl, AnOverlongPayloadIsRefusedBeforeItIsDecoded) {
    // Characters outside the alphabet: decoded, they would be no image at all.
    EXPECT_EQ(image_outcome("cover", "data:image/png;base64," + std::string(682'673, '!')),
              "tooLarge");
    EXPECT_EQ(image_outcome("cover", "data:image/png;base64," + std::string(682'672, '!')),
              "refused gorsel image");
    EXPECT_EQ(image_outcome("avatar", "data:image/png;base64," + std::string(273'073, '!')),
              "tooLarge");
    EXPECT_EQ(image_outcome("avatar", "data:image/png;base64," + std::string(273'072, '!')),
              "refused gorsel image");
}

TEST(ImageDataUrl, TheTypeIsTheBytesOwn) {
    const std::string jpeg = "\xff\xd8\xff";
    const std::string webp = std::string("RIFF") + "\x01\x02\x03\x04" + "WEBP";
    const std::string gif = "GIF89a-picture";
    const struct {
        std::string url;
        std::string outcome;
    } rows[] = {
        {url_of(png_of(64), "image/jpeg"), "image/png 64"},
        {url_of(png_of(64), "image/gif"), "image/png 64"},
        {url_of(png_of(64), ""), "image/png 64"},
        {url_of(jpeg, "text/plain;charset=x"), "image/jpeg 3"},
        {url_of(webp), "image/webp 12"},
        {url_of(webp.substr(0, 11)), "refused gorsel image"},
        {url_of(gif, "image/png"), "refused gorsel image"},
        {url_of(gif, "image/gif"), "refused gorsel image"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(image_outcome("cover", row.url), row.outcome) << row.url;
    }
}

TEST(ImageDataUrl, TheFormAndTheBase64AreStrict) {
    const std::string payload = text::encode_base64(png_of(10)); // ends in "=="
    ASSERT_TRUE(payload.ends_with("=="));
    const struct {
        std::string url;
        std::string outcome;
    } rows[] = {
        {" \n data:image/png;base64," + payload + " \t", "image/png 10"},
        {"data:image/png;base64,   " + payload, "image/png 10"},
        {"data:;base64," + payload, "image/png 10"},
        {"data:a;base64,x;base64," + payload, "refused gorsel image"},
        {"DATA:image/png;base64," + payload, "refused gorsel image"},
        {"data:image/png," + payload, "refused gorsel image"},
        {"data:image/png;BASE64," + payload, "refused gorsel image"},
        {"data:", "refused gorsel image"},
        {"data", "refused gorsel image"},
        {"", "refused gorsel image"},
        {payload, "refused gorsel image"},
        {"data:image/png;base64,", "refused gorsel image"},
        {"data:image/png;base64," + payload.substr(0, payload.size() - 2), "refused gorsel image"},
        {"data:image/png;base64," + payload.substr(0, 8) + "\n" + payload.substr(8),
         "refused gorsel image"},
        {"data:image/png;base64," + payload.substr(0, 8) + " " + payload.substr(8),
         "refused gorsel image"},
        {"data:image/png;base64,=" + payload.substr(1), "refused gorsel image"},
        {"data:image/png;base64," + payload.substr(0, 4) + "====" + payload.substr(4),
         "refused gorsel image"},
        {"data:image/png;base64," + payload.substr(0, 4) + "-_" + payload.substr(6),
         "refused gorsel image"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(image_outcome("cover", row.url), row.outcome) << row.url;
    }
    // Bits past the last byte must be zero: "iVBORw0KGgp=" would carry the same bytes with
    // a stray bit set.
    std::string stray = payload;
    const std::size_t last = stray.size() - 3; // the last data character before "=="
    ASSERT_EQ(text::decode_base64(stray).has_value(), true);
    stray[last] = static_cast<char>(stray[last] + 1);
    EXPECT_EQ(image_outcome("cover", "data:image/png;base64," + stray), "refused gorsel image");
}

TEST(ImageDataUrl, TheKindComesFirst) {
    for (const char* kind : {"Cover", "Avatar", "banner", "", " cover"}) {
        EXPECT_EQ(image_outcome(kind, url_of(png_of(64))), "refused gecersiz kind") << kind;
        EXPECT_EQ(image_outcome(kind, "not a url"), "refused gecersiz kind") << kind;
        EXPECT_EQ(image_outcome(kind, "data:;base64," + std::string(700'000, 'A')),
                  "refused gecersiz kind")
            << kind;
    }
}

SiteResponse reply_of(std::string body, std::uint16_t status = 200) {
    SiteResponse reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

TEST(ReplyValue, AnEmptyBodyOrOneJsonValue) {
    EXPECT_EQ(parse_reply_value(reply_of("")), nlohmann::json(nullptr));
    EXPECT_EQ(parse_reply_value(reply_of("true")), nlohmann::json(true));
    EXPECT_EQ(parse_reply_value(reply_of(" \r\n\t{\"ok\": 1} \n")), nlohmann::json({{"ok", 1}}));
    EXPECT_EQ(parse_reply_value(reply_of(std::string(126, '[') + std::string(126, ']')))->size(),
              1U);
    for (const std::string& body :
         std::vector<std::string>{"ok", "{} {}", "{", "   ", "\xef\xbb\xbf{}",
                                  std::string(128, '[') + std::string(128, ']')}) {
        const auto value = parse_reply_value(reply_of(body, 204));
        ASSERT_FALSE(value.has_value()) << body;
        EXPECT_EQ(value.error(), make_bad_response_error(204)) << body;
    }
    EXPECT_TRUE(parse_reply_value(reply_of(std::string(127, '[') + std::string(127, ']'))));
}

} // namespace
} // namespace zuv::site::manage
