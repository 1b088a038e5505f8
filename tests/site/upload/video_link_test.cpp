// Which video links a product page takes.

#include <string>

#include <gtest/gtest.h>

#include "site/upload/video_link.hpp"

namespace zuv::site::upload {
namespace {

TEST(VideoLinks, OnlyYoutubeLinksWithAnElevenCharacterIdPass) {
    // Ids one character short or long mark the length limit, and the one with a dot shows that
    // eleven characters alone are not enough.
    const struct {
        std::string link;
        bool passes;
    } cases[] = {
        {"https://youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://m.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://www.www.m.m.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://YOUTUBE.COM/watch?v=dQw4w9WgXcQ", true},
        {"https://youtube.com/watch?list=x&t=1&v=dQw4w9WgXcQ", true},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&v=bad", true},
        {"https://youtube.com/watch?%76=dQw4w9WgXcQ", true}, // "v" form-decoded
        {"https://youtube.com/shorts/dQw4w9WgXcQ", true},
        {"https://youtube.com/shorts/dQw4w9WgXcQ/more", true},
        {"https://youtube.com/embed/dQw4w9WgXcQ", true},
        {"https://youtu.be/dQw4w9WgXcQ", true},
        {"https://youtu.be/dQw4w9WgXcQ?t=30", true},
        {"ftp://youtu.be/dQw4w9WgXcQ", true}, // any scheme
        {"https://youtube.com/watch?v=dQw4w9WgXc", false},
        {"https://youtube.com/watch?v=dQw4w9WgXcQQ", false},
        {"https://youtube.com/watch?v=dQw4w9.gXcQ", false},
        {"https://youtube.com/watch?v=bad&x=1", false},
        {"https://youtube.com/shorts/dQw4w9WgXcQ?v=bad", false}, // a bad v is not replaced
        {"https://youtube.com/watch", false},
        {"https://youtube.com/dQw4w9WgXcQ", false},
        {"https://music.youtube.com/watch?v=dQw4w9WgXcQ", false},
        {"https://youtu.be//dQw4w9WgXcQ", true},
        {"https://youtu.be/dQw4w9WgXcQ/x", false},
        {"https://notyoutube.com/watch?v=dQw4w9WgXcQ", false},
        {"youtube.com/watch?v=dQw4w9WgXcQ", false}, // not absolute
        {"", false},
    };
    for (const auto& c : cases) {
        // The link is printed on failure because all rows share this one check.
        EXPECT_EQ(is_video_link(c.link), c.passes) << c.link;
    }
}

} // namespace
} // namespace zuv::site::upload
