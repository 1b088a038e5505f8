#pragma once
// The small rules of installing from recipes: version and commit texts, repository parts, the
// registry package key and its pin, and the texts of the refusals.

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zuv::installer {

inline constexpr std::string_view no_recipe_text =
    "[no-recipe] Bu kaydın sayfasında uygulamanın çalıştırabileceği bir kurulum komutu yok.";
inline constexpr std::string_view agent_not_found_text = "Hedef ajan bulunamadı.";
inline constexpr std::string_view already_installed_text = "Bu ajan için zaten kurulu.";
inline constexpr std::string_view unsupported_recipe_text = "Desteklenmeyen kurulum yöntemi.";
inline constexpr std::string_view owner_missing_text = "Kaynak sahibi eksik.";
inline constexpr std::string_view slug_missing_text = "Skill adı eksik.";
inline constexpr std::string_view clawhub_unverified_text = "clawhub kaynağı doğrulanamadı.";
inline constexpr std::string_view skill_exists_text =
    "Bu isimde bir skill zaten var. Mevcut dosyalar korundu.";
inline constexpr std::string_view invalid_address_text = "Geçersiz adres.";
inline constexpr std::string_view archive_too_large_text = "Arşiv boyutu sınırı aşıldı.";
inline constexpr std::string_view meta_version_changed_text =
    "[clawhub-hash-changed] İndirilen arşiv beklenen sürüm değil; kurulum durduruldu.";
inline constexpr std::string_view pin_changed_text =
    "[clawhub-hash-changed] Bu sürümün arşivi ilk kurulumdakinden farklı; kurulum durduruldu.";
inline constexpr std::string_view skill_name_layout_text =
    "Skill adı standart dosya düzenine uygun değil.";
inline constexpr std::string_view repo_missing_text = "Kaynak deposu eksik.";
inline constexpr std::string_view repo_invalid_text = "Geçersiz kaynak deposu.";
inline constexpr std::string_view revision_missing_text = "Sabit sürüm eksik.";
inline constexpr std::string_view revision_invalid_text = "Kaynak sürümü doğrulanamadı.";
inline constexpr std::string_view directory_missing_text = "Skill klasörü eksik.";

// "[clawhub-no-version] <registry> sürüm bilgisi okunamadı; sabit sürüm olmadan kurulum
// yapılmaz."
std::string clawhub_no_version_text(std::string_view registry);
// "<registry>'ye ulaşılamadı. İnternet bağlantını kontrol et."
std::string clawhub_unreachable_text(std::string_view registry);
// "<registry> indirmeyi reddetti (<status>)."
std::string clawhub_refused_text(std::string_view registry, long status);

// The text when it is 1 to 64 bytes, starts with an ASCII digit and holds only ASCII letters,
// digits, '.', '+' and '-'.
std::optional<std::string_view> is_valid_version(std::optional<std::string_view> text);

// Exactly 40 ASCII hexadecimal digits of either case.
bool is_commit_id(std::string_view text);

// Every part non-empty, neither "." nor "..", of ASCII letters, digits, '.', '_' and '-'.
bool valid_repo_segments(std::span<const std::string_view> parts);

// "clawhub:<owner>/<slug>@<version>"
std::string clawhub_package_key(std::string_view owner, std::string_view slug,
                                std::string_view version);

// Nothing when the key is not pinned or pinned to exactly this digest; else pin_changed_text.
[[nodiscard]] std::expected<void, std::string>
check_clawhub_pin(const std::map<std::string, std::string>& pins, const std::string& key,
                  std::string_view digest);

} // namespace zuv::installer
