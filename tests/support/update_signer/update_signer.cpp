/*
 * Loads a minisign key pair from the fixtures folder and writes signatures with libsodium in
 * minisign's four-line text form. The constructor starts libsodium and fills the key id and secret
 * key that signature_text() needs, so a signer that exists can sign. The two setting methods wrap
 * a whole text in base64 once more. A key file that cannot be read or has another layout ends in a
 * runtime_error.
 */
#include "support/update_signer/update_signer.hpp"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sodium.h>

namespace zuv::testing {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of a key file is a comment and the second holds the key in base64.
std::string second_line(const std::string& text) {
    const std::size_t start = text.find('\n');
    if (start == std::string::npos) {
        throw std::runtime_error("a key file has one line only");
    }
    const std::size_t end = text.find('\n', start + 1);
    // For "c\nKEY\n" start is 1 and end is 5, so 5 - 1 - 1 = 3 characters are taken from position
    // 2. Without a last newline the rest of the text is taken.
    return text.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

} // namespace

std::string to_base64(std::string_view bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the closing NUL: 3 bytes give 5, of which four characters stay.
    text.pop_back();
    return text;
}

std::string from_base64(std::string_view text) {
    // Decoded bytes are never more than the characters they came from, so this is room enough; the
    // real length is set below.
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        throw std::runtime_error("not base64");
    }
    bytes.resize(length);
    return bytes;
}

UpdateSigner::UpdateSigner(const std::string& name) : name_(name) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium did not start");
    }
    public_text_ = read_file(public_key_file());
    // Unencrypted secret key: "Ed", KDF "\0\0", checksum "B2", salt (32), limits (16), then
    // key id (8), secret key (64), checksum (32).
    const std::string secret = from_base64(second_line(read_file(secret_key_file())));
    // The explicit length 4 keeps the two NULs in the compared string; 158 is the sum of the
    // fields listed above.
    if (secret.size() != 158 || secret.compare(0, 4, std::string("Ed\0\0", 4)) != 0) {
        throw std::runtime_error(name + ".key is not an unencrypted minisign secret key");
    }
    // The key id starts at 2 + 2 + 2 + 32 + 16 = 54, and the secret key right after its 8 bytes,
    // at 62.
    std::memcpy(key_id_.data(), secret.data() + 54, key_id_.size());
    std::memcpy(secret_.data(), secret.data() + 62, secret_.size());
}

std::filesystem::path UpdateSigner::fixtures() {
    return ZUV_UPDATE_FIXTURES;
}

std::filesystem::path UpdateSigner::public_key_file() const {
    return fixtures() / (name_ + ".pub");
}

std::filesystem::path UpdateSigner::secret_key_file() const {
    return fixtures() / (name_ + ".key");
}

std::string UpdateSigner::public_key_setting() const {
    return to_base64(public_text_);
}

std::string UpdateSigner::signature_text(std::string_view bytes, std::string_view trusted_comment,
                                         SignatureKind kind) const {
    std::string message(bytes);
    if (kind == SignatureKind::hashed) {
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()),
                           bytes.size(), nullptr, 0);
        message.assign(reinterpret_cast<const char*>(hash), sizeof hash);
    }
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret_.data());

    // The signature line is 2 + 8 + 64 = 74 bytes before base64. Its first two letters tell a
    // verifier whether to hash the file first.
    std::string line(kind == SignatureKind::hashed ? "ED" : "Ed");
    line.append(reinterpret_cast<const char*>(key_id_.data()), key_id_.size());
    line.append(reinterpret_cast<const char*>(signature), sizeof signature);

    // The second signature covers the first one and the comment's bare text, without the "trusted
    // comment: " label or the newline, so neither can be changed alone.
    std::string global(reinterpret_cast<const char*>(signature), sizeof signature);
    global += trusted_comment;
    unsigned char global_signature[crypto_sign_BYTES];
    crypto_sign_detached(global_signature, nullptr,
                         reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                         secret_.data());

    return "untrusted comment: signature from the tests' signer\n" + to_base64(line) +
           "\ntrusted comment: " + std::string(trusted_comment) + "\n" +
           to_base64(std::string_view(reinterpret_cast<const char*>(global_signature),
                                      sizeof global_signature)) +
           "\n";
}

std::string UpdateSigner::signature_setting(std::string_view bytes,
                                            std::string_view trusted_comment,
                                            SignatureKind kind) const {
    return to_base64(signature_text(bytes, trusted_comment, kind));
}

} // namespace zuv::testing
