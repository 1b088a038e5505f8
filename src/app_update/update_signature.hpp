#pragma once
// The check of a downloaded program against the release's detached signature and the
// configured public key (minisign_text.hpp), with the signed version required: the trusted
// comment must name the version it was signed for as "version:X.Y.Z" (what
// `minisign -S -t "version:X.Y.Z"` writes), and that version must equal the announced one.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::app_update {

inline constexpr char signature_failed_text[] = "The signature verification failed";
inline constexpr char other_key_text[] =
    "The signature was created with a different key than the one provided";
inline constexpr char unexpected_algorithm_text[] = "Unexpected signature algorithm";
inline constexpr char unsupported_algorithm_text[] =
    "This signature algorithm is not supported by this implementation";
inline constexpr char unsigned_version_text[] =
    "The update signature does not specify the version it was signed for, which "
    "`requireSignedVersion` requires. Re-sign and re-publish this release, or disable "
    "`requireSignedVersion`.";

// Nothing when `bytes` carry a valid signature of the key for `announced`; else the failure's
// text. `public_key` and `signature` are the base64 texts of the key and signature files.
[[nodiscard]] std::expected<void, std::string> verify_update_signature(std::string_view public_key,
                                                                       std::string_view signature,
                                                                       std::string_view bytes,
                                                                       std::string_view announced);

} // namespace zuv::app_update
