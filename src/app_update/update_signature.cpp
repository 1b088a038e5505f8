/*
 * Checks a downloaded program against a minisign signature and public key, and returns the text of
 * the first check that fails. The order matters: the key and its id come first, then the signature
 * over the program, then a second signature over the first one plus the trusted comment. Only
 * after both hold is the version read from that comment and compared with the announced one.
 */
#include "app_update/update_signature.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include <sodium.h>

#include "app_update/minisign_text.hpp"
#include "app_update/release_version.hpp"

namespace zuv::app_update {
namespace {

constexpr std::array<char, 2> legacy_algorithm = {'E', 'd'};
constexpr std::array<char, 2> hashed_algorithm = {'E', 'D'};
constexpr std::string_view version_field = "version:";
// The hash is fed in slices, as a file read in turn would be.
constexpr std::size_t hash_slice = 1 << 20;

using Hash = std::array<unsigned char, crypto_generichash_BYTES_MAX>;

// The null key of length 0 makes this a plain, unkeyed hash. BLAKE2b mixes the output length into
// its result, so init and final must be given the same 64 bytes. Empty input skips the loop and
// yields the hash of an empty message.
Hash blake2b_512(std::string_view bytes) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    // substr clamps the last slice: 2.5 MiB is fed as 1 MiB, 1 MiB and 0.5 MiB.
    for (std::size_t at = 0; at < bytes.size(); at += hash_slice) {
        const std::string_view slice = bytes.substr(at, hash_slice);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(slice.data()),
                                  slice.size());
    }
    Hash hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

bool signature_holds(const std::array<std::uint8_t, 64>& signature, const unsigned char* message,
                     std::size_t size, const MinisignKey& key) {
    return crypto_sign_verify_detached(signature.data(), message, size, key.publicKey.data()) == 0;
}

// The version the trusted comment names: a field "version:X" among its tab- or space-separated
// fields.
std::optional<std::string_view> signed_version(std::string_view comment) {
    // "a:5\tversion:1.2.3" drops "a:5" with its tab, then returns "1.2.3". The first match wins
    // and a bare "version:" is passed over. The result points into the caller's text, which must
    // outlive it.
    while (!comment.empty()) {
        const std::size_t end = comment.find_first_of("\t ");
        const std::string_view field = comment.substr(0, end);
        if (field.starts_with(version_field) && field.size() > version_field.size()) {
            return field.substr(version_field.size());
        }
        // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // never end.
        if (end == std::string_view::npos) {
            break;
        }
        comment.remove_prefix(end + 1);
    }
    return std::nullopt;
}

} // namespace

std::expected<void, std::string> verify_update_signature(std::string_view public_key,
                                                         std::string_view signature,
                                                         std::string_view bytes,
                                                         std::string_view announced) {
    // sodium_init answers 1 when the library is already running, so only a negative result is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0) {
        return std::unexpected(
            "The signature cannot be checked: the crypto library did not start.");
    }
    const auto key = decode_minisign_key(public_key);
    if (!key) {
        return std::unexpected(key.error());
    }
    if (key->algorithm != legacy_algorithm) {
        return std::unexpected(unsupported_algorithm_text);
    }
    const auto sig = decode_minisign_signature(signature);
    if (!sig) {
        return std::unexpected(sig.error());
    }
    // Comparing ids first lets a wrong key be reported as such instead of as a failed signature.
    if (sig->keyId != key->keyId) {
        return std::unexpected(other_key_text);
    }
    bool file_signed = false;
    // The signature's own algorithm decides what was signed: the 64-byte hash for "ED", the
    // program's bytes themselves for "Ed".
    if (sig->algorithm == hashed_algorithm) {
        const Hash hash = blake2b_512(bytes);
        file_signed = signature_holds(sig->signature, hash.data(), hash.size(), *key);
    } else if (sig->algorithm == legacy_algorithm) {
        file_signed =
            signature_holds(sig->signature, reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size(), *key);
    } else {
        return std::unexpected(unexpected_algorithm_text);
    }
    if (!file_signed) {
        return std::unexpected(signature_failed_text);
    }
    // The second signature covers the 64 raw signature bytes followed directly by the comment.
    // This ties the comment to this signature, so one copied from another release does not pass.
    std::string global(sig->signature.begin(), sig->signature.end());
    global += sig->trustedComment;
    if (!signature_holds(sig->globalSignature,
                         reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                         *key)) {
        return std::unexpected(signature_failed_text);
    }
    // The comment is trusted only now that its signature holds.
    const std::optional<std::string_view> version = signed_version(sig->trustedComment);
    if (!version) {
        return std::unexpected(unsigned_version_text);
    }
    const std::optional<ReleaseVersion> signed_for = parse_release_version(*version);
    const std::optional<ReleaseVersion> offered = parse_release_version(announced);
    // Parsed versions are compared, not their texts; if either cannot be parsed, the answer is the
    // same refusal.
    if (!signed_for || !offered || *signed_for != *offered) {
        return std::unexpected(fmt::format(
            "The update was signed for version {} but the update endpoint announced version {}. "
            "The endpoint response may have been tampered with to force installing a different "
            "release.",
            *version, announced));
    }
    return {};
}

} // namespace zuv::app_update
