// The documents are assembled into read-only data with .incbin (the build passes their paths
// and rebuilds this file when they change), so no generated source holds their bytes.

#include "catalog/embedded_documents.hpp"

#include <cstddef>

// Places the file's bytes in a read-only section between the labels symbol_begin and symbol_end.
// `path` must be a string literal, because it is joined to the neighbouring literals. The labels
// are global so that the declarations below can link to them, and hidden so that they are not
// exported from the linked binary. The zero byte follows the end label and so is not part of the
// length. Without .previous, whatever the compiler emits next would land in this section.
#define ZUV_EMBED(symbol, path)                                                                    \
    __asm__(".section .rodata." #symbol ",\"a\",@progbits\n"                                       \
            ".balign 16\n"                                                                         \
            ".globl " #symbol "_begin\n"                                                           \
            ".hidden " #symbol "_begin\n"                                                          \
            ".type " #symbol "_begin, @object\n" #symbol "_begin:\n"                               \
            ".incbin \"" path "\"\n"                                                               \
            ".globl " #symbol "_end\n"                                                             \
            ".hidden " #symbol "_end\n" #symbol "_end:\n"                                          \
            ".byte 0\n"                                                                            \
            ".previous\n")

// The first argument must match the names declared below, less _begin and _end; a mismatch
// surfaces as an undefined symbol when linking.
ZUV_EMBED(zuv_catalog_document, ZUV_CATALOG_DOCUMENT_PATH);
ZUV_EMBED(zuv_picks_document, ZUV_PICKS_DOCUMENT_PATH);
ZUV_EMBED(zuv_summaries_document, ZUV_SUMMARIES_DOCUMENT_PATH);

extern "C" {
// Declared as arrays because the label's address is itself the start of the data; a pointer
// declaration would read the document's first bytes as an address.
extern const char zuv_catalog_document_begin[];
extern const char zuv_catalog_document_end[];
extern const char zuv_picks_document_begin[];
extern const char zuv_picks_document_end[];
extern const char zuv_summaries_document_begin[];
extern const char zuv_summaries_document_end[];
}

namespace zuv::catalog {

std::string_view embedded_catalog_document() {
    // The length is the distance between the labels, so zero bytes inside a document do not cut it
    // short. The view stays valid for the whole run of the program.
    return {zuv_catalog_document_begin,
            static_cast<std::size_t>(zuv_catalog_document_end - zuv_catalog_document_begin)};
}

std::string_view embedded_picks_document() {
    return {zuv_picks_document_begin,
            static_cast<std::size_t>(zuv_picks_document_end - zuv_picks_document_begin)};
}

std::string_view embedded_editorial_summaries_document() {
    return {zuv_summaries_document_begin,
            static_cast<std::size_t>(zuv_summaries_document_end - zuv_summaries_document_begin)};
}

} // namespace zuv::catalog
