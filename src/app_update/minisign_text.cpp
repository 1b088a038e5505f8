/*
 * Decodes a public key and a detached signature from base64 text into fixed-size arrays. Both take
 * the same path: the outer base64 yields a file, the file is cut into lines, the comment prefixes
 * are checked, and the inner base64 must give an exact length before its bytes are copied out.
 * Errors travel up as sentence fragments, which each decoder completes with its own opening. The
 * algorithm letters are copied as they stand, and no signature is verified here.
 */
#include "app_update/minisign_text.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "text/base64.hpp"

namespace zuv::app_update {
namespace {

constexpr char untrusted_prefix[] = "untrusted comment: ";
constexpr char trusted_prefix[] = "trusted comment: ";
constexpr std::size_t key_bytes = 2 + 8 + 32;
constexpr std::size_t signature_bytes = 2 + 8 + 64;
constexpr std::size_t global_signature_bytes = 64;

// A file's text cut into lines; a "\r" before the line feed is dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The views point into `text`, so the decoded file must stay alive as long as its lines are
    // used.
    std::vector<std::string_view> lines;
    // A final line feed adds no empty line, while an empty line in the middle is kept: "a\n\nb\n"
    // gives "a", "" and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Base64 of exactly `size` bytes, else the failure.
std::expected<std::string, std::string> sized_base64(std::string_view text, std::size_t size) {
    auto bytes = text::decode_base64(text);
    if (!bytes) {
        return bytes;
    }
    // The text has no subject, so that a caller can put one before it: "its key line " and "holds
    // 40 bytes, not 42".
    if (bytes->size() != size) {
        return std::unexpected("holds " + std::to_string(bytes->size()) + " bytes, not " +
                               std::to_string(size));
    }
    return bytes;
}

// Copies N bytes without checking, so T must be one byte wide and `from` must hold at least N. The
// callers here meet this by passing slices of text whose length sized_base64 has fixed.
template <std::size_t N, class T>
void copy_into(std::array<T, N>& to, std::string_view from) {
    std::memcpy(to.data(), from.data(), N);
}

} // namespace

std::expected<MinisignKey, std::string> decode_minisign_key(std::string_view text) {
    const auto failed = [](const std::string& why) {
        return std::unexpected("The update public key cannot be decoded: " + why + ".");
    };
    if (text.empty()) {
        return failed("no key is configured");
    }
    const auto file = text::decode_base64(text);
    if (!file) {
        return failed("the setting " + file.error());
    }
    const std::vector<std::string_view> lines = lines_of(*file);
    // The count is tested first, so that lines[0] and lines[1] exist. Lines after the second are
    // ignored.
    if (lines.size() < 2 || !lines[0].starts_with(untrusted_prefix)) {
        return failed("it is not a key file (a comment line, then the key)");
    }
    const auto key = sized_base64(lines[1], key_bytes);
    if (!key) {
        return failed("its key line " + key.error());
    }
    MinisignKey decoded;
    // The 42 bytes split into 0 to 1 for the algorithm, 2 to 9 for the key id and 10 to 41 for the
    // key.
    copy_into(decoded.algorithm, std::string_view(*key).substr(0, 2));
    copy_into(decoded.keyId, std::string_view(*key).substr(2, 8));
    copy_into(decoded.publicKey, std::string_view(*key).substr(10, 32));
    return decoded;
}

std::expected<MinisignSignature, std::string> decode_minisign_signature(std::string_view text) {
    const auto failed = [](const std::string& why) {
        return std::unexpected("The update signature cannot be decoded: " + why + ".");
    };
    const auto file = text::decode_base64(text);
    if (!file) {
        return failed("the manifest's `signature` " + file.error());
    }
    const std::vector<std::string_view> lines = lines_of(*file);
    // All four lines must be there before lines[2] is looked at; further lines are ignored.
    if (lines.size() < 4 || !lines[0].starts_with(untrusted_prefix) ||
        !lines[2].starts_with(trusted_prefix)) {
        return failed("it is not a signature file (a comment line, the signature, the trusted "
                      "comment and its signature)");
    }
    const auto signature = sized_base64(lines[1], signature_bytes);
    if (!signature) {
        return failed("its signature line " + signature.error());
    }
    const auto global = sized_base64(lines[3], global_signature_bytes);
    if (!global) {
        return failed("its trusted comment's signature " + global.error());
    }
    MinisignSignature decoded;
    copy_into(decoded.algorithm, std::string_view(*signature).substr(0, 2));
    copy_into(decoded.keyId, std::string_view(*signature).substr(2, 8));
    copy_into(decoded.signature, std::string_view(*signature).substr(10, 64));
    // The prefix is cut off because the global signature covers the first signature followed by
    // the text alone.
    decoded.trustedComment = std::string(lines[2].substr(std::strlen(trusted_prefix)));
    copy_into(decoded.globalSignature, *global);
    return decoded;
}

} // namespace zuv::app_update
