/*
 * Checks a contents reply step by step and hands out its text only when the tests pass.
 * file_preview looks at the type, the declared size and the encoding first, then decodes the
 * base64 and tests the real bytes for size, NUL and UTF-8. The first failure ends the call with
 * its own text, so the order of the tests decides what the user reads.
 */
#include "source/file_preview.hpp"

#include <optional>
#include <utility>

#include "source/reply_members.hpp"
#include "text/base64.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::source {
namespace {

constexpr char not_a_text_file_text[] = "Bu öğe metin dosyası değil. GitHub’da aç.";
constexpr char over_preview_limit_text[] = "Dosya 512 KB önizleme sınırını aşıyor. GitHub’da aç.";
constexpr char unsupported_encoding_text[] = "Bu dosyanın önizlemesi desteklenmiyor.";
constexpr char undecodable_text[] = "Dosya içeriği çözümlenemedi.";
constexpr char binary_or_large_text[] = "İkili veya büyük dosya; GitHub’da aç.";
constexpr char not_utf8_text[] = "Bu dosya UTF-8 metin değil. GitHub’da aç.";

bool is_string(const nlohmann::json& reply, std::string_view key, std::string_view expected) {
    const std::string* value = string_member(reply, key);
    return value != nullptr && *value == expected;
}

// A JSON integer from 0 to the limit; a fraction, a sign or another type is refused.
bool declared_size_fits(const nlohmann::json& size) {
    // Tested first because is_number_integer is true for unsigned values too, and one above the
    // signed range must not be read as int64. 524288 fits, 524289 does not, and 512.0 is a
    // fraction type and is refused.
    if (size.is_number_unsigned()) {
        return size.get<std::uint64_t>() <= preview_limit;
    }
    return size.is_number_integer() && size.get<std::int64_t>() >= 0 &&
           size.get<std::int64_t>() <= static_cast<std::int64_t>(preview_limit);
}

// The content without the ASCII white space GitHub breaks its base64 into lines with.
std::string without_white_space(const nlohmann::json& content) {
    std::string packed;
    if (!content.is_string()) {
        return packed;
    }
    const auto& text = content.get_ref<const std::string&>();
    packed.reserve(text.size());
    for (const char c : text) {
        if (c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != ' ') {
            packed += c;
        }
    }
    return packed;
}

} // namespace

std::expected<nlohmann::json, std::string> file_preview(const nlohmann::json& reply) {
    // A submodule can be reported with the type "file", so the type alone does not settle it.
    if (!is_string(reply, "type", "file") || reply.contains("submodule_git_url")) {
        return std::unexpected(not_a_text_file_text);
    }
    const nlohmann::json& size = member_or_null(reply, "size");
    // Refusing on the declared size saves decoding a large content.
    if (!declared_size_fits(size)) {
        return std::unexpected(over_preview_limit_text);
    }
    if (!is_string(reply, "encoding", "base64")) {
        return std::unexpected(unsupported_encoding_text);
    }
    auto bytes = text::decode_base64(without_white_space(member_or_null(reply, "content")));
    if (!bytes) {
        return std::unexpected(undecodable_text);
    }
    // The declared size is only a claim, so the decoded bytes are measured again. NUL is valid
    // UTF-8 and would pass the next test, hence the separate search for it.
    if (bytes->size() > preview_limit || bytes->find('\0') != std::string::npos) {
        return std::unexpected(binary_or_large_text);
    }
    // nlohmann's dump throws by default on a string that is not UTF-8, so such bytes must not
    // enter the preview.
    if (!text::is_well_formed_utf8(*bytes)) {
        return std::unexpected(not_utf8_text);
    }
    nlohmann::json preview = nlohmann::json::object();
    preview["text"] = std::move(*bytes);
    preview["path"] = member_or_null(reply, "path");
    preview["url"] = member_or_null(reply, "html_url");
    preview["size"] = size;
    return preview;
}

} // namespace zuv::source
