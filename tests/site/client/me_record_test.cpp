// The reply of api/me read as RawMe and answered as Me: the defaults and their key order, the
// fields that move into `credits`, the lenient `official`, the plan maps, the shortest numbers
// and every value that fails the whole reply.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/client/me_record.hpp"

namespace zuv::site {
namespace {

// The answer of the empty reply, members in their written order.
constexpr char empty_answer[] =
    R"({"user":null,"config":{"plans":{},"packs":{},"payoutPerCredit":0.0,"commissionRate":0.0,)"
    R"("minPayoutCredits":0,"freeViews":0},"oauth":{"google":false,"github":false,"whop":false},)"
    R"("country":null,"official":null,"admin":false,"credits":{"plan":null,"monthly":null,)"
    R"("wallet":0,"freeLeft":0,"total":0,"subscription":null},"whop":{"connected":false,)"
    R"("username":null,"name":null},"shelf":[],"owned":[],"bundles":[]})";

// Every field is absent here, so this pins the default of each one along with the order in which
// the keys are written.
TEST(MeRecord, TheEmptyReplyAnswersEveryKeyInOrder) {
    // The blanks and the line break around the value are accepted; the row text_after_the_value
    // shows that anything else behind it, as in {} x, fails the reply.
    const auto raw = deserialize_raw_me(" {} \n");
    // ASSERT leaves the test here on a failed read, because the next line dereferences raw, which
    // is undefined when it holds an error.
    ASSERT_TRUE(raw.has_value()) << raw.error().to_string();
    // The text is compared as it stands, without parsing. A key that moves fails here, and so does
    // a payoutPerCredit written as 0 instead of 0.0.
    EXPECT_EQ(serialize_me(convert_me(*raw)), empty_answer);
}

// One row of the table: a reply and either a refusal or one spot of the answer. The test decides
// by pointer alone, so a row with a pointer must also have an expected text; a null there would
// reach the string comparison.
struct MeCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it has to be
    // unique there and free of blanks and punctuation.
    const char* name;
    // A std::string, unlike its neighbours, because some rows join their body at run time from
    // pieces and plan().
    std::string body;
    const char* pointer;  // where the answer is looked at; null: the reply fails
    const char* expected; // the answer's text there
};

// Holds no state; TEST_P and INSTANTIATE_TEST_SUITE_P both need this name to bring the test and
// its rows together.
class MeCases : public ::testing::TestWithParam<MeCase> {};

// Takes a row through the whole path: the body is read into the raw form, converted, written as
// text, parsed again, and the part under the pointer is compared. Refusal rows end after the first
// step.
TEST_P(MeCases, ReadAndAnswered) {
    const MeCase& c = GetParam();
    const auto raw = deserialize_raw_me(c.body);
    // A refusal has to come from reading, as convert_me is not reached for these rows. A value
    // that read well and was only dropped in the conversion would fail here.
    if (c.pointer == nullptr) {
        EXPECT_FALSE(raw.has_value()) << c.body;
        // Without this return the null pointer would go on into json_pointer below.
        return;
    }
    // The body is printed with the error because all rows share this line.
    ASSERT_TRUE(raw.has_value()) << c.body << ": " << raw.error().to_string();
    // ordered_json keeps the members as they were written. The plain json type sorts its keys,
    // which would put freeLeft before plan in credits and hide a wrong order.
    const auto answer = nlohmann::ordered_json::parse(serialize_me(convert_me(*raw)));
    // An empty pointer names the whole document, which the first negative zero row uses. A missing
    // key makes at() throw, so the row fails instead of comparing as null. dump() writes no
    // blanks, keeps the quotes of a text and writes the double 3 as 3.0, so the expected strings
    // must be in that form.
    EXPECT_EQ(answer.at(nlohmann::ordered_json::json_pointer(c.pointer)).dump(), c.expected)
        << c.body;
}

// Builds one plan entry in which only the name differs, so rows can tell two plans apart. The name
// goes in unescaped and must hold no quote or backslash. freeUnlocks is left out on purpose of the
// rows that expect its default, 0.
std::string plan(const char* name) {
    // The first piece must be a std::string, since two plain character pointers cannot be joined
    // with +.
    return std::string(R"({"name":")") + name + R"(","credits":10,"price":"$1","rank":1})";
}

// Totals add monthly and wallet: 100 + 40 gives 140, a null monthly leaves 40, and
// 9223372036854775807 + 1 stays at that limit. Strict integers refuse 9223372036854775808, 12.5,
// 1e3 and -0.0, while the lenient members count turns 1e30 into the limit and 12.9 into 12. A
// repeated key fails a record such as the reply or a plan, but in plans, packs and official the
// last one wins. Arrays fill fields by position: [{},{},0.5,0,10] sets minPayoutCredits to 10 and
// leaves freeViews at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MeCases,
    ::testing::Values(
        MeCase{"monthly_and_wallet_add_up", R"({"wallet":40,"credits":100})", "/credits",
               R"({"plan":null,"monthly":100,"wallet":40,"freeLeft":0,"total":140,)"
               R"("subscription":null})"},
        MeCase{"a_plan_alone_adds_nothing", R"({"wallet":40,"credits":null,"plan":"pro"})",
               "/credits",
               R"({"plan":"pro","monthly":null,"wallet":40,"freeLeft":0,"total":40,)"
               R"("subscription":null})"},
        MeCase{"admin_empty_text", R"({"admin":""})", "/admin", "true"},
        MeCase{"admin_null", R"({"admin":null})", "/admin", "false"},
        MeCase{"admin_boolean", R"({"admin":true})", nullptr, nullptr},
        MeCase{"wallet_fraction", R"({"wallet":12.5})", nullptr, nullptr},
        MeCase{"wallet_text", R"({"wallet":"12"})", nullptr, nullptr},
        MeCase{"wallet_null", R"({"wallet":null})", nullptr, nullptr},
        MeCase{"wallet_exponent", R"({"wallet":1e3})", nullptr, nullptr},
        MeCase{"wallet_beyond_64_bits", R"({"wallet":9223372036854775808})", nullptr, nullptr},
        MeCase{"wallet_twice", R"({"wallet":1,"wallet":1})", nullptr, nullptr},
        MeCase{"official_text", R"({"official":"x","wallet":2})", "/official", "null"},
        MeCase{"official_number_rest_reads", R"({"official":5,"wallet":2})", "/credits/wallet",
               "2"},
        MeCase{"official_null", R"({"official":null})", "/official", "null"},
        MeCase{"official_of_a_wrong_field", R"({"official":{"id":12}})", "/official", "null"},
        // The count reads leniently: a text that is no number counts 0, " 12 " and 12.9 12.
        MeCase{"official_counting_many", R"({"official":{"members":"many"}})", "/official",
               R"({"id":"","slug":"","name":"","about":null,"avatar":null,"cover":null,)"
               R"("members":0})"},
        MeCase{"official_counting_a_text", R"({"official":{"members":" 12 "}})",
               "/official/members", "12"},
        MeCase{"official_counting_a_fraction", R"({"official":{"members":12.9}})",
               "/official/members", "12"},
        MeCase{"official_counting_past_the_range", R"({"official":{"members":1e30}})",
               "/official/members", "9223372036854775807"},
        // The entry is read as a whole value first: a repeated key counts with its last value.
        MeCase{"official_repeating_a_key", R"({"official":{"id":"a","id":"b"}})", "/official/id",
               R"("b")"},
        MeCase{"official_empty", R"({"official":{}})", "/official",
               R"({"id":"","slug":"","name":"","about":null,"avatar":null,"cover":null,)"
               R"("members":0})"},
        MeCase{"official_positional", R"({"official":["1","resmi","Resmi",null,"a.png"]})",
               "/official",
               R"({"id":"1","slug":"resmi","name":"Resmi","about":null,"avatar":"a.png",)"
               R"("cover":null,"members":0})"},
        MeCase{"official_twice", R"({"official":"x","official":{}})", nullptr, nullptr},
        MeCase{"official_malformed_inside", R"({"official":{"id":}})", nullptr, nullptr},
        MeCase{"unknown_key_skipped", R"({"extra":{"a":[1,{"b":null}]},"wallet":3})",
               "/credits/total", "3"},
        MeCase{"unknown_key_malformed", R"({"extra":[1,,2]})", nullptr, nullptr},
        MeCase{"plans_by_key_order",
               R"({"config":{"plans":{"pro":)" + plan("Pro") + R"(,"plus":)" + plan("Plus") + "}}}",
               "/config/plans",
               R"({"plus":{"name":"Plus","credits":10,"price":"$1","rank":1,"freeUnlocks":0},)"
               R"("pro":{"name":"Pro","credits":10,"price":"$1","rank":1,"freeUnlocks":0}})"},
        MeCase{"plans_later_duplicate_wins",
               R"({"config":{"plans":{"pro":)" + plan("First") + R"(,"pro":)" + plan("Second") +
                   "}}}",
               "/config/plans/pro/name", R"("Second")"},
        MeCase{"plan_credits_null", R"({"config":{"plans":{"p":{"credits":null}}}})",
               "/config/plans/p",
               R"({"name":"","credits":null,"price":"","rank":0,"freeUnlocks":0})"},
        MeCase{"plan_name_null", R"({"config":{"plans":{"p":{"name":null}}}})", nullptr, nullptr},
        MeCase{"plan_repeating_a_key", R"({"config":{"plans":{"p":{"rank":1,"rank":2}}}})", nullptr,
               nullptr},
        MeCase{"plans_as_array", R"({"config":{"plans":[]}})", nullptr, nullptr},
        MeCase{"packs_later_duplicate_wins",
               R"({"config":{"packs":{"s":{"credits":5},"s":[9,"$2"]}}})", "/config/packs",
               R"({"s":{"credits":9,"price":"$2"}})"},
        MeCase{"payout_integer_answers_a_fraction", R"({"config":{"payoutPerCredit":3}})",
               "/config/payoutPerCredit", "3.0"},
        MeCase{"payout_shortest_form", R"({"config":{"commissionRate":0.1}})",
               "/config/commissionRate", "0.1"},
        MeCase{"config_positional", R"({"config":[{},{},0.5,0,10]})", "/config",
               R"({"plans":{},"packs":{},"payoutPerCredit":0.5,"commissionRate":0.0,)"
               R"("minPayoutCredits":10,"freeViews":0})"},
        MeCase{"config_absent_is_empty", R"({"wallet":1})", "/config",
               R"({"plans":{},"packs":{},"payoutPerCredit":0.0,"commissionRate":0.0,)"
               R"("minPayoutCredits":0,"freeViews":0})"},
        MeCase{"plans_pro_max_plus_answered_max_plus_pro",
               R"({"config":{"plans":{"pro":{},"max":{},"plus":{}}}})", "/config/plans",
               R"({"max":{"name":"","credits":null,"price":"","rank":0,"freeUnlocks":0},)"
               R"("plus":{"name":"","credits":null,"price":"","rank":0,"freeUnlocks":0},)"
               R"("pro":{"name":"","credits":null,"price":"","rank":0,"freeUnlocks":0}})"},
        MeCase{"plan_price_a_number", R"({"config":{"plans":{"p":{"price":9}}}})", nullptr,
               nullptr},
        MeCase{"plan_rank_a_fraction", R"({"config":{"plans":{"p":{"rank":1.5}}}})", nullptr,
               nullptr},
        MeCase{"monthly_zero_and_wallet", R"({"credits":0,"wallet":40})", "/credits",
               R"({"plan":null,"monthly":0,"wallet":40,"freeLeft":0,"total":40,)"
               R"("subscription":null})"},
        MeCase{"config_null", R"({"config":null})", nullptr, nullptr},
        MeCase{"oauth_null", R"({"oauth":null})", nullptr, nullptr},
        MeCase{"oauth_positional", R"({"oauth":[false,true]})", "/oauth",
               R"({"google":false,"github":true,"whop":false})"},
        MeCase{"shelf_with_a_number", R"({"shelf":["a",1]})", nullptr, nullptr},
        MeCase{"shelf_null", R"({"shelf":null})", nullptr, nullptr},
        MeCase{"shelf_in_order", R"({"shelf":["b","a"],"owned":[]})", "/shelf", R"(["b","a"])"},
        MeCase{"subscription_without_provider", R"({"subscription":{}})", "/credits/subscription",
               R"({"provider":"","manageUrl":null})"},
        MeCase{"subscription_provider_null", R"({"subscription":{"provider":null}})", nullptr,
               nullptr},
        MeCase{"whop_absent_is_not_connected", R"({"whop":null})", "/whop",
               R"({"connected":false,"username":null,"name":null})"},
        MeCase{"whop_linked", R"({"whop":{"connected":true,"username":"ada"}})", "/whop",
               R"({"connected":true,"username":"ada","name":null})"},
        MeCase{"user_null", R"({"user":null})", "/user", "null"},
        MeCase{"user_answered_whole", R"({"user":{"id":"u1","name":"Ada","joined":17}})", "/user",
               R"({"id":"u1","name":"Ada","email":"","joined":17,"emailVerified":false,)"
               R"("locale":null})"},
        MeCase{"user_name_null", R"({"user":{"name":null}})", nullptr, nullptr},
        MeCase{"country_null", R"({"country":null})", "/country", "null"},
        MeCase{"the_reply_as_an_array", R"([{},{"github":true},"TR"])", "/country", R"("TR")"},
        MeCase{"an_array_too_long",
               R"([{},{},null,null,null,null,null,null,null,null,0,0,[],[],[],1])", nullptr,
               nullptr},
        MeCase{"not_an_object", R"("me")", nullptr, nullptr},
        MeCase{"text_after_the_value", R"({} x)", nullptr, nullptr},
        // -0 is written without fraction and exponent: an integer, 0.
        MeCase{"negative_zero_in_the_replys_integers",
               R"({"credits":-0,"wallet":-0,"freeLeft":-0,"config":{"minPayoutCredits":-0,)"
               R"("freeViews":-0,"plans":{"p":{"credits":-0,"rank":-0,"freeUnlocks":-0}},)"
               R"("packs":{"s":{"credits":-0}}},"user":{"joined":-0},)"
               R"("official":{"id":"1","members":-0}})",
               "",
               R"({"user":{"id":null,"name":"","email":"","joined":0,"emailVerified":false,)"
               R"("locale":null},"config":{"plans":{"p":{"name":"","credits":0,"price":"",)"
               R"("rank":0,"freeUnlocks":0}},"packs":{"s":{"credits":0,"price":""}},)"
               R"("payoutPerCredit":0.0,"commissionRate":0.0,"minPayoutCredits":0,)"
               R"("freeViews":0},"oauth":{"google":false,"github":false,"whop":false},)"
               R"("country":null,"official":{"id":"1","slug":"","name":"","about":null,)"
               R"("avatar":null,"cover":null,"members":0},"admin":false,"credits":{"plan":null,)"
               R"("monthly":0,"wallet":0,"freeLeft":0,"total":0,"subscription":null},)"
               R"("whop":{"connected":false,"username":null,"name":null},"shelf":[],)"
               R"("owned":[],"bundles":[]})"},
        MeCase{"negative_zero_with_a_fraction", R"({"wallet":-0.0})", nullptr, nullptr},
        MeCase{"a_total_held_within_64_bits", R"({"wallet":9223372036854775807,"credits":1})",
               "/credits/total", "9223372036854775807"}),
    [](const ::testing::TestParamInfo<MeCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zuv::site
