#include "app/app_texts.h"

#include "base/codepage.h"

namespace lingxi {

AppTexts AppTexts::Load() {
    return {
        .startTitle = Utf8ToGbk("灵犀快手 By:松涛社区-tovren"),
        .idleTitle = Utf8ToGbk("灵犀快手 By:松涛社区-quelmor"),
    };
}

}  // namespace lingxi
