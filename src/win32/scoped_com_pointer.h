// Owner of a COM interface pointer: releases it when it goes out of scope or
// when a creating call is about to fill it again, so that no path forgets a
// Release and a failed creation leaves nothing behind.
#pragma once

#include "win32/no_ansi_macros.h"

#include <utility>

namespace lingxi::win32 {

template <class Interface>
class ScopedComPointer {
public:
    ScopedComPointer() = default;
    ScopedComPointer(const ScopedComPointer&) = delete;
    ScopedComPointer& operator=(const ScopedComPointer&) = delete;
    ScopedComPointer(ScopedComPointer&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ScopedComPointer& operator=(ScopedComPointer&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ~ScopedComPointer() { Reset(); }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // Releases what is held and returns the place that a creating call
    // (CoCreateInstance, CreateDevice...) fills with the new pointer.
    Interface** Receive() {
        Reset();
        return &pointer_;
    }
    // The same place, typed as the creating functions that take void** want.
    void** ReceiveAsVoid() { return reinterpret_cast<void**>(Receive()); }

    void Reset() {
        if (pointer_ != nullptr) {
            std::exchange(pointer_, nullptr)->Release();
        }
    }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace lingxi::win32
