// The account commands' own checks: addresses, passwords and the tokens of pasted links.

#include <string>

#include <gtest/gtest.h>

#include "site/commands/account_checks.hpp"

namespace zuv::site::commands {
namespace {

// The validation code of a failed check, or the answer of one that passed.
template <class T>
std::string outcome(const std::expected<T, SiteError>& result) {
    // Code and field are both optional; an absent one leaves its place empty. A weak password
    // reads "fails zayif-sifre password".
    if (!result) {
        return "fails " + result.error().code.value_or("") + " " +
               result.error().field.value_or("");
    }
    // A check without a value has nothing to return, and the other branch would not compile for
    // void, so the choice must be made at compile time.
    if constexpr (std::is_void_v<T>) {
        return "passes";
    } else {
        // The value is what the check made of the input, so a table also sees trimming and
        // lower-casing.
        return *result;
    }
}

// Used for the address and the token tables. The expected text is what outcome returns: the
// cleaned value, or "fails" with code and field.
struct CheckCase {
    const char* what;
    std::string input;
    std::string expected;
};

TEST(CheckEmail, TrimsLowerCasesAndJudgesTheAddress) {
    // The limit counts bytes: 242 letters and the 12 of "@example.com" make 254 and pass, one
    // letter more fails. White space beyond ASCII is trimmed too, so an input made only of it is
    // reported as required, not as a malformed address. The domain needs a dot that is neither its
    // first nor its last character: "b.c." has one, "com." does not.
    const CheckCase cases[] = {
        {"capitals and spaces around", "  Ada@Example.COM \t", "ada@example.com"},
        {"full lower-casing beyond ASCII", "ÇAĞ@ÖRNEK.ORG", "çağ@örnek.org"},
        {"a dot in the domain after the first", "a@b.c.", "a@b.c."},
        {"empty", "", "fails required email"},
        {"white space only", " \u00a0\u2003", "fails required email"},
        {"two bytes", "a@", "fails email email"},
        {"begins with @", "@example.com", "fails email email"},
        {"two @", "a@b@example.com", "fails email email"},
        {"a domain without a dot", "a@example", "fails email email"},
        {"a domain beginning with its only dot", "a@.com", "fails email email"},
        {"a domain ending with its only dot", "a@com.", "fails email email"},
        {"a space inside", "a b@example.com", "fails email email"},
        {"a no-break space inside", "a\u00a0b@example.com", "fails email email"},
        {"254 bytes", std::string(242, 'a') + "@example.com",
         std::string(242, 'a') + "@example.com"},
        {"255 bytes", std::string(243, 'a') + "@example.com", "fails email email"},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(outcome(check_email(c.input)), c.expected) << c.what;
    }
}

TEST(CheckPassword, RefusesWeakAndLongPasswords) {
    struct PasswordCase {
        const char* what;
        std::string password;
        std::string email;
        std::string expected;
    };
    const std::string email = "ada@example.com";
    // The minimum of 15 counts characters and the maximum of 200 counts bytes: fifteen two-byte
    // letters pass at 30 bytes. Too long is reported before weak, as 201 equal letters show. The
    // address in capitals is itself 15 characters and the local part 18, so only the comparison
    // with the address, which ignores case, can refuse them.
    const PasswordCase cases[] = {
        {"14 characters", "abcdefghijklmn", email, "fails zayif-sifre password"},
        {"15 mixed characters", "abcdefghijklmnO", email, "passes"},
        {"one letter 15 times", std::string(15, 'x'), email, "fails zayif-sifre password"},
        {"the address in capitals", "ADA@EXAMPLE.COM", email, "fails zayif-sifre password"},
        {"a long local part", "averylonglocalpart", "averylonglocalpart@example.com",
         "fails zayif-sifre password"},
        {"15 two-byte characters", "çğıöşüÇĞİÖŞÜçğı", email, "passes"},
        {"200 bytes", std::string(199, 'a') + "b", email, "passes"},
        {"201 bytes of anything", std::string(201, 'a'), email, "fails too-long password"},
        {"the field is the caller's", "short", email, "fails zayif-sifre next"},
    };
    for (const PasswordCase& c : cases) {
        // The field name is read back from the end of the expected text; only the last row asks
        // for "next".
        const std::string field = c.expected.ends_with("next") ? "next" : "password";
        EXPECT_EQ(outcome(check_password(c.password, c.email, field)), c.expected) << c.what;
    }
}

TEST(TokenFromLink, TakesTheDigitsAfterTheLastParameter) {
    const std::string token(64, 'a');
    // Well formed as well, so taking the wrong occurrence would show up as zeros instead of a
    // failure.
    const std::string other(64, '0');
    // The digits may be followed by another parameter, but 65 of them are refused, not cut to 64.
    // Upper-case digits come back in lower case. Without the parameter the text itself is taken as
    // the token.
    const CheckCase cases[] = {
        {"a link with more parameters", "https://site.example/dogrula?verify=" + token + "&x=1",
         token},
        {"the token alone, spaces around", "  " + token + "\n", token},
        {"a fragment", "https://site.example/#verify=" + token, token},
        {"upper-case digits", "verify=" + std::string(64, 'A'), token},
        {"the last occurrence counts", "verify=" + other + " verify=" + token, token},
        {"63 digits", "verify=" + std::string(63, 'a'), "fails baglanti-gecersiz token"},
        {"65 digits", "verify=" + std::string(65, 'a'), "fails baglanti-gecersiz token"},
        {"another parameter's name", "reset=" + token + "x", "fails baglanti-gecersiz token"},
        {"empty", "", "fails baglanti-gecersiz token"},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(outcome(token_from_link(c.input, "verify")), c.expected) << c.what;
    }
    // The parameter name comes from the caller, so the same function serves the reset links.
    EXPECT_EQ(outcome(token_from_link("?reset=" + token, "reset")), token);
}

TEST(MailLocale, OnlyExactlyEnIsEnglish) {
    EXPECT_EQ(mail_locale("en"), "en");
    // Neither another case nor a region suffix counts as English.
    for (const char* other : {"EN", "en-GB", "", "tr", "de"}) {
        EXPECT_EQ(mail_locale(std::string(other)), "tr") << other;
    }
    EXPECT_EQ(mail_locale(std::nullopt), "tr");
}

TEST(NewPasswords, ResetAndSignInRules) {
    // With no address and no variety rule, fifteen equal letters pass here, although
    // check_password refuses them.
    EXPECT_EQ(outcome(check_new_password(std::string(15, 'x'))), "passes");
    EXPECT_EQ(outcome(check_new_password(std::string(14, 'x'))), "fails zayif-sifre password");
    EXPECT_EQ(outcome(check_new_password(std::string(201, 'x'))), "fails too-long password");
    EXPECT_EQ(outcome(check_sign_in_password("")), "fails required password");
    // Passwords are not trimmed, so one blank is not empty. Signing in has no minimum length, only
    // the upper limit.
    EXPECT_EQ(outcome(check_sign_in_password(" ")), "passes");
    EXPECT_EQ(outcome(check_sign_in_password(std::string(201, 'x'))), "fails too-long password");
}

} // namespace
} // namespace zuv::site::commands
