/*
 * Holds the summaries as one JSON text in a static constant array and hands out a view of it, so
 * nothing is copied and the view stays valid for the whole run.
 */
#include "catalog/query/editorial_summaries_document.hpp"

namespace zuv::catalog {

// Adjacent literals are joined into one, so a summary split over two source lines is still a
// single JSON string, and the space at the break has to stay in one of the halves. Entries are
// separated by commas, with none after the last of an object; one misplaced comma makes the whole
// document invalid, not just its own entry. The Turkish letters need a UTF-8 literal encoding, as
// JSON text is exchanged in UTF-8.
std::string_view editorial_summaries_document() {
    // Two-space indentation and CRLF line ends, as the document is kept.
    static constexpr char document[] =
        "{\r\n"
        "  \"anthropics/skills\": {\r\n"
        "    \"docx\": \"Word belgelerini oluşturur, düzenler ve içindeki izlenen değişiklikleri "
        "ve yorumları korur.\",\r\n"
        "    \"pdf\": \"PDF dosyalarını okur, birleştirir, böler, form alanlarını doldurur ve "
        "metinlerini çıkarır.\",\r\n"
        "    \"pptx\": \"Sunum dosyalarını sıfırdan kurar ya da var olan slaytları düzenleyip "
        "yeniden düzenler.\",\r\n"
        "    \"xlsx\": \"Elektronik tabloları formülleriyle oluşturur, verileri çözümler ve "
        "grafikler hazırlar.\",\r\n"
        "    \"frontend-design\": \"Arayüzlere sıradan şablonlardan uzak, bilinçli ve özgün bir "
        "görsel tasarım kazandırır.\",\r\n"
        "    \"mcp-builder\": \"Model Context Protocol sunucularını iyi tanımlanmış araçlar ve "
        "sağlam hata yönetimiyle kurmaya yardım eder.\",\r\n"
        "    \"webapp-testing\": \"Yerel web uygulamalarını Playwright ile açar, tıklar, ekran "
        "görüntüsü alır ve sınar.\"\r\n"
        "  },\r\n"
        "  \"trailofbits/skills\": {\r\n"
        "    \"dwarf-expert\": \"Derlenmiş ikili dosyalardaki DWARF hata ayıklama bilgilerini "
        "inceler ve yorumlar.\",\r\n"
        "    \"firebase-apk-scanner\": \"Android APK paketlerini açar ve içlerindeki Firebase "
        "yapılandırma açıklarını arar.\",\r\n"
        "    \"constant-time-analysis\": \"Kriptografik koddaki zamanlama yan kanallarını "
        "derlenmiş çıktı üzerinden bulur.\",\r\n"
        "    \"burpsuite-project-parser\": \"Burp Suite proje dosyalarını komut satırından açar, "
        "istekleri ve yanıtları tarar.\",\r\n"
        "    \"sharp-edges\": \"Hataya açık arayüzleri, tehlikeli yapılandırmaları ve kolayca "
        "yanlış kullanılan tasarımları belirler.\"\r\n"
        "  }\r\n"
        "}";
    // sizeof counts the terminating zero, which must not become part of the JSON: "{}" would take
    // 3 bytes and give a view of 2.
    return {document, sizeof document - 1};
}

} // namespace zuv::catalog
