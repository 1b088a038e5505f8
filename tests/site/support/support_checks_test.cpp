// The checks of the support texts and ids: card numbers, invisible characters, lengths,
// transaction references and ticket ids, and the order in which a new ticket and a reply
// run them.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unicode/utf8.h>

#include "site/support/checks/new_ticket.hpp"
#include "site/support/checks/support_text.hpp"
#include "site/support/checks/ticket_id.hpp"
#include "text/split_list.hpp"

namespace zuv::site::support {
namespace {

// `count` copies of a text.
std::string copies(const std::string& piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

nlohmann::json error_json(const SiteError& error) {
    return nlohmann::json(error);
}

nlohmann::json invalid(const std::string& code, const std::string& field) {
    return {{"kind", "validation"}, {"code", code}, {"field", field}};
}

// Luhn-valid: 16 digits (a test card), 13, 19, and 12 digits.
const std::string card16 = "4111111111111111";
const std::string card13 = "4222222222222";
const std::string card19 = "6011000990139424124";
const std::string luhn12 = "123456789015";

TEST(CardNumber, FindsLuhnRunsOfThirteenToNineteenDigits) {
    const struct {
        std::string text;
        bool found;
    } cases[] = {
        {card16, true},
        {"my card " + card16 + ", thanks", true},
        {"4111 1111 1111 1111", true},
        {"4111-1111-1111-1111", true},
        {"4111 1111-1111 1111", true},
        {"4111  1111 1111 1111", false}, // two spaces: runs of 4 and 12
        {"4111 1111 1111  1111", false}, // runs of 12 and 4
        {"4111--1111-1111-1111", false},
        {"4111111111111112", false}, // fails the Luhn check
        {card13, true},
        {luhn12, false}, // 12 digits are never tested
        {"1" + luhn12, false},
        {card19, true},
        {"x" + card19 + "x", true},
        // After another group the card is part of a longer run: only that run is tested.
        {"12" + card16, false},
        {"12 " + card16, false},
        {"12-" + card16, false},
        {"12." + card16, true},  // a full stop ends the run
        {"12  " + card16, true}, // so do two spaces
        // Over 19 digits only the first 19 are tested, and the scan starts again after them.
        {card19 + "1", true},
        {"0" + card19, false},
        {std::string(19, '1') + card16, true},
        {std::string(19, '1') + "1" + card16, false},
        {"", false},
        {"4111 1111 1111 111 1", true},              // single spaces anywhere
        {"４１１１１１１１１１１１１１１１", false}, // only ASCII digits count
        {"4111\t1111\t1111\t1111", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contains_card_number(c.text), c.found) << c.text;
    }
}

TEST(CardNumber, ATestedRunIsNotTestedAgainFromALaterDigit) {
    // The 14-digit run from the "5" fails; the card that begins at its second digit is never
    // tested on its own.
    EXPECT_FALSE(contains_card_number("5" + card13));
    EXPECT_TRUE(contains_card_number("5 x " + card13));
}

TEST(InvisibleCharacters, EveryListedCodePointGoesAndTheRestStay) {
    const std::vector<char32_t> invisible = [] {
        std::vector<char32_t> out;
        const std::vector<std::pair<char32_t, char32_t>> ranges = {
            {0x00, 0x08},     {0x0B, 0x0C},     {0x0E, 0x1F},     {0x7F, 0x9F},
            {0xAD, 0xAD},     {0x61C, 0x61C},   {0x115F, 0x1160}, {0x3164, 0x3164},
            {0xFFA0, 0xFFA0}, {0x180E, 0x180E}, {0x200B, 0x200B}, {0x200E, 0x200F},
            {0x2028, 0x2029}, {0x202A, 0x202E}, {0x2060, 0x2060}, {0x2066, 0x2069},
            {0xFEFF, 0xFEFF},
        };
        for (const auto& [first, last] : ranges) {
            for (char32_t c = first; c <= last; ++c) {
                out.push_back(c);
            }
        }
        return out;
    }();
    const auto utf8 = [](char32_t c) {
        std::string out(4, '\0');
        std::size_t length = 0;
        U8_APPEND_UNSAFE(out.data(), length, c);
        out.resize(length);
        return out;
    };
    for (const char32_t c : invisible) {
        EXPECT_EQ(strip_invisible_characters("a" + utf8(c) + "b"), "ab")
            << std::hex << static_cast<unsigned>(c);
    }
    // Kept: tab, line feed, carriage return, the joiners, and the neighbours of the ranges.
    for (const char32_t c :
         {char32_t{0x09}, char32_t{0x0A}, char32_t{0x0D}, char32_t{0x20}, char32_t{0x7E},
          char32_t{0xA0}, char32_t{0xAC}, char32_t{0xAE}, char32_t{0x200A}, char32_t{0x200C},
          char32_t{0x200D}, char32_t{0x2027}, char32_t{0x202F}, char32_t{0x2061}, char32_t{0x2065},
          char32_t{0x206A}, char32_t{0xFEFE}, char32_t{0xFFA1}, char32_t{0x1161}}) {
        const std::string kept = "a" + utf8(c) + "b";
        EXPECT_EQ(strip_invisible_characters(kept), kept) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(strip_invisible_characters("\xF0\x9F\x98\x80 ok"), "\xF0\x9F\x98\x80 ok");
    EXPECT_EQ(strip_invisible_characters("bad \xFF byte\xC2\xAD"), "bad \xFF byte");
}

TEST(SupportText, CleansTrimsAndMeasuresInUtf16Units) {
    const std::string face = "\xF0\x9F\x98\x80"; // two units
    const std::string zero_width = "\xE2\x80\x8B";
    const struct {
        std::string text;
        std::optional<std::string> kept; // none: the error's code below
        std::string code;
    } cases[] = {
        {"ab", std::nullopt, "too-short"},
        {"abc", "abc", ""},
        {copies("a", 120), copies("a", 120), ""},
        {copies("a", 121), std::nullopt, "too-long"},
        {copies(face, 60), copies(face, 60), ""},
        {copies(face, 61), std::nullopt, "too-long"},
        {"  " + zero_width + " \t" + zero_width, std::nullopt, "required"},
        {"", std::nullopt, "required"},
        {zero_width + " a" + zero_width + "bc \n", "abc", ""},
        {"a\xC2\xAD"
         "bc",
         "abc", ""},
        {"a" + zero_width + "b", std::nullopt, "too-short"},
    };
    for (const auto& c : cases) {
        const auto checked = check_support_text(c.text, 3, 120, "subject");
        if (c.kept) {
            EXPECT_EQ(checked.value_or("(refused)"), *c.kept) << c.text;
        } else {
            ASSERT_FALSE(checked) << c.text;
            EXPECT_EQ(error_json(checked.error()), invalid(c.code, "subject")) << c.text;
        }
    }
}

TEST(TransactionId, ThreeToSixtyFourLettersDigitsHyphensAndUnderscores) {
    const struct {
        std::string text;
        bool passes;
    } cases[] = {
        {"abc", true},           {"ab", false},   {copies("a", 64), true}, {copies("a", 65), false},
        {"Tx_2024-09-AZ", true}, {"tx 1", false}, {"tx.1", false},         {"tx/1", false},
        {"işlem", false},        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_transaction_id(c.text), c.passes) << c.text;
    }
}

TEST(TicketId, AHyphenatedUuidTrimmedAndLowerCased) {
    const struct {
        std::string id;
        std::optional<std::string> kept;
    } cases[] = {
        {"3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47", "3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47"},
        {" 3F2B8C1E-9A4D-4E7B-8C2F-1D6A5B9E0C47\n", "3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47"},
        {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
        {"{3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47}", std::nullopt},
        {"3f2b8c1e9a4d4e7b8c2f1d6a5b9e0c47", std::nullopt},
        {"3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c4", std::nullopt},
        {"3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47-", std::nullopt},
        {"-3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47", std::nullopt},
        {"3f2b8c1e--9a4d-4e7b-8c2f-1d6a5b9e0c47", std::nullopt},
        {"3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c4g", std::nullopt},
        {"3f2b8c1e-9a4d-4e7b-8c2f1-d6a5b9e0c47", std::nullopt},
        {"3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e 0c4", std::nullopt},
        {"../../api/me", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto checked = check_ticket_id(c.id);
        if (c.kept) {
            EXPECT_EQ(checked.value_or("(refused)"), *c.kept) << c.id;
        } else {
            ASSERT_FALSE(checked) << c.id;
            EXPECT_EQ(error_json(checked.error()), invalid("gecersiz", "id")) << c.id;
        }
    }
}

TEST(SplitToList, EmptyPartsAreKept) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(text::split_to_list("a-b-c", '-'), (Parts{"a", "b", "c"}));
    EXPECT_EQ(text::split_to_list("abc", '-'), (Parts{"abc"}));
    EXPECT_EQ(text::split_to_list("", '-'), (Parts{""}));
    EXPECT_EQ(text::split_to_list("-a--b-", '-'), (Parts{"", "a", "", "b", ""}));
    EXPECT_EQ(text::split_to_list("-", '-'), (Parts{"", ""}));
}

const std::string good_subject = "Charged twice";
const std::string good_body = "I was charged twice for my plan this month.";

NewTicket ticket_of(std::string kind, std::string subject = good_subject,
                    std::string body = good_body,
                    std::optional<std::string> transaction = std::nullopt, bool shareable = false) {
    return {std::move(kind), std::move(subject), std::move(body), std::move(transaction),
            shareable};
}

TEST(NewTicketChecks, RunInOrderKindSubjectBodyReferenceThenCardNumbers) {
    const std::string spaced = "4111 1111 1111 1111";
    const struct {
        NewTicket ticket;
        nlohmann::json error;
    } cases[] = {
        {ticket_of("Sorun", "", ""), invalid("gecersiz", "kind")},
        {ticket_of(" sorun"), invalid("gecersiz", "kind")},
        {ticket_of(""), invalid("gecersiz", "kind")},
        {ticket_of("sorun", "ab", ""), invalid("too-short", "subject")},
        {ticket_of("sorun", copies("a", 121)), invalid("too-long", "subject")},
        {ticket_of("sorun", " \xE2\x80\x8B "), invalid("required", "subject")},
        {ticket_of("hesap", good_subject, "too short", "x"), invalid("too-short", "body")},
        {ticket_of("sorun", good_subject, copies("b", 4001)), invalid("too-long", "body")},
        {ticket_of("sorun", good_subject, " "), invalid("required", "body")},
        // The reference of an account matter: "kart" when it holds a card number.
        {ticket_of("hesap", good_subject, good_body, "tx"), invalid("gecersiz", "transactionId")},
        {ticket_of("hesap", good_subject, good_body, "tx 12"),
         invalid("gecersiz", "transactionId")},
        {ticket_of("hesap", good_subject, good_body, spaced), invalid("kart", "transactionId")},
        {ticket_of("hesap", good_subject, good_body, card16), invalid("kart", "transactionId")},
        {ticket_of("hesap", "card " + card16, "body " + card16, spaced),
         invalid("kart", "transactionId")},
        // The card scan: subject, then body.
        {ticket_of("sorun", "card " + card16, "body " + card16), invalid("kart", "subject")},
        {ticket_of("sorun", good_subject, "my card is " + spaced), invalid("kart", "body")},
        {ticket_of("sorun", good_subject, "my card is 4111-1111-1111-1111"),
         invalid("kart", "body")},
        {ticket_of("sorun", good_subject,
                   "my card is 4111\xC2\xAD"
                   "1111 1111 1111"),
         invalid("kart", "body")},
    };
    for (const auto& c : cases) {
        const auto checked = check_new_ticket(c.ticket);
        ASSERT_FALSE(checked) << c.ticket.kind << " " << c.ticket.subject;
        EXPECT_EQ(error_json(checked.error()), c.error) << c.ticket.kind << " " << c.ticket.subject;
    }
}

TEST(NewTicketChecks, KeepOnlyAnAccountMattersReferenceAndASuggestionsSharing) {
    const struct {
        NewTicket ticket;
        std::optional<std::string> transaction;
        bool shareable;
    } cases[] = {
        {ticket_of("hesap", good_subject, good_body, "  TX-2024_01 \n"), "TX-2024_01", false},
        {ticket_of("sorun", good_subject, good_body, "  TX-2024_01 "), std::nullopt, false},
        {ticket_of("sorun", good_subject, good_body, card16), std::nullopt, false},
        {ticket_of("hesap", good_subject, good_body, "   "), std::nullopt, false},
        {ticket_of("hesap", good_subject, good_body, std::nullopt, true), std::nullopt, false},
        {ticket_of("sikayet", good_subject, good_body, std::nullopt, true), std::nullopt, false},
        {ticket_of("oneri", good_subject, good_body, "abc", true), std::nullopt, true},
        {ticket_of("oneri", good_subject, good_body), std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto checked = check_new_ticket(c.ticket);
        ASSERT_TRUE(checked) << c.ticket.kind << " " << nlohmann::json(checked.error()).dump();
        EXPECT_EQ(checked->transaction, c.transaction) << c.ticket.kind;
        EXPECT_EQ(checked->shareable, c.shareable) << c.ticket.kind;
    }
    const auto cleaned = check_new_ticket(ticket_of("sorun", " \xE2\x80\x8EHello\xE2\x80\x8F ",
                                                    "\xEF\xBB\xBFSome\xC2\xAD"
                                                    "thing is broken\t\n"));
    ASSERT_TRUE(cleaned);
    EXPECT_EQ(cleaned->subject, "Hello");
    EXPECT_EQ(cleaned->body, "Something is broken");
}

TEST(ReplyChecks, OneToFourThousandUnitsWithoutACardNumber) {
    EXPECT_EQ(check_reply_body(" k ").value_or("(refused)"), "k");
    EXPECT_EQ(check_reply_body(copies("b", 4000)).value_or("(refused)"), copies("b", 4000));
    const struct {
        std::string body;
        nlohmann::json error;
    } cases[] = {
        {"\xE2\x81\xA0 ", invalid("required", "body")},
        {copies("b", 4001), invalid("too-long", "body")},
        {"card: " + card13, invalid("kart", "body")},
    };
    for (const auto& c : cases) {
        const auto checked = check_reply_body(c.body);
        ASSERT_FALSE(checked) << c.body;
        EXPECT_EQ(error_json(checked.error()), c.error) << c.body;
    }
}

} // namespace
} // namespace zuv::site::support
