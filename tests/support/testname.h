// Names of parameterised GoogleTest cases taken from their labels, so that a failure names the
// polynomial, not an index.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace polyroots::testing {

// Letters and digits kept, ² and ³ as digits, + and − (or -) spelled out, every other run of
// characters one underscore: "z²−1 at 1+1e-12" gives "z2minus1_at_1plus1eminus12".
inline std::string testName(const std::string &label)
{
    std::string name;
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (std::size_t i = 0; i < label.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(label[i]);
        if (std::isalnum(ch)) {
            name += static_cast<char>(ch);
        } else if (label.compare(i, 2, "\u00b2") == 0 || label.compare(i, 2, "\u00b3") == 0) {
            name += label[i + 1] == '\xb2' ? '2' : '3';
            ++i;
        } else if (ch == '+') {
            name += "plus";
        } else if (ch == '-' || label.compare(i, 3, "\u2212") == 0) {
            name += "minus";
            i += ch == '-' ? 0 : 2;
        } else {
            separate();
            // The rest of a multi-byte character goes with it.
            while (i + 1 < label.size() && (label[i + 1] & 0xc0) == 0x80)
                ++i;
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: the name of a case that has a `label`.
template<typename Case>
std::string labelName(const ::testing::TestParamInfo<Case> &info)
{
    return testName(info.param.label);
}

} // namespace polyroots::testing
