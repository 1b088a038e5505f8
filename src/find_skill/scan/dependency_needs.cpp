/*
 * Looks up a project's lower-cased dependency names and its compose image names in two fixed
 * tables to turn them into needs. The dependency table drives its own loop, so needs come out in
 * table order however the unordered name set is laid out; an image is looked up alone, and the
 * caller builds the need from the text returned. Neither function removes repeats: two rows or two
 * images with one need text yield it twice.
 */
#include "find_skill/scan/dependency_needs.hpp"

#include <algorithm>
#include <string>

namespace zuv::find_skill {
namespace {

struct DependencyNeed {
    std::string_view dependency; // lower case, compared whole
    std::string_view need;
    std::string_view type;
};

// In the order of the needs they yield. The desktop web-view shell is Tauri: its Rust crate
// and its front-end API package. Go modules are compared with their host.
constexpr DependencyNeed dependency_needs[] = {
    {"stripe", "stripe payments", "mcp"},
    {"@stripe/stripe-js", "stripe payments", "mcp"},
    {"next", "nextjs", "skill"},
    {"prisma", "prisma database", "skill"},
    {"@prisma/client", "prisma database", "skill"},
    {"@supabase/supabase-js", "supabase", "mcp"},
    {"supabase", "supabase", "mcp"},
    {"openai", "openai api", "skill"},
    {"@anthropic-ai/sdk", "anthropic api", "skill"},
    {"fastapi", "fastapi", "skill"},
    {"django", "django", "skill"},
    {"flask", "flask", "skill"},
    {"psycopg", "postgres", "mcp"},
    {"psycopg2", "postgres", "mcp"},
    {"pg", "postgres", "mcp"},
    {"sequelize", "sequelize", "skill"},
    {"sqlalchemy", "sqlalchemy", "skill"},
    {"drizzle-orm", "drizzle orm", "skill"},
    {"redis", "redis", "mcp"},
    {"ioredis", "redis", "mcp"},
    {"mongodb", "mongodb", "mcp"},
    {"mongoose", "mongodb", "mcp"},
    {"pymongo", "mongodb", "mcp"},
    {"@modelcontextprotocol/sdk", "model context protocol", "skill"},
    {"@playwright/test", "playwright testing", "skill"},
    {"playwright", "playwright testing", "skill"},
    {"vitest", "vitest testing", "skill"},
    {"pytest", "pytest testing", "skill"},
    {"astro", "astro", "skill"},
    {"svelte", "svelte", "skill"},
    {"vue", "vue", "skill"},
    {"react", "react", "skill"},
    {"tailwindcss", "tailwind css", "skill"},
    {"tauri", "tauri desktop", "skill"},
    {"@tauri-apps/api", "tauri desktop", "skill"},
    {"axum", "axum rust", "skill"},
    {"actix-web", "actix web", "skill"},
    {"sqlx", "sqlx rust", "skill"},
    {"diesel", "diesel rust", "skill"},
    {"bevy", "bevy game", "skill"},
    {"github.com/gin-gonic/gin", "gin golang", "skill"},
    {"github.com/jackc/pgx/v5", "postgres", "mcp"},
    {"github.com/go-redis/redis/v8", "redis", "mcp"},
    {"github.com/redis/go-redis/v9", "redis", "mcp"},
    {"go.mongodb.org/mongo-driver", "mongodb", "mcp"},
    {"go.mongodb.org/mongo-driver/v2", "mongodb", "mcp"},
    {"github.com/gofiber/fiber/v2", "fiber golang", "skill"},
    {"gorm.io/gorm", "gorm golang", "skill"},
};
// Ties the row count to the build: adding or dropping a row fails to compile until this number is
// changed with it.
static_assert(std::size(dependency_needs) == 48);

struct ImageNeed {
    std::string_view image;
    std::string_view need;
};

// The keys are bare names as compose_image_names leaves them, so "postgis/postgis:16" arrives as
// "postgis" and gives "postgres".
constexpr ImageNeed compose_image_needs[] = {
    {"redis", "redis"},       {"redis-stack", "redis"},
    {"mongo", "mongodb"},     {"mongodb", "mongodb"},
    {"mysql", "mysql"},       {"mariadb", "mysql"},
    {"postgres", "postgres"}, {"postgis", "postgres"},
    {"rabbitmq", "rabbitmq"}, {"elasticsearch", "elasticsearch"},
};

} // namespace

void append_dependency_needs(const DependencyNames& names, std::vector<Need>& needs) {
    for (const DependencyNeed& row : dependency_needs) {
        // The whole name must match, so "react-dom" does not count as "react". A project with both
        // "pg" and "psycopg2" gets the "postgres" need twice.
        if (names.contains(std::string(row.dependency))) {
            needs.push_back(
                Need{.q = std::string(row.need), .why = {}, .type = std::string(row.type)});
        }
    }
}

std::optional<std::string_view> compose_image_need(std::string_view image) {
    // Case counts here, as compose image names are not lower-cased on the way: "Redis" finds
    // nothing.
    const auto found = std::ranges::find(compose_image_needs, image, &ImageNeed::image);
    if (found == std::end(compose_image_needs)) {
        return std::nullopt;
    }
    // The view points at a string literal in the constant table, so it stays valid after the
    // return.
    return found->need;
}

} // namespace zuv::find_skill
