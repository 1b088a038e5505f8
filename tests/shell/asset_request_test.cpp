/*
 * Follows a requested path to the bytes it is answered with: the path becomes a key, the key is
 * looked up through a chain of fallbacks, and the stored form is decompressed. The lookup tests
 * use a five-entry table compressed here with brotli, with one stream spoiled on purpose. The
 * closing tests walk the table embedded in the program and check that its entries can be read back
 * and which of them are stored raw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include "web_assets/asset_request.hpp"
#include "web_assets/asset_table.hpp"

namespace zuv::web_assets {
namespace {

struct KeyCase {
    std::string request_path;
    std::string key;
};

class RequestPathToKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RequestPathToKey, MakesTheKey) {
    EXPECT_EQ(request_path_to_key(GetParam().request_path), GetParam().key);
}

// An empty path and "/" both mean the index page, and a trailing slash is dropped. A valid escape
// is decoded (%2D gives "-"), a backslash becomes a slash, and doubled slashes and "." segments
// collapse. Malformed or cut-off escapes such as "%zz" and "%2" stay as they were typed.
INSTANTIATE_TEST_SUITE_P(Paths, RequestPathToKey,
                         ::testing::Values(KeyCase{"", "/index.html"}, KeyCase{"/", "/index.html"},
                                           KeyCase{"/settings", "/settings"},
                                           KeyCase{"/settings/", "/settings"},
                                           KeyCase{"/app%2Dicon.png", "/app-icon.png"},
                                           KeyCase{"/assets/a.js", "/assets/a.js"},
                                           KeyCase{"/assets\\a.js", "/assets/a.js"},
                                           KeyCase{"/assets//a.js", "/assets/a.js"},
                                           KeyCase{"/./theme-boot.js", "/theme-boot.js"},
                                           KeyCase{"/bad%zzescape", "/bad%zzescape"},
                                           KeyCase{"/end%2", "/end%2"}));

std::string compress(const std::string& plain) {
    // Goes in as the room available and comes back as the number of bytes written.
    size_t size = BrotliEncoderMaxCompressedSize(plain.size()) + 16;
    std::string out(size, '\0');
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                          plain.size(), reinterpret_cast<const uint8_t*>(plain.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    // Cuts off the unused room; otherwise the zero bytes after the stream would be stored as part
    // of it.
    out.resize(size);
    return out;
}

// A small table of its own: a page, a folder page, a script and one broken stream.
class SmallTable : public ::testing::Test {
protected:
    SmallTable() {
        add("/about.html", "<about>");
        add("/broken.js", "");
        add("/docs/index.html", "<docs>");
        add("/index.html", "<index>");
        add("/main.js", "main();");
        // Index 1 is "/broken.js", the second key added, so an entry put before it would shift the
        // number. The swap has to come before the loop below, which takes pointers to the stored
        // bytes.
        stored_[1] = "not a brotli stream";
        // The spans point into the strings in stored_, so they are taken once all entries are in.
        // A later add() could move those strings and leave the spans dangling. The storage kind is
        // left at its default, which is read as compressed.
        for (size_t i = 0; i < keys_.size(); ++i) {
            entries_.push_back(
                {keys_[i], std::span(reinterpret_cast<const unsigned char*>(stored_[i].data()),
                                     stored_[i].size())});
        }
        table_.assets = entries_;
    }

    void add(const std::string& key, const std::string& plain) {
        keys_.push_back(key);
        stored_.push_back(compress(plain));
    }

    // keys_[i] names the asset whose bytes are in stored_[i]; add() keeps the two in step.
    std::vector<std::string> keys_;
    std::vector<std::string> stored_;
    std::vector<StoredAsset> entries_;
    AssetTable table_;
};

// A key that is not found is tried with ".html" and as a folder holding "index.html", and the
// index page is the last resort. So "/about" gives "/about.html", "/docs/" first loses its slash
// and gives "/docs/index.html", and even a missing font gets the index page.
TEST_F(SmallTable, FallbackChainFindsTheFileOrThePage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/main.js", "/main.js"},
        {"/about", "/about.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/settings", "/index.html"},
        {"/", "/index.html"},
        {"/fonts/missing.woff2", "/index.html"},
        {"/broken.js", "/index.html"}, // a stream that does not decompress counts as missing
    };
    for (const auto& [path, key] : cases) {
        const auto found = find_requested_asset(table_, path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(found->key, key) << path;
    }
    EXPECT_EQ(find_requested_asset(table_, "/main.js")->body, "main();");
}

// Unlike the chain above, this lookup takes the key as given: without its leading slash
// "about.html" is not found. A broken stream and an empty table also give an empty answer.
TEST_F(SmallTable, GetAnswersNothingForMissingOrBrokenEntries) {
    EXPECT_EQ(asset_get(table_, "/about.html"), "<about>");
    EXPECT_FALSE(asset_get(table_, "/broken.js"));
    EXPECT_FALSE(asset_get(table_, "/absent"));
    EXPECT_FALSE(asset_get(table_, "about.html"));
    EXPECT_FALSE(asset_get(AssetTable{}, "/index.html"));
}

TEST(ContentType, FollowsTheFileKind) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/index.html", "text/html"},       {"/theme-boot.js", "text/javascript"},
        {"/assets/a.css", "text/css"},      {"/preview-catalog.json", "application/json"},
        {"/app-icon.svg", "image/svg+xml"}, {"/app-icon.png", "image/png"},
        {"/f.woff2", "font/woff2"},         {"/f.woff", "font/woff"},
    };
    for (const auto& [key, type] : cases) {
        EXPECT_EQ(content_type_for_key(key), type) << key;
    }
}

TEST(EmbeddedTable, DecompressesLargeFilesCompletely) {
    // The component library is far larger than one decoding step.
    const AssetTable& table = embedded_asset_table();
    bool checked = false;
    for (const StoredAsset& asset : asset_list(table)) {
        const auto plain = asset_get(table, asset.key);
        ASSERT_TRUE(plain) << asset.key;
        // Guards the test itself: if no embedded file were this large, the loop would pass without
        // having tried a long stream.
        if (plain->size() > 100000) {
            checked = true;
        }
    }
    EXPECT_TRUE(checked);
}

TEST(EmbeddedTable, KeepsAlreadyCompressedFormatsAsTheyAre) {
    const AssetTable& table = embedded_asset_table();
    std::size_t raw = 0;
    for (const StoredAsset& asset : asset_list(table)) {
        const bool own_compression = asset.key.ends_with(".woff2") ||
                                     asset.key.ends_with(".woff") || asset.key.ends_with(".png");
        // Compares both ways: these three formats must be stored raw, and nothing else may be.
        EXPECT_EQ(asset.storage == Storage::raw, own_compression) << asset.key;
        if (asset.storage == Storage::raw) {
            const auto plain = asset_get(table, asset.key);
            ASSERT_TRUE(plain) << asset.key;
            const std::string_view stored(reinterpret_cast<const char*>(asset.stored.data()),
                                          asset.stored.size());
            // For a raw entry the answer must equal the stored bytes, with no decoding step in
            // between.
            EXPECT_EQ(*plain, stored) << asset.key;
            ++raw;
        }
    }
    // The fonts and the window icon.
    EXPECT_GE(raw, 2U);
}

} // namespace
} // namespace zuv::web_assets
