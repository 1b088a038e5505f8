#pragma once
// Links of the Markdown server lists that the source records hold cut short. An entry is
// "[Title](link) - text"; where its link was written in angle brackets around a second Markdown
// link, "[Title](<[label](url)>) - text", the records were cut at the first ")": the homepage
// holds "<[label](url" and the description begins with the rest of the link, ">) - text".

#include "catalog_sources.hpp"

namespace zuv::catalog_tool {

// Puts such a server's homepage back to the link's destination, url (an angle-bracketed link
// loses its brackets), and its description to the text after the link and its " - ". Servers
// whose homepage is not angle-bracketed are left as they are.
void mend_cut_list_link(McpServer& server);

} // namespace zuv::catalog_tool
