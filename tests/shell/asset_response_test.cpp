/*
 * Asks for pages, scripts and images from the embedded assets and checks the key, type, body and
 * security policy of the answers. The policy goes out with pages only and must list a hash for
 * every embedded script. Those hashes are worked out again here with libsodium from the
 * decompressed scripts, not read from the program. The last test needs no assets: it passes in two
 * made-up hashes and compares the whole header text.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sodium.h>

#include "config/app_context.hpp"
#include "shell/asset_response.hpp"
#include "web_assets/asset_table.hpp"

namespace zuv::shell {
namespace {

// Gives the quoted form in which a policy lists a script hash. The 32-byte digest becomes 44
// base64 characters, padding included.
std::string sha256_source(const std::string& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The length macro counts the closing zero byte, so the buffer can be joined as a C string
    // below.
    char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return std::string("'sha256-") + b64 + "'";
}

std::string directive(const std::string& header, const std::string& name) {
    // The added space keeps "script-src" from matching a longer name such as "script-src-elem".
    const size_t start = header.find(name + " ");
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = header.find("; ", start);
    // The result keeps the directive's name but not the "; " after it. The last directive has no
    // such separator and runs to the end of the header.
    return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class EmbeddedAssets : public ::testing::Test {
protected:
    config::AppContext context = config::build_app_context(web_assets::embedded_asset_table());
};

TEST_F(EmbeddedAssets, PageCarriesThePolicyWithEveryScriptHash) {
    const auto page = respond_to_asset_request(context, "/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content_type, "text/html");
    ASSERT_TRUE(page->content_security_policy);
    const std::string script_src = directive(*page->content_security_policy, "script-src");

    std::set<std::string> expected;
    for (const auto& asset : web_assets::asset_list(*context.assets)) {
        if (asset.key.ends_with(".js")) {
            // A browser hashes the script text it receives, so the decompressed bytes are hashed
            // and not the stored ones. Scripts with equal bytes share one entry in the set.
            expected.insert(sha256_source(*web_assets::asset_get(*context.assets, asset.key)));
        }
    }
    // The main script, the component library, the theme boot script (and later chunks).
    EXPECT_GE(expected.size(), 3u);
    for (const std::string& hash : expected) {
        EXPECT_NE(script_src.find(hash), std::string::npos) << hash;
    }
    // Searching backwards from position 0 can match only at the very start, so 'self' has to come
    // before the hashes.
    EXPECT_EQ(script_src.rfind("script-src 'self' ", 0), 0u) << script_src;
}

TEST_F(EmbeddedAssets, SourceScreenIsAScriptOfItsOwnServedAsJavaScript) {
    std::vector<std::string> chunks;
    for (const auto& asset : web_assets::asset_list(*context.assets)) {
        // The part of the name after this prefix is left open, so the chunk is looked up by its
        // prefix and ending.
        if (asset.key.starts_with("/assets/source-detail-") && asset.key.ends_with(".js")) {
            chunks.emplace_back(asset.key);
        }
    }
    // Also makes the front() calls below valid.
    ASSERT_EQ(chunks.size(), 1u);
    const auto answer = respond_to_asset_request(context, chunks.front());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->key, chunks.front());
    EXPECT_EQ(answer->content_type, "text/javascript");
    EXPECT_FALSE(answer->content_security_policy);
    // It shares the component library's runtime with the main script.
    EXPECT_NE(answer->body.find("./uicore-"), std::string::npos);
    // Counts the whole embedded table, so adding or removing any asset means changing this number.
    EXPECT_EQ(web_assets::asset_list(*context.assets).size(), 21u);
}

TEST_F(EmbeddedAssets, PolicyHeaderOnlyOnPages) {
    for (const char* path :
         {"/theme-boot.js", "/app-icon.png", "/preview-catalog.json", "/app-icon.svg"}) {
        const auto answer = respond_to_asset_request(context, path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->key, path);
        EXPECT_FALSE(answer->content_security_policy) << path;
    }
    // None of these paths names a stored file, so the index page answers. Type and policy follow
    // the page found and not the path asked for: the missing font comes back as text/html.
    for (const char* path : {"/", "", "/settings", "/assets/missing-font.woff2"}) {
        const auto answer = respond_to_asset_request(context, path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->key, "/index.html") << path;
        EXPECT_EQ(answer->content_type, "text/html") << path;
        EXPECT_TRUE(answer->content_security_policy) << path;
    }
}

TEST_F(EmbeddedAssets, PageHeadLoadsThemeBootBeforeTheModules) {
    const auto page = respond_to_asset_request(context, "/index.html");
    ASSERT_TRUE(page);
    const std::string& html = page->body;
    // A plain script runs as soon as the parser reaches it, while module scripts wait until the
    // page is parsed, so the theme is handled before the modules run.
    const size_t boot = html.find("<script src=\"./theme-boot.js\"></script>");
    // Stops before the variable part of the file name, as do the two searches below.
    const size_t module = html.find("<script type=\"module\" crossorigin src=\"./assets/index-");
    const size_t preload =
        html.find("<link rel=\"modulepreload\" crossorigin href=\"./assets/uicore-");
    const size_t style = html.find("<link rel=\"stylesheet\" crossorigin href=\"./assets/index-");
    ASSERT_NE(boot, std::string::npos) << html;
    ASSERT_NE(module, std::string::npos) << html;
    ASSERT_NE(preload, std::string::npos) << html;
    ASSERT_NE(style, std::string::npos) << html;
    EXPECT_LT(boot, module);
    EXPECT_LT(module, preload);
    EXPECT_LT(preload, style);
    EXPECT_NE(html.find("<div id=\"root\"></div>"), std::string::npos);
}

TEST(SecurityPolicy, DirectivesInOrderWithoutTrailingSemicolon) {
    const config::AppContext context = config::build_app_context(web_assets::AssetTable{});
    // The hashes follow 'self' in the order given, and the comparison is exact, so reordering
    // directives or adding a source must be repeated here.
    EXPECT_EQ(config::content_security_policy_header(context, {"'sha256-A'", "'sha256-B'"}),
              "default-src 'self'; script-src 'self' 'sha256-A' 'sha256-B'; "
              "style-src 'self' 'unsafe-inline'; "
              "img-src 'self' data: https://github.com https://avatars.githubusercontent.com "
              "https://contrib.rocks; font-src 'self'; connect-src ipc: http://ipc.localhost; "
              "object-src 'none'; base-uri 'self'; frame-src 'none'");
}

} // namespace
} // namespace zuv::shell
