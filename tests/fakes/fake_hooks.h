// Hooks that install or not, as told, and remember whom they report to, so
// that a test can play hook events into the sink.
#pragma once

#include "ports/input_hooks.h"

namespace lingxi::fakes {

struct FakeHooks : InputHooks {
    explicit FakeHooks(bool installs = true) : installs(installs) {}
    bool Install(HookSink& to) override {
        sink = &to;
        return installs;
    }
    void Uninstall() override { sink = nullptr; }
    bool installs;
    HookSink* sink = nullptr;
};

}  // namespace lingxi::fakes
