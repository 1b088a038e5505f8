// The signature rules of a downloaded program: the key ids, both algorithms, every signed part
// of the signature file, the signed version, texts that do not decode, and the same files as
// Debian's minisign writes and reads them.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app_update/update_signature.hpp"
#include "app_update/update_test_support.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "support/update_signer/update_signer.hpp"

namespace zuv::app_update {
namespace {

using zuv::testing::from_base64;
using zuv::testing::SignatureKind;
using zuv::testing::to_base64;
using zuv::testing::UpdateSigner;

using Verdict = std::expected<void, std::string>;

// Split in two because a hex escape takes in every hex digit that follows: joined together, the E
// of ELF would become part of it.
const std::string program_bytes = "\x7f"
                                  "ELF the new program, version 0.9.1\n";

// An expected without an error, so a verdict can be compared with == in the tables, error text
// included.
Verdict passes() {
    return {};
}
Verdict fails(std::string text) {
    return std::unexpected(std::move(text));
}

// A signature file's text with one byte of one line changed (the line's base64 decoded,
// changed at `at` and encoded again).
std::string flip_in_line(const std::string& signature_text, int line, std::size_t at) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < signature_text.size()) {
        // Relies on every line, the last one too, ending with a newline, as the text of a
        // signature file does.
        const std::size_t end = signature_text.find('\n', start);
        lines.push_back(signature_text.substr(start, end - start));
        start = end + 1;
    }
    // Lines count from 0: 1 is the signature and 3 is the global signature, the two that hold
    // base64.
    std::string bytes = from_base64(lines.at(line));
    // Flipping the lowest bit always gives a different byte and keeps the length, so the line
    // still decodes and the failure comes from verification. A position outside the bytes throws.
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x01);
    lines.at(line) = to_base64(bytes);
    std::string text;
    for (const std::string& each : lines) {
        text += each + "\n";
    }
    return text;
}

struct SignatureCase {
    const char* name;
    std::string signature; // the manifest's `signature`
    std::string bytes;     // what was downloaded
    std::string announced; // the manifest's version
    Verdict verdict;
};

// Each failing case breaks one thing and leaves the rest valid, so the expected text names the
// rule that caught it. The flipped byte 20 of the signature line lies after the two algorithm
// bytes and the eight bytes of the key id; a flip among those would bring a different refusal.
TEST(UpdateSignature, EveryPartOfTheSignatureIsChecked) {
    const UpdateSigner signer("test-update");
    const UpdateSigner other("other-update");
    // The plain text of the signature file. The manifest carries it as base64, so the cases that
    // edit it encode it again afterwards.
    const std::string text = signer.signature_text(program_bytes, "version:0.9.1");
    std::string changed_file = program_bytes;
    // Index 5 is the t of "the", after the 0x7f byte, ELF and a space. The length stays the same
    // and just the content differs.
    changed_file[5] = 'e';

    const std::vector<SignatureCase> cases = {
        {"hashed", signer.signature_setting(program_bytes, "version:0.9.1"), program_bytes, "0.9.1",
         passes()},
        {"legacy", signer.signature_setting(program_bytes, "version:0.9.1", SignatureKind::legacy),
         program_bytes, "0.9.1", passes()},
        {"version among minisign's own fields",
         signer.signature_setting(program_bytes, "timestamp:1765000000\tversion:v0.9.1\thashed"),
         program_bytes, "0.9.1", passes()},
        {"another key", other.signature_setting(program_bytes, "version:0.9.1"), program_bytes,
         "0.9.1", fails(other_key_text)},
        {"a flipped byte in the file", to_base64(text), changed_file, "0.9.1",
         fails(signature_failed_text)},
        {"a flipped byte in the signature", to_base64(flip_in_line(text, 1, 20)), program_bytes,
         "0.9.1", fails(signature_failed_text)},
        {"a flipped byte in the global signature", to_base64(flip_in_line(text, 3, 7)),
         program_bytes, "0.9.1", fails(signature_failed_text)},
        {"a trusted comment changed after signing",
         [&] {
             std::string forged = text;
             // The announced version in this case is 0.9.2 too, so comparing versions would find
             // nothing wrong. What fails is the global signature, which covers the trusted
             // comment.
             forged.replace(forged.find("version:0.9.1"), 13, "version:0.9.2");
             return to_base64(forged);
         }(),
         program_bytes, "0.9.2", fails(signature_failed_text)},
        {"an unknown algorithm",
         [&] {
             std::string forged = text;
             const std::size_t line = forged.find('\n') + 1;
             // The signature line holds 74 bytes: 2 for the algorithm, 8 for the key id and 64 for
             // the signature. In base64 that is 25 groups of four, or 100 characters.
             std::string bytes = from_base64(forged.substr(line, 100));
             // The second algorithm byte. The key id behind it stays as it was, so the refusal is
             // about the algorithm and not about another key.
             bytes[1] = 'X';
             // The number of bytes has not changed, so the new line is again 100 characters long
             // and fits the old place exactly.
             forged.replace(line, 100, to_base64(bytes));
             return to_base64(forged);
         }(),
         program_bytes, "0.9.1", fails(unexpected_algorithm_text)},
        {"no version in the trusted comment",
         signer.signature_setting(program_bytes, "timestamp:1765000000\tfile:zuv-skills"),
         program_bytes, "0.9.1", fails(unsigned_version_text)},
        {"signed for another version", signer.signature_setting(program_bytes, "version:0.9.0"),
         program_bytes, "0.9.1",
         fails("The update was signed for version 0.9.0 but the update endpoint announced "
               "version 0.9.1. The endpoint response may have been tampered with to force "
               "installing a different release.")},
        {"a signature that is not base64", "not base64 at all!", program_bytes, "0.9.1",
         fails("The update signature cannot be decoded: the manifest's `signature` is not "
               "base64.")},
        {"a signature line with a byte past ASCII",
         to_base64("untrusted comment: x\n\xff" + std::string(98, 'A') +
                   "=\ntrusted comment: version:0.9.1\n" + std::string(86, 'A') + "==\n"),
         program_bytes, "0.9.1",
         fails("The update signature cannot be decoded: its signature line is not base64.")},
        {"a signature file of two lines", to_base64("untrusted comment: x\nRUQ=\n"), program_bytes,
         "0.9.1",
         fails("The update signature cannot be decoded: it is not a signature file (a comment "
               "line, the signature, the trusted comment and its signature).")},
    };
    for (const SignatureCase& each : cases) {
        EXPECT_EQ(verify_update_signature(signer.public_key_setting(), each.signature, each.bytes,
                                          each.announced),
                  each.verdict)
            << each.name;
    }
}

