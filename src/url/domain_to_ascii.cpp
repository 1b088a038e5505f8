/*
 * Gives a domain its ASCII form by one of two routes. Plain ASCII without a punycode label is
 * lower-cased here, and everything else goes through ICU's UTS #46 processing. Both results then
 * pass the same check for emptiness and forbidden code points.
 */
#include "url/domain_to_ascii.hpp"

#include <algorithm>
#include <memory>

#include <unicode/uidna.h>

#include "url/host_code_points.hpp"

namespace zuv::url {
namespace {

// Lets a unique_ptr close the ICU handle on every way out, the early returns included.
struct IdnaDeleter {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// The faults a browser ignores: it checks neither hyphen placement nor DNS lengths.
constexpr std::uint32_t ignored_errors =
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a label of the ASCII domain begins with "xn--", in any case.
bool has_punycode_label(std::string_view domain) {
    for (;;) {
        const std::size_t dot = domain.find('.');
        // Without a dot, find gives npos and substr takes the whole rest, so the last label is
        // tested before the loop ends.
        const std::string_view label = domain.substr(0, dot);
        if (label.size() >= 4 && lower_ascii(label[0]) == 'x' && lower_ascii(label[1]) == 'n' &&
            label[2] == '-' && label[3] == '-') {
            return true;
        }
        if (dot == std::string_view::npos) {
            return false;
        }
        domain.remove_prefix(dot + 1);
    }
}

bool is_ascii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::optional<std::string> uts46_to_ascii(std::string_view domain) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UIDNA, IdnaDeleter> idna(uidna_openUTS46(
        UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, &status));
    if (U_FAILURE(status) || !idna) {
        return std::nullopt;
    }
    std::string out(domain.size() * 4 + 64, '\0');
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const int32_t length =
        uidna_nameToASCII_UTF8(idna.get(), domain.data(), static_cast<int32_t>(domain.size()),
                               out.data(), static_cast<int32_t>(out.size()), &info, &status);
    // The status tells whether the call worked, a result too long for the buffer included;
    // info.errors holds the faults of the domain itself. A domain whose only fault is a trailing
    // hyphen passes.
    if (U_FAILURE(status) || (info.errors & ~ignored_errors) != 0) {
        return std::nullopt;
    }
    // The unused end of the buffer is NULs, which the caller's check would refuse as forbidden.
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace

std::optional<std::string> domain_to_ascii(std::string_view domain) {
    std::optional<std::string> ascii;
    if (is_ascii(domain) && !has_punycode_label(domain)) {
        ascii.emplace(domain);
        std::ranges::transform(*ascii, ascii->begin(), lower_ascii);
    } else {
        ascii = uts46_to_ascii(domain);
    }
    // This must follow the mapping, which can bring out a delimiter or leave nothing: a lone soft
    // hyphen (U+00AD) maps to the empty text.
    if (!ascii || ascii->empty() || std::ranges::any_of(*ascii, is_forbidden_domain_code_point)) {
        return std::nullopt;
    }
    return ascii;
}

} // namespace zuv::url
