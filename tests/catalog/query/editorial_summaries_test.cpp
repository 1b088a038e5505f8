// The editorial summaries: the embedded document is the data file the interface reads too, and
// lookups match the repository and the name exactly.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalog/embedded_documents.hpp"
#include "catalog/query/editorial_summaries.hpp"
#include "support/project_folders.hpp"

namespace zuv::catalog {
namespace {

// Compares the document built into the program with the data file in the source folder, checks its
// line endings, and looks up single summaries. The file is read in binary mode so that its CR LF
// pairs arrive unchanged for the byte comparison.
std::string data_file() {
    std::ifstream in(zuv::testing::source_folder() / "data/editorial-summaries.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EditorialSummaries, EmbeddedDocumentIsTheDataFileByteForByte) {
    const std::string file = data_file();
    // A file that can't be opened gives an empty text, so this stops the test with a clear cause.
    ASSERT_FALSE(file.empty());
    // Compared inside EXPECT_TRUE, so a difference doesn't print both documents in full.
    EXPECT_TRUE(file == embedded_editorial_summaries_document());
}

TEST(EditorialSummaries, DocumentKeepsTwoSpaceIndentAndCrLf) {
    const std::string_view text = embedded_editorial_summaries_document();
    EXPECT_TRUE(text.starts_with("{\r\n  \"anthropics/skills\": {\r\n    \"docx\": "));
    EXPECT_TRUE(text.ends_with("\r\n  }\r\n}"));
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        // Keeps at - 1 from wrapping around when the text starts with a line feed.
        ASSERT_GT(at, 0u);
        EXPECT_EQ(text[at - 1], '\r') << "bare line feed at byte " << at;
    }
}

TEST(EditorialSummaries, LooksUpRepositoryAndNameExactly) {
    EXPECT_EQ(editorial_summary("anthropics/skills", "pdf"),
              "PDF dosyalarını okur, birleştirir, böler, form alanlarını doldurur ve metinlerini "
              "çıkarır.");
    EXPECT_EQ(editorial_summary("Anthropics/skills", "pdf"), "");
    EXPECT_EQ(editorial_summary("anthropics/skills", "PDF"), "");
    EXPECT_EQ(editorial_summary("trailofbits/skills", "pdf"), "");
}

} // namespace
} // namespace zuv::catalog
