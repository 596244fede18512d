// Texts in GBK, as the program keeps them, turned into UTF-8 so that a test
// states what it expects in readable Chinese.
#pragma once

#include <string>
#include <vector>

#include "base/codepage.h"

namespace lingxi {

template <typename Range>
std::vector<std::string> Utf8Texts(const Range& gbkTexts) {
    std::vector<std::string> utf8;
    for (const auto& text : gbkTexts) {
        utf8.push_back(GbkToUtf8(text));
    }
    return utf8;
}

}  // namespace lingxi
