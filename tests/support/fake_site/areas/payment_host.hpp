#pragma once
// The routes of the fake payment host, the second listener of the fake site: a checkout's
// payment page and its "Pay" (areas/payment_host_routes.cpp).

#include "support/fake_site/route_table.hpp"

namespace zuv::testing::fake_site {

RouteTable payment_host_routes();

} // namespace zuv::testing::fake_site
