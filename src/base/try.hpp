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
// visible at its call. On an expected<void, E> it is a statement. Each use names its own
// local, so uses nest (`ZUV_TRY(parse(ZUV_TRY(read())))`) and share a scope without one
// shadowing another.

#include <expected>
#include <utility>

#define ZUV_TRY(expression) ZUV_TRY_WITH_NAME_(expression, ZUV_TRY_NAME_(__COUNTER__))

// The local of one use: `zuv_try_result_` with the use's counter appended. Two levels, so that
// __COUNTER__ is expanded before it is pasted.
#define ZUV_TRY_NAME_(counter) ZUV_TRY_PASTE_(zuv_try_result_, counter)
#define ZUV_TRY_PASTE_(prefix, counter) prefix##counter

#define ZUV_TRY_WITH_NAME_(expression, result)                                                     \
    __extension__({                                                                                \
        auto result = (expression);                                                                \
        if (!result) {                                                                             \
            return std::unexpected(std::move(result).error());                                     \
        }                                                                                          \
        std::move(result).value();                                                                 \
    })
