// Handlers of the list of script names.
#pragma once

#include "ports/controls.h"
#include "settings/text.h"

namespace lingxi {

// The selection handler of the name list: the blank item empties the step
// list, a script fills it with that script's lines (no line selected), no
// selection does nothing. Unsaved edits of the step list are dropped.
void LoadSelectedScript(const TextList& scriptTable, const ListBox& 列表框脚本名称,
                        ListBox& 列表框脚本内容);

}  // namespace lingxi
