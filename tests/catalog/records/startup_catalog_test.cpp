// The catalogue as start-up completes it from the embedded documents.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "catalog/catalog_ids.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/registry_recipe.hpp"
#include "catalog/skill_names.hpp"
#include "catalog/startup_catalog.hpp"

namespace zuv::catalog {
namespace {

// Follows the order of start-up: first the embedded catalogue is read and its recipes are filled
// in, then the built-in picks are added in front.
TEST(StartupCatalog, EmbeddedDocumentsGiveRecipesAndPicksInFront) {
    auto catalog = read_embedded_catalog(embedded_catalog_document(), "clawhub.ai");
    ASSERT_TRUE(catalog) << catalog.error();
    // Taken before the picks are added, since the later size check needs the old count.
    const std::size_t embedded = catalog->items.size();
    std::size_t registry = 0;
    for (const Item& item : catalog->items) {
        if (!item.id.starts_with(clawhub_id_prefix)) {
            continue;
        }
        ++registry;
        // The id spells owner/slug as the registry page does.
        const std::string_view name = std::string_view(item.id).substr(clawhub_id_prefix.size());
        // The split is at the first slash. A second one would stay in the slug, where the name
        // rule refuses it.
        const std::string_view owner = name.substr(0, name.find('/'));
        const std::string_view slug = name.substr(name.find('/') + 1);
        const bool derivable = check_owner_name(owner) && skill_name_valid(slug);
        // Checked in both directions: a registry item has a recipe exactly when its owner and slug
        // both pass the name rules.
        EXPECT_EQ(item.install.has_value(), derivable) << item.id;
        if (item.install) {
            EXPECT_EQ(item.install->dump(), R"({"kind":"skill","owner":")" + std::string(owner) +
                                                R"(","provider":"clawhub","slug":")" +
                                                std::string(slug) + R"("})");
        }
    }
    // Without this, a catalogue with no registry items would pass the loop unchecked.
    EXPECT_GT(registry, 0u);

    std::ostringstream warnings;
    add_builtin_picks(*catalog, embedded_picks_document(), warnings);
    EXPECT_EQ(warnings.str(), "");
    ASSERT_EQ(catalog->items.size(), embedded + 16);
    // The 16 picks must fill the first places without a gap, and no pick id may appear after them.
    for (std::size_t i = 0; i < catalog->items.size(); ++i) {
        EXPECT_EQ(is_pick_id(catalog->items[i].id), i < 16) << catalog->items[i].id;
    }
}

// With another registry host the same links no longer match, so no item may carry this provider.
// For a recipe without a provider, value() answers the empty text.
TEST(StartupCatalog, RegistryRecipesFollowTheBuildsRegistry) {
    auto catalog = read_embedded_catalog(embedded_catalog_document(), "registry.example");
    ASSERT_TRUE(catalog) << catalog.error();
    EXPECT_FALSE(std::ranges::any_of(catalog->items, [](const Item& item) {
        return item.install && item.install->value("provider", "") == "clawhub";
    }));
}

// The text is also cut off after the first item, but the empty item is judged first. Column 11
// counts the bytes up to and including its opening brace.
TEST(StartupCatalog, UnreadableDocumentIsTheReadersMessageWithItsPlace) {
    const auto catalog = read_embedded_catalog("{\"items\":[{}", "clawhub.ai");
    ASSERT_FALSE(catalog);
    EXPECT_EQ(catalog.error(), "missing field `id` at line 1 column 11");
}

} // namespace
} // namespace zuv::catalog
