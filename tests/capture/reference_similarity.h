// The picture comparison as plainly as it can be written: a forward search
// of each fragment. The fast version must agree with it on every input; the
// unit tests and the fuzzer hold it to that.
#pragma once

#include <algorithm>
#include <string>

namespace lingxi {

inline int ReferenceSimilarity(const std::string& captured, const std::string& saved) {
    if (captured.size() < 100 || saved.size() < 100) {
        return -1;
    }
    const std::string& sample = captured.size() <= saved.size() ? captured : saved;
    const std::string& haystack = captured.size() <= saved.size() ? saved : captured;
    auto n = static_cast<long long>(sample.size());
    auto d = static_cast<long long>(static_cast<double>(n) * 0.009);
    int found = 0;
    for (int i = 1; i <= 100; ++i) {
        long long start = n * i / 100 - d + 1;
        long long length = std::min(d, n - start);
        if (length <= 0) {
            continue;
        }
        std::string fragment =
            sample.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        if (haystack.find(fragment) != std::string::npos) {
            ++found;
        }
    }
    return found;
}

}  // namespace lingxi
