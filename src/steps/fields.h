// The fields of a split line, 1-based: a field the line does not have reads
// as the empty text, and an empty text as the number 0.
#pragma once

#include "base/text.h"

namespace lingxi {

class Fields {
public:
    explicit Fields(const TextList& items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    Text At(int n) const {
        return n >= 1 && n <= Count() ? items_[static_cast<std::size_t>(n - 1)] : Text();
    }
    std::int32_t Number(int n) const { return ToInteger(At(n)); }

private:
    const TextList& items_;
};

}  // namespace lingxi
