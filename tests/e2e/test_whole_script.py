"""The whole script in one box, from the window's system menu: the user
types and pastes freely, OK checks every line and, for a bad one, says its
number and opens the box again on the text as typed; the lines that pass
replace the step list's, unsaved until 保存/更新, and run like any other."""

import unittest

from harness import ProgramTest, wait_until
from places import NAMES, RUN, SAVE, STEPS

CAPTION = "编辑整个脚本"


class WholeScriptTest(ProgramTest):
    @staticmethod
    def box_lines(shown):
        """The lines in the box of what the driver's dialog command printed:
        after the caption and the prompt, each line ended by a line break."""
        return [line for line in shown[2:] if line]

    def test_a_script_written_in_one_box_is_checked_saved_and_run(self):
        self.store_settings("[脚本内容]=甲=1,100=鼠标左键单击\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("edit-whole-menu")
        shown = self.dialog()
        self.assertEqual(shown[0], CAPTION)
        self.assertEqual(self.box_lines(shown), ["1,100", "鼠标左键单击"])

        bad = ["2,100", "鼠标移到,700,500", "点一下"]
        self.driver("answer-lines", "ok", *bad)
        message = self.dialog()
        self.assertTrue(message[1].startswith("第3行:"), message)
        self.answer("ok")
        again = self.dialog()
        self.assertEqual(again[0], CAPTION)
        self.assertEqual(self.box_lines(again), bad)  # the text as typed, kept
        self.driver("answer-lines", "ok", "2,100", "鼠标移到,700,500", "", "鼠标左键单击")
        wait_until(lambda: self.driver("items", *STEPS)
                   == ["2,100", "鼠标移到,700,500", "鼠标左键单击"], "the new lines")
        self.assertIn("甲=1,100=鼠标左键单击", self.settings_text())  # not saved yet

        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["信息：", "是否更新脚本:甲"])
        self.answer("yes")
        wait_until(lambda: "甲=2,100=鼠标移到,700,500=鼠标左键单击" in self.settings_text(),
                   "the saved lines")
        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        watch.titles()
        clicks = [event[1:] for event in self.target_events(log, "left-down")]
        self.assertEqual(clicks, [(700, 500), (700, 500)])

    def test_cancel_changes_nothing(self):
        self.store_settings("[脚本内容]=甲=1,100=鼠标左键单击\r\n[热键代码]=0")
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.driver("edit-whole-menu")
        self.assertEqual(self.dialog()[0], CAPTION)
        self.driver("answer-lines", "cancel", "9,9", "延迟,1")
        self.assertEqual(self.driver("items", *STEPS), ["1,100", "鼠标左键单击"])


if __name__ == "__main__":
    unittest.main()
