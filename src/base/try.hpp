#pragma once
// ZUV_TRY(expr): the value of a std::expected, or an early return of its error from the
// enclosing function (which must return a std::expected with a compatible error type):
//
//   std::expected<Page, std::string> read_page(...) {
//       const Workspace workspace = ZUV_TRY(load_workspace(...));
//       ...
//   }
//
// A GCC statement expression, so the happy path reads straight down with each early exit
// visible at its call. On an expected<void, E> it is a statement.

#include <expected>
#include <utility>

#define ZUV_TRY(expression)                                                                        \
    __extension__({                                                                                \
        auto zuv_try_result_ = (expression);                                                       \
        if (!zuv_try_result_) {                                                                    \
            return std::unexpected(std::move(zuv_try_result_).error());                            \
        }                                                                                          \
        std::move(zuv_try_result_).value();                                                        \
    })
