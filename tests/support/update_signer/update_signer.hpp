#pragma once
// Signs update packages as a release would, in the minisign format, with a key pair of
// tests/fixtures/update ("test-update", or "other-update" for a foreign key). The secret keys
// there are unencrypted and serve the tests only.
//
//   const UpdateSigner signer("test-update");
//   manifest["signature"] = signer.signature_setting(bytes, "version:0.9.1");
//   settings.publicKey = signer.public_key_setting();

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::testing {

enum class SignatureKind {
    hashed, // "ED": over the BLAKE2b-512 of the file (what minisign writes)
    legacy, // "Ed": over the file itself
};

class UpdateSigner {
public:
    // Reads the key pair `{name}.key` and `{name}.pub`; throws when they do not read.
    explicit UpdateSigner(const std::string& name);

    static std::filesystem::path fixtures();
    std::filesystem::path public_key_file() const;
    std::filesystem::path secret_key_file() const;

    // The public key file's text, and its base64 (the form of the update key setting).
    const std::string& public_key_text() const { return public_text_; }
    std::string public_key_setting() const;

    // The signature file's text for `bytes` with this trusted comment, and its base64 (the
    // form of a manifest's `signature`).
    std::string signature_text(std::string_view bytes, std::string_view trusted_comment,
                               SignatureKind kind = SignatureKind::hashed) const;
    std::string signature_setting(std::string_view bytes, std::string_view trusted_comment,
                                  SignatureKind kind = SignatureKind::hashed) const;

private:
    std::string name_;
    std::string public_text_;
    std::array<std::uint8_t, 8> key_id_{};
    std::array<std::uint8_t, 64> secret_{};
};

// Plain base64 of bytes, and back (throws on bad text): to build and take apart settings.
std::string to_base64(std::string_view bytes);
std::string from_base64(std::string_view text);

} // namespace zuv::testing
