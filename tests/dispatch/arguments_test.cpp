// Reading arguments by key: the rejection texts for missing, mistyped and malformed arguments,
// optional arguments, records, enumerations and tagged actions.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "site/client/command_arguments.hpp"
#include "test_commands.hpp"

namespace zuv::dispatch::testing {
namespace {

using nlohmann::json;

// Checks how JSON argument text becomes the typed parameters of a command body, and which text
// answers a call whose arguments do not fit. The bindings built here give each tested command a
// small body that echoes what it received, so a successful answer shows the decoded values and a
// rejected one shows the reader's message. A case travels from its raw text through the test
// application into the dispatcher, and the answer is then compared with the expected one. The
// tests share no state: each builds its own application from a fresh set of bindings.
CommandBindings argument_bindings() {
    CommandBindings b;
    // The id comes from the arguments, while the TestState reference is supplied by the dispatcher
    // and uses up no argument key. Echoing its label lets the cases that expect "registered" show
    // that the body was handed a registered state.
    bind<"get_item">(
        b, [](const std::string& id, TestState& state) -> std::expected<json, std::string> {
            return json{{"id", id}, {"state", state.label}};
        });
    // Nothing in a binding names the JSON keys, because a lambda's parameter names are not visible
    // to the code that binds it. The value parameters must therefore stand in the command's
    // declared key order: email, password, locale. Swapping the two strings would still compile,
    // and the echoed object is what would show it.
    bind<"site_login">(
        b,
        [](site::SiteClient&, std::string email, std::string password,
           std::optional<std::string> locale) -> std::expected<json, site::SiteError> {
            // An absent locale and a null one both leave the optional empty, so both are echoed as
            // "none". The answer cannot tell these two inputs apart, and the cases expect the same
            // object for them.
            return json{
                {"email", email}, {"password", password}, {"locale", locale.value_or("none")}};
        });
    // VoteKind is an enumeration, so the reader has to turn the text into an enumerator before
    // this body runs. Unknown spellings, including "Topic" with a capital, are rejected without
    // reaching it.
    bind<"site_vote">(b, [](VoteKind kind, std::string id) -> std::expected<json, site::SiteError> {
        return json{{"kind", kind == VoteKind::topic ? "topic" : "comment"}, {"id", id}};
    });
    // The whole record arrives under the single key `query`. The fields search and page are looked
    // up inside that object, which is why the record case can send page before search.
    bind<"query_catalog">(b, [](Query query, TestState&) -> std::expected<json, std::string> {
        return json{{"search", query.search}, {"page", query.page}};
    });
    // FlowRequest is a variant chosen by the tag `kind`. Each alternative gets a differently
    // worded answer, so a case checks both the chosen alternative and its field, as with
    // {"path":"/a","kind":"page"}, which gives "page /a".
    bind<"site_flow_open">(b,
                           [](site::SiteClient&, const FlowRequest& request)
                               -> std::expected<std::string, site::SiteError> {
                               // get_if returns null when the variant holds another alternative,
                               // so the tests can run one after the other. The final return
                               // answers for whatever is left; an alternative added to FlowRequest
                               // would also come out as "connectWhop" until it gets its own
                               // branch.
                               if (const auto* page = std::get_if<Page>(&request)) {
                                   return "page " + page->path;
                               }
                               if (const auto* sign_in = std::get_if<SignIn>(&request)) {
                                   return "signIn " + sign_in->provider;
                               }
                               return "connectWhop";
                           });
    bind<"add_favorites">(b,
                          [](std::vector<std::string> ids,
                             TestState&) -> std::expected<json, std::string> { return ids; });
    // The parameter type sets the accepted range and the name used in the rejection. With
    // std::uint32_t the largest limit is 4294967295, and 4294967296 is answered as an invalid
    // value with "expected u32".
    bind<"reports_list">(
        b,
        [](std::uint32_t limit, TestState&) -> std::expected<json, std::string> { return limit; });
    // With no parameters there is nothing to look up by key, so an array, a number or a bytes
    // payload does not stop this body. JSON text that cannot be parsed still does.
    bind<"site_me">(b, []() -> std::expected<std::string, site::SiteError> { return "me"; });
    // The condition asks whether a value is present, not whether it is truthy. A page of 0 and a
    // flag of false are therefore echoed as 0 and false, and "none" is left for an absent or null
    // argument.
    const auto or_none = [](const auto& value) { return value ? json(*value) : json("none"); };
    bind<"site_official_news">(
        b, [or_none](site::PageArgument page) -> std::expected<json, site::SiteError> {
            return or_none(page);
        });
    // The command declares four keys, so the body takes four parameters even though it echoes just
    // the third. The unnamed optionals hold the places of q, category and before; removing one
    // would shift newest to another key.
    bind<"site_communities">(
        b,
        [or_none](std::optional<std::string>, std::optional<std::string>, site::FlagArgument newest,
                  std::optional<std::string>) -> std::expected<json, site::SiteError> {
            return or_none(newest);
        });
    bind<"site_messages_undo">(
        b,
        [or_none](std::string, site::NumberArgument message)
            -> std::expected<json, site::SiteError> { return or_none(message); });
    return b;
}

// One call and its expected answer. The arguments stay raw text rather than a parsed value because
// some cases depend on the spelling itself: a key sent twice, a key written with an escape, or a
// number too large for its type.
struct ArgumentCase {
    // Used twice: as the message printed on failure and as the source of the generated test name.
    // It must stay distinct from the other cases even after punctuation and spaces become
    // underscores.
    const char* what;
    const char* command;
    const char* args;
    shell::Answer answer;
};

// Adds nothing to the base class except a name and the parameter type, which is what TEST_P needs
// to hand an ArgumentCase to GetParam.
class ArgumentReading : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentReading, AnswersAsTheReadingRulesSay) {
    TestApp app(argument_bindings());
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(app.call(c.command, c.args), c.answer) << c.what;
}

// Kept as an array and not a macro or literal at the point of use, so it cannot be joined to a
// neighbouring literal by the compiler. The case using it builds a std::string first and appends
// this text at run time.
constexpr char flow_kinds[] = "unknown variant `checkout`, expected one of `signIn`, "
                              "`connectWhop`, `page`";

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentReading,
    ::testing::Values(
        ArgumentCase{"required key missing", "get_item", "{}",
                     err("invalid args `id` for command `get_item`: command get_item missing "
                         "required key id")},
        ArgumentCase{"wrong type", "get_item", R"({"id":5})",
                     err("invalid args `id` for command `get_item`: invalid type: integer `5`, "
                         "expected a string")},
        ArgumentCase{"null for a required key", "get_item", R"({"id":null})",
                     err("invalid args `id` for command `get_item`: invalid type: null, "
                         "expected a string")},
        ArgumentCase{"extra key ignored", "get_item", R"({"extra":[1,{"id":2}],"id":"a"})",
                     ok(json{{"id", "a"}, {"state", "registered"}})},
        ArgumentCase{"escaped key", "get_item", R"({"\u0069d":"a"})",
                     ok(json{{"id", "a"}, {"state", "registered"}})},
        ArgumentCase{"arguments an array", "get_item", R"(["a"])",
                     err("invalid args `id` for command `get_item`: command get_item missing "
                         "required key id")},
        ArgumentCase{"arguments a string", "get_item", R"("id")",
                     err("invalid args `id` for command `get_item`: command get_item missing "
                         "required key id")},
        ArgumentCase{"key sent twice", "get_item", R"({"id":"a","id":"b"})",
                     err("invalid args `id` for command `get_item`: duplicate field `id`")},
        ArgumentCase{"optional absent", "site_login", R"({"email":"e","password":"p"})",
                     ok(json{{"email", "e"}, {"password", "p"}, {"locale", "none"}})},
        ArgumentCase{"optional null", "site_login", R"({"email":"e","password":"p","locale":null})",
                     ok(json{{"email", "e"}, {"password", "p"}, {"locale", "none"}})},
        ArgumentCase{"optional given", "site_login",
                     R"({"email":"e","password":"p","locale":"en"})",
                     ok(json{{"email", "e"}, {"password", "p"}, {"locale", "en"}})},
        ArgumentCase{"optional of the wrong type", "site_login",
                     R"({"email":"e","password":"p","locale":5})",
                     err("invalid args `locale` for command `site_login`: invalid type: integer "
                         "`5`, expected a string")},
        ArgumentCase{"first bad argument in declared order", "site_login",
                     R"({"password":1,"locale":2})",
                     err("invalid args `email` for command `site_login`: command site_login "
                         "missing required key email")},
        ArgumentCase{"enumeration value", "site_vote", R"({"kind":"comment","id":"c1"})",
                     ok(json{{"kind", "comment"}, {"id", "c1"}})},
        ArgumentCase{"unknown enumeration value", "site_vote", R"({"kind":"up","id":"x"})",
                     err("invalid args `kind` for command `site_vote`: unknown variant `up`, "
                         "expected `topic` or `comment`")},
        ArgumentCase{"enumeration value in another case", "site_vote",
                     R"({"kind":"Topic","id":"x"})",
                     err("invalid args `kind` for command `site_vote`: unknown variant `Topic`, "
                         "expected `topic` or `comment`")},
        ArgumentCase{"enumeration of the wrong type", "site_vote", R"({"kind":5,"id":"x"})",
                     err("invalid args `kind` for command `site_vote`: invalid type: integer "
                         "`5`, expected string or map")},
        ArgumentCase{"record of the wrong type", "query_catalog", R"({"query":5})",
                     err("invalid args `query` for command `query_catalog`: invalid type: "
                         "integer `5`, expected struct Query")},
        ArgumentCase{"record", "query_catalog", R"({"query":{"page":2,"search":"x"}})",
                     ok(json{{"search", "x"}, {"page", 2}})},
        ArgumentCase{"tagged action", "site_flow_open",
                     R"({"request":{"path":"/a","kind":"page"}})", ok("page /a")},
        ArgumentCase{"tagged action as an array", "site_flow_open",
                     R"({"request":["signIn","github"]})", ok("signIn github")},
        ArgumentCase{"variant without fields ignores other keys", "site_flow_open",
                     R"({"request":{"kind":"connectWhop","path":5}})", ok("connectWhop")},
        ArgumentCase{"tag missing", "site_flow_open", R"({"request":{"path":"/a"}})",
                     err("invalid args `request` for command `site_flow_open`: missing field "
                         "`kind`")},
        ArgumentCase{
            "unknown tag", "site_flow_open", R"({"request":{"kind":"checkout"}})",
            err(std::string("invalid args `request` for command `site_flow_open`: ") + flow_kinds)},
        ArgumentCase{"tag not a string", "site_flow_open", R"({"request":{"kind":7}})",
                     err("invalid args `request` for command `site_flow_open`: invalid type: "
                         "integer `7`, expected variant identifier")},
        ArgumentCase{"variant field missing", "site_flow_open", R"({"request":{"kind":"signIn"}})",
                     err("invalid args `request` for command `site_flow_open`: missing field "
                         "`provider`")},
        ArgumentCase{"tagged action not an object", "site_flow_open", R"({"request":"page"})",
                     err("invalid args `request` for command `site_flow_open`: invalid type: "
                         "string \"page\", expected internally tagged enum FlowRequest")},
        ArgumentCase{"list element of the wrong type", "add_favorites", R"({"ids":["a",5]})",
                     err("invalid args `ids` for command `add_favorites`: invalid type: integer "
                         "`5`, expected a string")},
        ArgumentCase{"integer out of range", "reports_list", R"({"limit":4294967296})",
                     err("invalid args `limit` for command `reports_list`: invalid value: "
                         "integer `4294967296`, expected u32")},
        ArgumentCase{"integer as a fraction", "reports_list", R"({"limit":1.5})",
                     err("invalid args `limit` for command `reports_list`: invalid type: "
                         "floating point `1.5`, expected u32")},
        ArgumentCase{"page zero", "site_official_news", R"({"page":0})", ok(0)},
        ArgumentCase{"page absent", "site_official_news", "{}", ok("none")},
        ArgumentCase{"page null", "site_official_news", R"({"page":null})", ok("none")},
        ArgumentCase{"page at 32 bits", "site_official_news", R"({"page":4294967295})",
                     ok(4294967295U)},
        ArgumentCase{"page beyond 32 bits", "site_official_news", R"({"page":4294967296})",
                     err("invalid args `page` for command `site_official_news`: invalid value: "
                         "integer `4294967296`, expected u32")},
        ArgumentCase{"page negative", "site_official_news", R"({"page":-1})",
                     err("invalid args `page` for command `site_official_news`: invalid value: "
                         "integer `-1`, expected u32")},
        ArgumentCase{"page a fraction", "site_official_news", R"({"page":1.5})",
                     err("invalid args `page` for command `site_official_news`: invalid type: "
                         "floating point `1.5`, expected u32")},
        ArgumentCase{"page a string", "site_official_news", R"({"page":"2"})",
                     err("invalid args `page` for command `site_official_news`: invalid type: "
                         "string \"2\", expected u32")},
        ArgumentCase{"flag given", "site_communities", R"({"newest":false})", ok(false)},
        ArgumentCase{"flag null", "site_communities", R"({"newest":null})", ok("none")},
        ArgumentCase{"flag the string true", "site_communities", R"({"newest":"true"})",
                     err("invalid args `newest` for command `site_communities`: invalid type: "
                         "string \"true\", expected a boolean")},
        ArgumentCase{"flag the number 1", "site_communities", R"({"newest":1})",
                     err("invalid args `newest` for command `site_communities`: invalid type: "
                         "integer `1`, expected a boolean")},
        ArgumentCase{"number given", "site_messages_undo", R"({"id":"t","message":-5})", ok(-5)},
        ArgumentCase{"number absent", "site_messages_undo", R"({"id":"t"})", ok("none")},
        ArgumentCase{"number a string", "site_messages_undo", R"({"id":"t","message":"5"})",
                     err("invalid args `message` for command `site_messages_undo`: invalid type: "
                         "string \"5\", expected i64")},
        ArgumentCase{"number beyond 64 bits", "site_messages_undo",
                     R"({"id":"t","message":9223372036854775808})",
                     err("invalid args `message` for command `site_messages_undo`: invalid "
                         "value: integer `9223372036854775808`, expected i64")},
        ArgumentCase{"no arguments, an array sent", "site_me", "[1,2]", ok("me")},
        ArgumentCase{"no arguments, a number sent", "site_me", "5", ok("me")}),
    [](const ::testing::TestParamInfo<ArgumentCase>& case_info) {
        // The test framework accepts letters, digits and underscores in a parameterized test's
        // name and requires the names to be unique. "no arguments, a number sent" becomes
        // "no_arguments__a_number_sent", with one underscore for the comma and one for the space.
        std::string name = case_info.param.what;
        for (char& ch : name) {
            // std::isalnum has undefined behaviour for negative values other than EOF, and plain
            // char may be signed, so the character is widened through unsigned char.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Uses the suite name of the parameterized cases without clashing with them, because those are
// registered under the prefix "Cases/".
TEST(ArgumentReading, TextThatIsNotJsonIsRefusedForEveryCommand) {
    TestApp app(argument_bindings());
    // The four texts are a cut-off object, an empty text, two values in a row and a trailing
    // comma. None is a single JSON value, unlike the "5" accepted for site_me above.
    for (const char* text : {R"({"id":)", "", "{} {}", R"({"id":"a",})"}) {
        // One command reads an argument and the other reads none. Both must refuse, which shows
        // that the text is parsed as a whole even when no key is wanted from it.
        for (const char* command : {"get_item", "site_me"}) {
            const shell::Answer answer = app.call(command, text);
            // The assertion stops the test here on a success, since the lines below read the
            // answer as a message string.
            ASSERT_FALSE(answer.ok) << command << ' ' << text;
            const std::string message = answer.value().get<std::string>();
            EXPECT_TRUE(message.starts_with(std::string("command ") + command +
                                            " could not read its arguments: "))
                << message;
            // The column is left open because it differs between the texts; the line is 1 in each,
            // as none contains a newline.
            EXPECT_NE(message.find(" at line 1 column "), std::string::npos) << message;
        }
    }
}

TEST(ArgumentReading, DeeplyNestedArgumentsAreRefusedNotCrashed) {
    TestApp app(argument_bindings());
    // The brackets balance and the object is closed, so depth is the one thing wrong with this
    // text. A reader that recursed once per level without a limit could exhaust the stack and end
    // the whole test process instead of failing one expectation.
    const std::string deep =
        R"({"id":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const shell::Answer answer = app.call("get_item", deep);
    ASSERT_FALSE(answer.ok);
    EXPECT_NE(answer.value().get<std::string>().find("recursion limit exceeded"),
              std::string::npos);
}

TEST(ArgumentReading, ABytesPayloadFailsEachArgumentButNotACommandWithout) {
    TestApp app(argument_bindings());
    // Goes to the shell directly because the test application's call takes JSON text. A bytes
    // payload has no keys, so get_item fails at its first argument, while site_me, which looks up
    // nothing, still answers.
    auto with_args = app.shell_.invoke("get_item", shell::BytesArgs{{1, 2, 3}}).get();
    EXPECT_EQ(with_args, err("invalid args `id` for command `get_item`: command get_item "
                             "expected a value for key id but the IPC call used a bytes payload"));
    auto without = app.shell_.invoke("site_me", shell::BytesArgs{{1, 2, 3}}).get();
    EXPECT_EQ(without, ok("me"));
}

} // namespace
} // namespace zuv::dispatch::testing
