#pragma once
// Small pictures and a valid paid submission for the upload check tests.

#include <string>

#include "site/upload/paid_submission.hpp"
#include "text/base64.hpp"

namespace zuv::site::upload::testing {

// The smallest byte strings each signature rule accepts.
inline std::string png_bytes() {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string(21, '\x01');
    return bytes;
}
inline std::string jpeg_bytes() {
    return "\xFF\xD8\xFF\xE0" + std::string(8, 'j') + "\xFF\xD9";
}
inline std::string webp_bytes() {
    return "RIFF" + std::string(4, '\x10') + "WEBPVP8L" + std::string(8, 'w');
}

inline std::string data_url(const std::string& type, const std::string& bytes) {
    return "data:" + type + ";base64," + text::encode_base64(bytes);
}

inline PaidSubmission valid_submission() {
    PaidSubmission submission;
    submission.title = "Release notes";
    submission.summary = "Writes release notes from the log.";
    submission.price = 20;
    submission.agents = {"claude"};
    submission.files = {{"SKILL.md", "# Release notes"}};
    return submission;
}

} // namespace zuv::site::upload::testing
