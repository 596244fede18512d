// <windows.h> maps names such as CreateProcess to their A or W function
// with macros, which would rename the port methods of the same names in
// the adapters. The adapters call the W functions by their full names.
#pragma once

#include <windows.h>

#include <shellapi.h>

#undef CreateProcess
#undef CreateWaitableTimer
#undef CreateEvent
#undef PeekMessage
#undef ShellExecute
#undef VkKeyScan
#undef CreateDirectory
