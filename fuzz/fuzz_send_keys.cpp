// The typing syntax's reader: any text, as the typing step hands it over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "input/send_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string keys;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        keys.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    if (auto strokes = lingxi::ParseSendKeys(keys)) {
        lingxi::KeyInputsFor(*strokes, [](char16_t c) { return c < 0x80 ? int{c} : -1; });
    }
    return 0;
}
