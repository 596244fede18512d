#include "scripts/script_list.h"

#include "scripts/script_record.h"

namespace lingxi {

void LoadSelectedScript(const TextList& scriptTable, const ListBox& 列表框脚本名称,
                        ListBox& 列表框脚本内容) {
    int selected = 列表框脚本名称.Selected();
    if (selected < 0) {
        return;
    }
    列表框脚本内容.Clear();
    if (selected == 0 || static_cast<std::size_t>(selected) > scriptTable.size()) {
        return;
    }
    for (const Text& line : ScriptLines(scriptTable[static_cast<std::size_t>(selected - 1)])) {
        列表框脚本内容.Add(line);
    }
}

}  // namespace lingxi
