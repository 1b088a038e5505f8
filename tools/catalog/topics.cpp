/*
 * Assigns topics and a category to catalogue entries by counting known words. classify splits name
 * and description into lower-case words, counts the entries of each topic in the fixed table with
 * occurrences, and weighs the hits. Topic scores order the tags, while their sums per category
 * choose the category. category_of_list_category is a separate, exact lookup for categories that
 * server lists already supply; it returns an empty text when it knows none, so that its caller can
 * turn to classify.
 */
#include "topics.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

namespace zuv::catalog_tool {
namespace {

// A topic: its tag, the category it counts for, how strongly, and the words (a multi-word
// entry matches consecutive words) that name it.
struct Topic {
    // Given out as the tag text when the topic is among the best five.
    std::string_view tag;
    // Several topics may share one category, and their scores are then added up.
    // category_of_list_category gives out the same set of codes, so a new spelling here would form
    // a category of its own.
    std::string_view category;
    // Multiplies every hit, from 1 for broad words such as "workflow" or "api" to 3 for telling
    // ones such as "postgres" or "invoice".
    int weight;
    // Whole words are compared, so singular and plural need an entry each. Punctuation separates
    // words, so "three js" also finds "three.js" and "dall e" finds "DALL-E".
    std::vector<std::string_view> words;
};

// The table is built on the first call and shared afterwards. Its order carries meaning: classify
// refers to topics by index and lets the earlier one win when scores are equal, so moving an entry
// can change results.
const std::vector<Topic>& topics() {
    static const std::vector<Topic> table = {
        // Agents and automation
        {"ai-agents",
         "ajan",
         2,
         {"agent", "agents", "subagent", "subagents", "multi agent", "agentic"}},
        {"automation",
         "ajan",
         1,
         {"automation", "automate", "automates", "automated", "workflow", "workflows"}},
        {"llm",
         "ajan",
         2,
         {"llm", "llms", "prompt", "prompts", "prompting", "openai", "gpt", "claude", "gemini",
          "anthropic", "rag", "embeddings"}},
        {"mcp", "ajan", 1, {"mcp"}},
        {"memory", "ajan", 2, {"memory", "knowledge graph"}},
        {"skills", "ajan", 1, {"skill creator", "skill authoring", "writing skills"}},
        // Data and research
        {"database",
         "veri",
         3,
         {"database", "databases", "sql", "postgres", "postgresql", "mysql", "sqlite", "mongodb",
          "redis", "supabase", "bigquery", "snowflake", "clickhouse", "duckdb"}},
        {"data-analysis",
         "veri",
         2,
         {"data analysis", "analytics", "dataset", "datasets", "csv", "pandas", "statistics",
          "statistical", "visualization", "dashboard", "etl"}},
        {"research",
         "veri",
         2,
         {"research", "scientific", "literature", "papers", "arxiv", "pubmed"}},
        {"search",
         "veri",
         2,
         {"search", "web search", "scraping", "scrape", "scraper", "crawl", "crawler", "crawling"}},
        // Finance and crypto
        {"crypto",
         "finans",
         3,
         {"crypto", "cryptocurrency", "bitcoin", "ethereum", "blockchain", "defi", "solana",
          "token", "tokens", "wallet", "swap", "dex", "nft", "web3", "onchain", "evm"}},
        {"finance",
         "finans",
         3,
         {"finance", "financial", "stock", "stocks", "trading", "trader", "investment", "portfolio",
          "accounting", "bookkeeping", "tax", "banking", "invoice", "invoices"}},
        {"payments", "finans", 3, {"payment", "payments", "stripe", "paypal", "checkout"}},
        // Coding
        {"coding",
         "kod",
         2,
         {"code", "coding", "programming", "developer", "developers", "refactor", "refactoring",
          "codebase"}},
        {"testing", "kod", 2, {"test", "tests", "testing", "tdd", "unit tests", "e2e"}},
        {"debugging", "kod", 3, {"debug", "debugging", "bug", "bugs", "error tracking"}},
        {"code-review", "kod", 3, {"code review", "pull request", "pull requests", "pr review"}},
        {"git",
         "kod",
         2,
         {"git", "github", "gitlab", "commit", "commits", "branch", "worktree", "worktrees"}},
        {"languages",
         "kod",
         2,
         {"python", "typescript", "javascript", "rust", "golang", "java", "kotlin", "swift",
          "csharp", "cpp", "ruby", "php", "elixir", "scala"}},
        {"api", "kod", 1, {"api", "apis", "sdk", "cli", "graphql", "rest api", "openapi"}},
        {"mobile", "kod", 2, {"ios", "android", "react native", "flutter", "mobile app"}},
        // Marketing and SEO
        {"seo", "pazarlama", 3, {"seo", "keyword research", "backlinks", "serp"}},
        {"marketing",
         "pazarlama",
         3,
         {"marketing", "campaign", "campaigns", "ads", "advertising", "copywriting", "growth",
          "brand", "branding", "newsletter", "leads", "lead generation", "hubspot", "mailchimp"}},
        // Writing and documents
        {"documents",
         "icerik",
         3,
         {"document", "documents", "docx", "pdf", "pptx", "xlsx", "spreadsheet", "spreadsheets",
          "excel", "word", "presentation", "presentations", "slides"}},
        {"writing",
         "icerik",
         2,
         {"writing", "writer", "blog", "article", "articles", "content", "editing", "copy",
          "markdown", "translation", "translate"}},
        {"docs", "icerik", 2, {"documentation", "docs", "notion", "confluence", "wiki"}},
        // DevOps and cloud
        {"cloud",
         "devops",
         3,
         {"cloud", "aws", "azure", "gcp", "google cloud", "cloudflare", "vercel", "netlify",
          "heroku", "serverless", "lambda"}},
        {"devops",
         "devops",
         3,
         {"devops", "docker", "kubernetes", "k8s", "terraform", "helm", "ansible", "infrastructure",
          "deploy", "deployment", "deployments", "ci", "cd", "pipeline", "pipelines"}},
        {"monitoring",
         "devops",
         3,
         {"monitoring", "observability", "logs", "logging", "metrics", "alerts", "incident",
          "incidents", "sentry", "grafana", "datadog", "prometheus"}},
        {"linux", "devops", 2, {"linux", "shell", "bash", "terminal", "server", "servers", "ssh"}},
        // Security
        {"security",
         "guvenlik",
         3,
         {"security", "secure", "vulnerability", "vulnerabilities", "pentest", "penetration",
          "exploit", "malware", "threat", "cve", "fuzzing", "fuzz", "semgrep", "codeql", "audit",
          "auditing", "owasp"}},
        {"auth",
         "guvenlik",
         2,
         {"authentication", "auth", "oauth", "secrets", "encryption", "password", "passwords",
          "identity"}},
        // Social media
        {"social-media",
         "sosyal",
         3,
         {"social media", "social", "twitter", "tweet", "tweets", "linkedin", "instagram", "tiktok",
          "facebook", "reddit", "mastodon", "bluesky", "threads", "influencer"}},
        // Video and audio
        {"video", "video", 3, {"video", "videos", "youtube", "ffmpeg", "streaming", "remotion"}},
        {"audio",
         "video",
         3,
         {"audio", "music", "podcast", "podcasts", "speech", "voice", "tts", "text to speech",
          "transcription", "transcribe", "sound", "elevenlabs"}},
        // Productivity
        {"productivity",
         "hedef",
         2,
         {"productivity", "todo", "todos", "to do", "task management", "planning", "habit",
          "habits", "goals", "reminder", "reminders", "time tracking"}},
        {"project-management",
         "hedef",
         3,
         {"project management", "jira", "asana", "trello", "linear", "clickup", "monday", "kanban",
          "sprint"}},
        {"calendar",
         "hedef",
         3,
         {"calendar", "schedule", "scheduling", "meeting notes", "notes", "obsidian"}},
        // Business and legal
        {"business",
         "is",
         2,
         {"business", "startup", "strategy", "consulting", "management", "operations", "sales",
          "crm", "salesforce", "customer", "customers", "b2b"}},
        {"legal",
         "is",
         3,
         {"legal", "law", "contract", "contracts", "compliance", "gdpr", "privacy policy",
          "regulatory"}},
        {"hr",
         "is",
         3,
         {"hr", "hiring", "recruiting", "recruitment", "resume", "interview", "employees",
          "payroll"}},
        // Everyday life
        {"travel",
         "gunluk",
         3,
         {"travel", "flight", "flights", "hotel", "hotels", "trip", "weather", "maps", "restaurant",
          "restaurants"}},
        {"home",
         "gunluk",
         3,
         {"home", "smart home", "recipe", "recipes", "cooking", "food", "shopping list", "family",
          "hue", "lights"}},
        {"games",
         "gunluk",
         3,
         {"game", "games", "gaming", "sports", "nfl", "nba", "chess", "minecraft"}},
        // 3D and visual design
        {"design",
         "modelleme",
         2,
         {"design", "designer", "figma", "canvas", "art", "artwork", "illustration", "poster",
          "logo", "color", "colors", "palette", "theme", "themes", "typography"}},
        {"images",
         "modelleme",
         3,
         {"image", "images", "photo", "photos", "midjourney", "stable diffusion", "dall e", "svg",
          "diagram", "diagrams"}},
        {"3d",
         "modelleme",
         3,
         {"3d", "blender", "cad", "three js", "threejs", "webgl", "unity", "shader", "shaders"}},
        // Web and UI
        {"web",
         "site",
         3,
         {"web", "website", "websites", "webapp", "web app", "frontend", "landing page", "html",
          "css", "wordpress", "browser"}},
        {"ui",
         "site",
         3,
         {"ui", "ux", "react", "nextjs", "next js", "vue", "svelte", "angular", "tailwind",
          "component", "components", "shadcn", "accessibility"}},
        // Email and communication
        {"email", "iletisim", 3, {"email", "emails", "gmail", "outlook", "inbox", "smtp"}},
        {"messaging",
         "iletisim",
         3,
         {"slack", "discord", "telegram", "whatsapp", "sms", "teams", "chat", "messaging",
          "messages", "zoom", "communication"}},
        // E-commerce
        {"ecommerce",
         "eticaret",
         3,
         {"ecommerce", "e commerce", "shopify", "woocommerce", "store", "stores",
          "product listings", "amazon", "etsy", "marketplace", "cart", "orders"}},
        // Education
        {"education",
         "egitim",
         3,
         {"education", "educational", "learning", "learn", "course", "courses", "teaching",
          "teacher", "tutor", "tutoring", "student", "students", "quiz", "lesson", "lessons",
          "flashcards", "study"}},
        // Health and science
        {"health",
         "saglik",
         3,
         {"health", "medical", "clinical", "medicine", "patient", "patients", "fitness",
          "nutrition", "wellness", "healthcare"}},
        {"science",
         "saglik",
         3,
         {"biology", "chemistry", "genomics", "protein", "proteins", "drug", "molecular",
          "bioinformatics", "physics", "cheminformatics", "single cell"}},
    };
    // Returning a reference is fine for callers that keep views of tags and categories, as the
    // table lives until the program ends.
    return table;
}

// The lower-cased ASCII words of a text ("e-commerce" gives "e", "commerce").
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char raw : text) {
        char c = raw;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        // Every other byte ends the current word, including the bytes of non-ASCII letters: "Café
        // 3D" gives "caf" and "3d".
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before the next word
            // is collected.
            word.clear();
        }
    }
    // A text that ends in a letter or digit has no separator after its last word, which is
    // therefore added here.
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// How often the (possibly multi-word) phrase occurs in the words.
int occurrences(const std::vector<std::string>& words, std::string_view phrase) {
    // The phrase goes through the same splitting as the text, so case and punctuation in a table
    // entry make no difference.
    const std::vector<std::string> parts = words_of(phrase);
    // An empty phrase would otherwise match at every position. A phrase longer than the text
    // cannot match at all.
    if (parts.empty() || parts.size() > words.size()) {
        return 0;
    }
    int count = 0;
    // Each start position is tried. In the words "unit", "tests", "unit", "tests" the phrase "unit
    // tests" is compared at 0, 1 and 2 and found at 0 and 2, giving 2. The sum on the left avoids
    // an unsigned subtraction that could wrap around.
    for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
        if (std::equal(parts.begin(), parts.end(),
                       words.begin() + static_cast<std::ptrdiff_t>(i))) {
            ++count;
        }
    }
    return count;
}

