// Agent names, item keys and report ids: the tables the agents' free text is judged by.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "reports/ids.hpp"

namespace zuv::reports {
namespace {

// `id` is empty where the reported name belongs to no known agent.
struct NameCase {
    std::string_view reported;
    std::optional<std::string_view> id;
};

TEST(CanonicalAgentId, BringsReportedNamesToTheReportIds) {
    // A name is trimmed, its ASCII letters are lowered and each space or underscore inside becomes
    // a dash, then the result is looked up among ids and aliases. " CLAUDE-CODE " becomes
    // "claude-code", an alias of "claude", while "claude  code" becomes "claude--code", which is
    // neither.
    const NameCase cases[] = {
        {"Claude Code", "claude"},
        {"claude_code", "claude"},
        {" CLAUDE-CODE ", "claude"},
        {"ClaudeCode", "claude"},
        {"claude-cli", "claude"},
        {"claude  code", std::nullopt}, // two spaces make two dashes
        {"claude\tcode", std::nullopt}, // a tab inside stays
        {"\tclaude\n", "claude"},
        {"\u00a0claude\u00a0", "claude"}, // U+00A0 is White_Space
        {"\u2003Codex\u3000", "codex"},
        {"Oh My Pi", "pi"},
        {"OMP", "pi"},
        {"ohmypi", "pi"},
        {"pi_coding_agent", "pi"},
        {"Pi", "pi"},
        {"Google Antigravity", "antigravity"},
        {"agy", "antigravity"},
        {"OpenAI Codex", "codex"},
        {"codex-cli", "codex"},
        {"Gemini CLI", "gemini"},
        {"geminicli", "gemini"},
        {"cursor-agent", "cursor"},
        {"Cursor CLI", "cursor"},
        {"open_code", "opencode"},
        {"opencode-ai", "opencode"},
        {"Mini SWE Agent", "mini-swe-agent"},
        {"swe_agent", "swe-agent"},
        {"GitLab Duo", "gitlab-duo"},
        {"Open SWE", "open-swe"},
        {"other", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"claude-desktop", std::nullopt},
        {"CLAUDÉ", std::nullopt}, // only ASCII letters are lowered
    };
    for (const NameCase& c : cases) {
        // The quotes in the message make leading and trailing spaces visible when a case fails.
        EXPECT_EQ(canonical_agent_id(c.reported), c.id) << "'" << c.reported << "'";
    }
}

TEST(CanonicalAgentId, KnowsEveryReportIdAsItselfAndEveryAliasOnce) {
    // Each id must map to itself, so a name that is already canonical can be passed through again
    // without change.
    const std::string_view ids[] = {
        "claude",    "codex",     "opencode",       "grok",     "openclaw", "antigravity",
        "kimi",      "qwen",      "gemini",         "pi",       "aider",    "goose",
        "amp",       "droid",     "vibe",           "crush",    "hermes",   "codebuff",
        "plandex",   "rovo",      "qoder",          "trae",     "minimax",  "mimo",
        "cursor",    "copilot",   "kiro",           "cline",    "kilo",     "junie",
        "augment",   "zed",       "codebuddy",      "blackbox", "codegpt",  "devin",
        "openhands", "swe-agent", "mini-swe-agent", "jules",    "replit",   "open-swe",
        "gitlab-duo"};
    // Guards this list: an id dropped from it by accident would otherwise just go untested.
    EXPECT_EQ(std::size(ids), 43u);
    for (const std::string_view id : ids) {
        EXPECT_EQ(canonical_agent_id(id), id);
    }
    // These are already lower case with dashes, so a failure here points at the alias table and
    // not at the clean-up of the text.
    const std::pair<std::string_view, std::string_view> aliases[] = {
        {"omp", "pi"},
        {"ohmypi", "pi"},
        {"oh-my-pi", "pi"},
        {"pi-coding-agent", "pi"},
        {"agy", "antigravity"},
        {"google-antigravity", "antigravity"},
        {"claudecode", "claude"},
        {"claude-cli", "claude"},
        {"claude-code", "claude"},
        {"codex-cli", "codex"},
        {"openai-codex", "codex"},
        {"geminicli", "gemini"},
        {"gemini-cli", "gemini"},
        {"cursor-cli", "cursor"},
        {"cursor-agent", "cursor"},
        {"open-code", "opencode"},
        {"opencode-ai", "opencode"}};
    for (const auto& [alias, id] : aliases) {
        EXPECT_EQ(canonical_agent_id(alias), id) << alias;
    }
}

TEST(MeasurementKey, TakesOnlyTheThreePrefixesAndTheKeyAlphabet) {
    // After "k:", "u:" or "p:" comes a lower-case letter or a digit. Only the characters after
    // that may also be upper case, '-', '_' or '.', which is why "k:pDF" passes and "k:Pdf" does
    // not. The limit of 162 bytes includes the prefix.
    const std::pair<std::string, bool> cases[] = {
        {"k:pdf", true},
        {"k:PDF", false}, // the third byte is upper case
        {"k:pDF", true},
        {"u:0", true},
        {"p:42", true},
        {"k:my-skill_2.0", true},
        {"k:", false},
        {"K:pdf", false},
        {"k:Pdf", false},
        {"k:-x", false},
        {"x:abc", false},
        {"k:a b", false},
        {"k:a/b", false},
        {"k:ab\xc3\xa9", false},
        {"k:" + std::string(160, 'a'), true},  // 162 bytes
        {"k:" + std::string(161, 'a'), false}, // 163 bytes
    };
    for (const auto& [text, is_key] : cases) {
        EXPECT_EQ(is_measurement_key(text), is_key) << text;
    }
}

// RFC 4231's test cases for HMAC-SHA-256.
TEST(HmacSha256Hex, AnswersTheRfcVectors) {
    // Key and message hold raw bytes, many of them not printable, and the digest is lower-case
    // hex.
    struct Vector {
        std::string key;
        std::string message;
        std::string_view digest;
    };
    // The key lengths cover both ways HMAC prepares a key: up to the 64-byte block it is padded
    // with zeros, as with 4, 20 and 25 bytes, and the 131-byte keys are hashed first.
    const Vector vectors[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15"
         "\x16\x17\x18\x19",
         std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. "
         "The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(hmac_sha256_hex(v.key, v.message), v.digest);
    }
    // An empty message is valid input. The digest is 32 bytes, written as two lower-case hex
    // digits each.
    const std::string empty = hmac_sha256_hex("key", "");
    EXPECT_EQ(empty.size(), 64u);
    EXPECT_EQ(empty.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(ReportId, DependsOnTheKeyTheFileAndTheLine) {
    const std::string key(64, 'a');
    const std::string line = R"({"agent":"codex","task":"x"})";
    const std::string first = derive_report_id(key, "codex-20261119.jsonl", line);
    // An id is the first half of the 64 hex digits of the digest.
    EXPECT_EQ(first.size(), 32u);
    // The same key, file name and line give the same id each time. The ingest relies on this to
    // recognize a report it reads again.
    EXPECT_EQ(first, derive_report_id(key, "codex-20261119.jsonl", line));
    // The same line in another file is another report.
    EXPECT_NE(first, derive_report_id(key, "codex-20261120.jsonl", line));
    EXPECT_NE(first, derive_report_id(std::string(64, 'b'), "codex-20261119.jsonl", line));
    // The message is the name, one zero byte and the line, under the key's text as it stands.
    std::string message = "codex-20261119.jsonl";
    // Added as a character, because appending the literal "\0" as a C string would add nothing.
    message.push_back('\0');
    message += line;
    EXPECT_EQ(first, hmac_sha256_hex(key, message).substr(0, 32));
    // Moving a byte across the zero byte gives another message.
    EXPECT_NE(derive_report_id(key, "ab", "c"), derive_report_id(key, "a", "bc"));
}

} // namespace
} // namespace zuv::reports
