#pragma once
// Test builds only: shorter waits for the page's own timers. With ZUV_TEST_PAGE_WAITS set to
// pairs "FROM=TO" separated by commas (milliseconds, "8000=400,15000=400"), a script of the
// view's own makes every setTimeout and setInterval of the application's page that asks for
// exactly FROM milliseconds wait TO instead; every other delay stays as asked. It is for the
// tests of the real program that sit through a poll whose length they do not check (the
// interface's own tests check the lengths). Without the variable, and in shipped builds,
// nothing is added.

#include <map>
#include <optional>
#include <string_view>

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

#ifdef ZUV_TEST_HOOKS
// The waits that a ZUV_TEST_PAGE_WAITS text asks for, from each delay to its shorter one; none
// for a text that is not such a list (an empty one included).
std::optional<std::map<long, long>> read_page_waits(std::string_view text);
#endif

void shorten_page_waits(WebKitUserContentManager* content);

} // namespace zuv::shell::gtk
