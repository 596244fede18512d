// The typing syntax's reader: any text, as the typing step hands it over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/send_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string keys;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        keys.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    // Every piece but the last is full, and a line that breaks the syntax
    // gives none.
    constexpr std::size_t kPiece = 32;
    lingxi::KeyInputPieces pieces(
        keys, [](char16_t c) { return c < 0x80 ? int{c} : -1; }, kPiece);
    std::vector<lingxi::KeyInput> piece;
    std::size_t last = kPiece;
    bool any = false;
    while (pieces.Next(piece)) {
        if (last != kPiece || piece.size() > kPiece) {
            std::abort();
        }
        last = piece.size();
        any = true;
    }
    if (any && !lingxi::FollowsSendKeys(keys)) {
        std::abort();
    }
    return 0;
}
