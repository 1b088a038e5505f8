#pragma once
// Names table-driven test cases after their `name` member: letters and digits kept, the rest
// written as "_".

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace zuv::json::testing {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string text = info.param.name;
        for (char& ch : text)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return text;
    }
};

} // namespace zuv::json::testing
