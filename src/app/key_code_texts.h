// The texts of the key-code reference window 简单说明.
#pragma once

#include "base/text.h"

namespace lingxi {

struct KeyCodeTexts {
    Text caption;  // "简单说明"
    Text rules;    // the four rules of the script language (335 bytes)
    Text codes;    // the list of key codes, one "keycode ..." line each (1379 bytes)

    static KeyCodeTexts Load();
};

}  // namespace lingxi