// Sentences that generated skills of one collection all share; they say nothing of the topic.
constexpr std::array<std::string_view, 2> boilerplate = {
    " via Rube MCP (Composio)",
    "Always search tools first for current schemas.",
};

// Works on the raw text, with case and punctuation exactly as in the phrases, so it must run
// before the text is split into words. Otherwise "MCP" in the first phrase would count for the mcp
// topic and "search" in the second for the search topic.
std::string without_boilerplate(std::string_view text) {
    std::string out(text);
    for (const std::string_view phrase : boilerplate) {
        // The search restarts from the beginning after each removal, so a phrase formed by joining
        // the two remaining ends is removed as well. The text gets shorter each time, so the loop
        // ends.
        for (std::size_t at = out.find(phrase); at != std::string::npos; at = out.find(phrase)) {
            out.erase(at, phrase.size());
        }
    }
    return out;
}

} // namespace

// For the name "SQL Helper" and the description "Run postgres queries from the terminal", database
// gets 3 hits from the name and 1 from the description, times weight 3, which is 12; linux gets 1
// hit times 2. The category is "veri" and the tags are "database", "linux". Empty texts give
// "diger" and no tags.
Topics classify(std::string_view name, std::string_view description) {
    // One occurrence in the name counts as much as three in the description.
    constexpr int name_weight = 3;
    // Assembler cuts its tags to the same number, so raising only this one changes nothing in the
    // catalogue.
    constexpr std::size_t max_tags = 5;
    const std::vector<std::string> name_words = words_of(name);
    // Only the description is stripped of the shared sentences; the name is used as it is.
    const std::vector<std::string> description_words = words_of(without_boilerplate(description));

    struct Score {
        // An index into the table, from which tag and category are looked up again below.
        std::size_t topic;
        int score;
    };
    std::vector<Score> matched;
    // The keys are views of the table's own texts, so they stay valid and no strings are copied.
    std::map<std::string_view, int> category_scores;
    const auto& table = topics();
    for (std::size_t i = 0; i < table.size(); ++i) {
        int hits = 0;
        for (const std::string_view word : table[i].words) {
            // Entries are counted independently, so one passage can hit twice: "web search" in a
            // description matches both "search" and "web search" of the search topic, giving 2
            // hits, and also "web" of the web topic.
            hits +=
                name_weight * occurrences(name_words, word) + occurrences(description_words, word);
        }
        if (hits > 0) {
            // Topics are added in table order, which the choice of category below depends on. Only
            // topics with a hit enter, so each score here is above zero.
            matched.push_back({i, hits * table[i].weight});
            // Sums over topics let several weaker ones beat a strong one: a single hit each for
            // coding and languages gives "kod" 2 + 2 = 4, ahead of the 3 that one database hit
            // gives "veri". The first tag is then still "database", so it need not belong to the
            // chosen category.
            category_scores[table[i].category] += hits * table[i].weight;
        }
    }
    Topics topics_found;
    // Stays in place only when no topic matched, because a single hit already scores above the
    // starting best of 0.
    topics_found.category = "diger";
    int best = 0;
    // The first topic of the table decides between categories of equal score.
    for (const Score& m : matched) {
        const std::string_view category = table[m.topic].category;
        // The comparison is strict, so a later category must score more, not just as much, to
        // replace the earlier one. Looking up the same category again for another of its topics
        // changes nothing.
        if (category_scores[category] > best) {
            best = category_scores[category];
            topics_found.category = std::string(category);
        }
    }
    // Sorting has to wait until the category is chosen, since that loop needs table order to
    // settle ties. The stable sort keeps table order among topics of equal score, which makes the
    // choice of tags repeatable.
    std::stable_sort(matched.begin(), matched.end(),
                     [](const Score& a, const Score& b) { return a.score > b.score; });
    for (const Score& m : matched) {
        // Topics past the fifth give no tag, though their scores have already counted towards the
        // category.
        if (topics_found.tags.size() == max_tags) {
            break;
        }
        topics_found.tags.emplace_back(table[m.topic].tag);
    }
    return topics_found;
}