// One case for each way a key setting can fail to decode. RWQ= has the right form but gives 2
// bytes. The line with \xff has 56 characters, the right length for 42 bytes, so its one bad byte
// is what gets reported. The last text has a single line and therefore no comment line before the
// key.
TEST(UpdateSignature, AKeySettingThatDoesNotDecodeIsNamed) {
    const UpdateSigner signer("test-update");
    // A valid signature for these bytes and this version, so each refusal below can come from the
    // key setting alone.
    const std::string signature = signer.signature_setting(program_bytes, "version:0.9.1");
    const struct {
        std::string key;
        std::string text;
    } cases[] = {
        {"", "The update public key cannot be decoded: no key is configured."},
        {"%%%", "The update public key cannot be decoded: the setting is not base64."},
        {to_base64("untrusted comment: k\nRWQ\xff" + std::string(52, 'A') + "\n"),
         "The update public key cannot be decoded: its key line is not base64."},
        {to_base64("untrusted comment: k\nRWQ=\n"),
         "The update public key cannot be decoded: its key line holds 2 bytes, not 42."},
        {to_base64("RWReEL2bOyVuKnUV\n"), "The update public key cannot be decoded: it is not a "
                                          "key file (a comment line, then the key)."},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(verify_update_signature(each.key, signature, program_bytes, "0.9.1"),
                  fails(each.text))
            << each.key;
    }
    // 152 characters are 38 groups of four, so the setting encodes a key file of 112 to 114 bytes:
    // its comment line and the 56 characters of the key.
    EXPECT_EQ(signer.public_key_setting().size(), 152U);
}

// Debian's minisign, run as a person would on the release machine.
int run_minisign(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    // Returns the exit status, 0 when minisign is satisfied, or -1 if it does not end within 30
    // seconds.
    zuv::testing::ChildProcess minisign("/usr/bin/minisign", args, {}, folder);
    return minisign.wait_for_exit(std::chrono::seconds(30)).value_or(-1);
}

TEST(UpdateSignature, SignaturesPassBetweenOursAndMinisign) {
    // A missing tool fails the test instead of skipping it, so the comparison cannot drop out
    // unnoticed.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/minisign")) << "Debian's minisign is missing";
    const UpdateSigner signer("test-update");
    const zuv::testing::TempDir folder;
    const std::filesystem::path file = folder / "zuv-skills";
    // Minisign reads the program from a file, while our own check is given the same bytes from
    // memory.
    testing::write_text(file, program_bytes);

    // Ours, checked by minisign.
    testing::write_text(folder / "ours.minisig",
                        signer.signature_text(program_bytes, "version:0.9.1"));
    // -V verifies the file given by -m against the signature file given by -x, with the public key
    // from -p; -q keeps it quiet. The exit status is the verdict.
    EXPECT_EQ(run_minisign({"-V", "-q", "-p", signer.public_key_file().string(), "-m",
                            file.string(), "-x", (folder / "ours.minisig").string()},
                           folder.path()),
              0);

    // Minisign's, checked by ours.
    ASSERT_EQ(run_minisign({"-S", "-s", signer.secret_key_file().string(), "-m", file.string(),
                            "-x", (folder / "theirs.minisig").string(), "-t", "version:0.9.1"},
                           folder.path()),
              0);
    // The signature was made with version:0.9.1 as its trusted comment (-t), since our check
    // refuses one that has no signed version in it.
    const std::string theirs = testing::read_text(folder / "theirs.minisig");
    EXPECT_EQ(verify_update_signature(signer.public_key_setting(), to_base64(theirs), program_bytes,
                                      "0.9.1"),
              passes());
    // The same signature with one byte added to the program must fail; this shows that the pass
    // above depends on the content.
    EXPECT_EQ(verify_update_signature(signer.public_key_setting(), to_base64(theirs),
                                      program_bytes + "!", "0.9.1"),
              fails(signature_failed_text));
}

} // namespace
} // namespace zuv::app_update
