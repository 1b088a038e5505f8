/*
 * Feeds hand-made messages to the reader behind the page's calls and checks what comes out: a
 * program command, a shell operation or the text of a refusal. A message has to pass on its size,
 * origin, key, shape and, for shell operations, the window's grants. The remaining tests cover the
 * way back, where an answer's JSON text is placed in a reply, and the origin taken from an
 * address.
 */
#include <string>

#include <gtest/gtest.h>

#include "config/app_context.hpp"
#include "shell/bridge_message.hpp"

namespace zuv::shell {
namespace {

constexpr char key[] = "0123456789abcdef0123456789abcdef";

class BridgeMessage : public ::testing::Test {
protected:
    // The defaults are an accepted origin and window, so a test spells out only what it wants
    // refused.
    auto read(const std::string& message, const std::string& origin = "zuv://localhost",
              const std::string& window = "main") {
        return read_bridge_message(message, key, origin, context, window);
    }
    // The arguments travel as a string holding JSON text, not as a nested object, so dump()
    // escapes their quotes.
    static std::string envelope(const std::string& cmd, const std::string& args = "{}",
                                const std::string& given_key = key) {
        return nlohmann::json{{"key", given_key}, {"cmd", cmd}, {"args", args}}.dump();
    }
    config::AppContext context = config::build_app_context(web_assets::AssetTable{});
};

TEST_F(BridgeMessage, ProgramCommandsKeepTheirArgumentsAsSent) {
    // The repeated "id" is deliberate: parsing and writing the object again would keep just one of
    // them, so equal text shows the arguments were left alone.
    const auto request = read(envelope("get_item", R"({"id":"a","id":"b"})"));
    ASSERT_TRUE(request) << request.error();
    const auto& command = std::get<ProgramCommand>(*request);
    EXPECT_EQ(command.command, "get_item");
    EXPECT_EQ(command.args_text, R"({"id":"a","id":"b"})");
}

TEST_F(BridgeMessage, GrantedShellOperationsAreRead) {
    const auto request = read(envelope("plugin:event|listen", R"({"event":"site-flow"})"));
    ASSERT_TRUE(request) << request.error();
    const auto& operation = std::get<ShellOperation>(*request);
    EXPECT_EQ(operation.command, "plugin:event|listen");
    // Shell operations, unlike program commands, have their arguments parsed, so a member can be
    // read directly.
    EXPECT_EQ(operation.args.at("event"), "site-flow");
}

TEST_F(BridgeMessage, RefusalsNameWhatIsWrong) {
    const struct {
        std::string message;
        std::string origin;
        std::string window;
        std::string error;
    } cases[] = {
        {envelope("get_item"), "https://evil.example", "main",
         "Calls are allowed only from the application's own pages."},
        {envelope("get_item"), "zuv://localhost.evil", "main",
         "Calls are allowed only from the application's own pages."},
        {envelope("get_item"), "", "main",
         "Calls are allowed only from the application's own pages."},
        {envelope("get_item", "{}", "wrong"), "zuv://localhost", "main",
         "The call does not carry the invocation key."},
        {envelope("get_item", "{}", ""), "zuv://localhost", "main",
         "The call does not carry the invocation key."},
        {R"({"cmd":"get_item","args":"{}"})", "zuv://localhost", "main",
         "The call does not carry the invocation key."},
        {"not json", "zuv://localhost", "main", "The call is not a JSON object."},
        {"[1,2]", "zuv://localhost", "main", "The call is not a JSON object."},
        {nlohmann::json{{"key", key}, {"cmd", 5}, {"args", "{}"}}.dump(), "zuv://localhost", "main",
         "The call lacks its command name or its arguments."},
        {nlohmann::json{{"key", key}, {"cmd", "x"}, {"args", nlohmann::json::object()}}.dump(),
         "zuv://localhost", "main", "The call lacks its command name or its arguments."},
        {envelope("plugin:window|maximize"), "zuv://localhost", "main",
         "Command plugin:window|maximize not allowed by ACL"},
        {envelope("plugin:dialog|open"), "zuv://localhost", "main",
         "Command plugin:dialog|open not allowed by ACL"},
        {envelope("plugin:window|close"), "zuv://localhost", "site-flow",
         "Command plugin:window|close not allowed by ACL"},
        {envelope("plugin:event|listen", "{oops"), "zuv://localhost", "main",
         "The call's arguments are not JSON."},
    };
    for (const auto& c : cases) {
        const auto request = read(c.message, c.origin, c.window);
        // error() may be read only when there is no value, so an accepted call has to stop the
        // test here.
        ASSERT_FALSE(request) << c.message;
        EXPECT_EQ(request.error(), c.error) << c.message;
    }
}

TEST_F(BridgeMessage, HugeMessagesAreRefusedUnread) {
    // One byte over the limit. Blanks are not JSON either, so getting the size message shows that
    // the length is checked before parsing.
    const std::string huge(bridge_message_limit + 1, ' ');
    const auto request = read(huge);
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), "The call is too large.");
}

TEST(BridgeReply, CarriesTheAnswersTextByteForByte) {
    // An answer in declaration order stays in it: nothing reads it back into a sorted value.
    const std::string page = R"({"items":[],"total":0,"page":0,"pageSize":1,"origin":"local"})";
    EXPECT_EQ(bridge_reply(true, page), R"({"ok":true,"value":)" + page + "}");
    EXPECT_EQ(bridge_reply(true, "null"), R"({"ok":true,"value":null})");
    // The payload of a failure is JSON text too: a plain message arrives with its quotes, and an
    // object goes in as an object.
    EXPECT_EQ(bridge_reply(false, R"("nope")"), R"({"ok":false,"error":"nope"})");
    EXPECT_EQ(bridge_reply(false, R"({"kind":"offline"})"),
              R"({"ok":false,"error":{"kind":"offline"}})");
}

TEST(BridgeReply, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The byte FF never occurs in UTF-8. It is replaced by EF BF BD, the encoding of U+FFFD, and
    // the text around it stays.
    EXPECT_EQ(bridge_reply(true, "\"/h/cl\xff\""), "{\"ok\":true,\"value\":\"/h/cl\xEF\xBF\xBD\"}");
}

// The port belongs to the origin; path and query do not. An address without an authority, such as
// "about:blank", gives an empty origin, which the refusal table above shows is turned away.
TEST(OriginOfUri, SchemeAndAuthority) {
    EXPECT_EQ(origin_of_uri("zuv://localhost/index.html"), "zuv://localhost");
    EXPECT_EQ(origin_of_uri("zuv://localhost"), "zuv://localhost");
    EXPECT_EQ(origin_of_uri("http://127.0.0.1:8080/x?y"), "http://127.0.0.1:8080");
    EXPECT_EQ(origin_of_uri("about:blank"), "");
    EXPECT_EQ(origin_of_uri(""), "");
}

} // namespace
} // namespace zuv::shell