std::string category_of_list_category(std::string_view list_category) {
    // Keys are compared byte for byte, case included, so each spelling needs its own entry:
    // "Database" and "Databases", or "File Systems" and "Filesystems". The views point at string
    // literals, so the map can keep them for the whole run.
    static const std::map<std::string_view, std::string_view> table = {
        {"AI & LLM Integration", "ajan"},
        {"AI Services", "ajan"},
        {"AI Evaluation", "ajan"},
        {"Aggregators", "ajan"},
        {"Workflow Automation", "ajan"},
        {"System Automation", "ajan"},
        {"Robotics & Physical AI", "ajan"},
        {"Knowledge Management & Memory", "veri"},
        {"Databases", "veri"},
        {"Database", "veri"},
        {"Data Platforms", "veri"},
        {"Data Analysis & Business Intelligence", "veri"},
        {"Data Analysis", "veri"},
        {"Data Analytics", "veri"},
        {"Data Visualization", "veri"},
        {"Search & Web", "veri"},
        {"Search", "veri"},
        {"Web Search", "veri"},
        {"Web Research", "veri"},
        {"Research & Data", "veri"},
        {"Browser Automation & Web Scraping", "veri"},
        {"RAG-as-a-Service", "veri"},
        {"RAG-as-a-service", "veri"},
        {"Market Intelligence", "veri"},
        {"Product Data", "veri"},
        {"Finance & Crypto", "finans"},
        {"Finance", "finans"},
        {"Payments", "finans"},
        {"Crypto", "finans"},
        {"Asset Management", "finans"},
        {"Developer Productivity & Utilities", "kod"},
        {"Software Development", "kod"},
        {"Software Developmenr", "kod"},
        {"Development Tools", "kod"},
        {"Developer Tools", "kod"},
        {"Code Analysis & Quality", "kod"},
        {"Code Execution", "kod"},
        {"Version Control", "kod"},
        {"Frameworks", "kod"},
        {"Utilities & Helpers", "kod"},
        {"Internal Developer Portal", "kod"},
        {"Marketing, Sales & CRM", "pazarlama"},
        {"Marketing", "pazarlama"},
        {"Advertising", "pazarlama"},
        {"Link shortener", "pazarlama"},
        {"Note Taking", "icerik"},
        {"Documentation", "icerik"},
        {"Document Management", "icerik"},
        {"Content Management Systems", "icerik"},
        {"CMS", "icerik"},
        {"Language & Translation", "icerik"},
        {"Art & Literature", "icerik"},
        {"Cloud Platforms & Services", "devops"},
        {"Cloud Platforms", "devops"},
        {"Cloud Storage", "devops"},
        {"Infrastructure", "devops"},
        {"Monitoring & Observability", "devops"},
        {"Monitoring", "devops"},
        {"Build & Deployment Tools", "devops"},
        {"Sandbox & Virtualization", "devops"},
        {"Operating System & Command Line", "devops"},
        {"File Systems", "devops"},
        {"Filesystems", "devops"},
        {"Website Hosting", "devops"},
        {"Security", "guvenlik"},
        {"Identity", "guvenlik"},
        {"Threat Intelligence", "guvenlik"},
        {"Social Media & Content Platforms", "sosyal"},
        {"Social Media", "sosyal"},
        {"Multimedia Processing", "video"},
        {"Video Platform", "video"},
        {"Outbound Phone Calls", "video"},
        {"Project & Task Management", "hedef"},
        {"Project Management", "hedef"},
        {"Productivity", "hedef"},
        {"Archived reference servers", "diger"},
        {"Other", "diger"},
        {"CRM", "is"},
        {"Customer Support", "is"},
        {"Job Board", "is"},
        {"Real Estate & Home Services", "is"},
        {"Gaming", "gunluk"},
        {"Travel & Transportation", "gunluk"},
        {"Location Services", "gunluk"},
        {"Location & Maps", "gunluk"},
        {"Sports", "gunluk"},
        {"Transit", "gunluk"},
        {"Airlines", "gunluk"},
        {"Art, Culture & Media", "modelleme"},
        {"Design", "modelleme"},
        {"Hardware & IoT", "diger"},
        {"IoT", "diger"},
        {"Communication & Messaging", "iletisim"},
        {"Communication", "iletisim"},
        {"E-Commerce", "eticaret"},
        {"Learning", "egitim"},
        {"Healthcare & Life Sciences", "saglik"},
        {"Science & Research", "saglik"},
        {"Scientific Research", "saglik"},
    };
    // An empty result means that the category is unknown, which differs from "diger": "Other" maps
    // to "diger" and settles the matter, while an unknown name makes the caller classify the
    // server by its title and description.
    const auto it = table.find(list_category);
    return it == table.end() ? std::string() : std::string(it->second);
}

} // namespace zuv::catalog_tool
