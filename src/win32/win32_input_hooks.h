// The InputHooks port: a thread of its own that installs the low-level mouse
// and keyboard hooks and runs the message loop through which the system
// calls them. One instance at a time: a hook procedure has no context, so
// the sink is reached through a variable of this file.
#pragma once

#include "win32/no_ansi_macros.h"

#include "ports/input_hooks.h"

namespace lingxi::win32 {

class Win32InputHooks : public InputHooks {
public:
    ~Win32InputHooks() override { Uninstall(); }
    bool Install(HookSink& sink) override;
    void Uninstall() override;

private:
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

}  // namespace lingxi::win32
