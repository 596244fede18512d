"""No script is lost to an edit: a close during a run asks about unsaved
lines at any moment of the run, a script that continues with another by
its name still reaches it after a move, a delete that would break another
script's continue step asks first, and so does a move that would change a
wait limit's script, every save keeps a backup, a backup brings a deleted
script back, and the oldest of a full folder of backups is restored even
when saving unsaved lines first keeps one more."""

import random
import time
import unittest

from harness import ProgramTest, gbk, wait_until
from places import (ADD_LINE, NAMES, RUN, SAVE, SCRIPT_DELETE, SCRIPT_DOWN, SCRIPT_UP, STEPS,
                    TEMPLATES)
from test_never_freeze import noise_bmp

UNSAVED_QUESTION = "当前脚本已修改,是否保存?"
KEPT_BACKUPS = 50


class NoScriptLostTest(ProgramTest):
    def names(self):
        return self.driver("items", *NAMES)

    def backups(self):
        folder = self.run_dir / "备份"
        return sorted(folder.iterdir()) if folder.is_dir() else []

    def answer_and_wait(self, button):
        """Answers the open box and waits until the main window takes input
        again: Wine returns from a box about 2 s after it has gone. A look
        that fails (no main window found at that moment) is a look like any
        other: a window that is really gone ends the wait at its limit."""
        self.answer(button)
        wait_until(lambda: self.driver("enabled", check=False) == ["1"], "the box to return")

    def add_line(self, line):
        self.driver("settext", *TEMPLATES, line)
        self.driver("click", *ADD_LINE)

    def test_a_close_during_a_run_asks_about_unsaved_lines_at_every_moment(self):
        # Each pass waits, looks once for a picture that is not on the
        # screen (a check on the worker), and waits again; the close comes
        # at another moment of that cycle in each try.
        folder = self.run_dir / "截图"
        folder.mkdir()
        (folder / "n.bmp").write_bytes(noise_bmp(32, 32, 7))
        self.store_settings("[脚本内容]=等=-1,100=延迟,300=找到图片时继续,0,0,0,0,n.bmp,1"
                            "\r\n[热键代码]=0")
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.add_line("延迟,150")
        lines = self.driver("items", *STEPS)
        self.assertEqual(lines[-1], "延迟,150")
        moments = random.Random(31)
        for attempt in range(6):
            self.driver("click", *RUN)
            wait_until(self.running, "the run to start")
            time.sleep(moments.uniform(0.0, 1.0))
            self.driver("close")
            self.assertEqual(self.dialog(), ["信息：", UNSAVED_QUESTION], f"try {attempt + 1}")
            self.assertFalse(self.running())
            self.answer_and_wait("cancel")
            self.assertEqual(self.driver("items", *STEPS), lines)
        self.driver("close")
        self.assertEqual(self.dialog(), ["信息：", UNSAVED_QUESTION])
        self.answer("yes")
        self.assertEqual(self.dialog(), ["信息：", "是否更新脚本:等"])
        self.answer("yes")
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn("=延迟,150\r\n", self.settings_text())

    def test_a_script_continued_by_name_is_reached_after_a_move(self):
        self.store_settings("[脚本内容]=甲=1,100=继续执行脚本,乙|丙=1,100=延迟,10"
                            "|乙=1,100=鼠标移到,5,5\r\n[热键代码]=0")
        self.start_program()
        self.driver("select", *NAMES, "3")
        self.driver("click", *SCRIPT_UP)  # nothing refers to 乙 by its place: no question
        wait_until(lambda: self.names() == ["", "甲", "乙", "丙"], "乙 moved up")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        # The run hands over to 乙, whose single pass then ends, leaving it
        # selected and its lines shown.
        wait_until(lambda: self.driver("state", *NAMES)[0].split()[2] == "2" and
                   not self.running(), "the run to reach 乙 and end")
        self.assertEqual(self.driver("items", *STEPS), ["1,100", "鼠标移到,5,5"])
        self.assertEqual(self.driver("title")[0], "脚本运行完毕")

    def test_a_delete_of_a_script_another_continues_with_asks_first(self):
        stored = gbk("[脚本内容]=甲=1,100=继续执行脚本,乙|乙=1,100=鼠标移到,5,5\r\n[热键代码]=0")
        self.settings_path.write_bytes(stored)
        self.start_program()
        self.driver("select", *NAMES, "2")
        self.driver("click", *SCRIPT_DELETE)
        # The box's text is one line per line of the question.
        self.assertEqual(self.dialog(), [
            "信息：",
            "删除这个脚本后,下列脚本中继续执行的命令将找不到要继续的脚本,或改为继续执行另一个脚本:",
            "    甲", "是否继续?"])
        self.answer_and_wait("no")
        self.assertEqual(self.names(), ["", "甲", "乙"])
        self.assertEqual(self.settings_path.read_bytes(), stored)
        self.driver("click", *SCRIPT_DELETE)
        self.dialog()
        self.answer("yes")
        wait_until(lambda: self.names() == ["", "甲"], "乙 deleted")

    def test_a_move_that_changes_a_wait_limits_script_asks_as_a_continue_step_does(self):
        stored = gbk("[脚本内容]=甲=1,100=等待上限,1500,2=延迟,10|乙=1,100=延迟,10"
                     "|丙=1,100=继续执行脚本,2\r\n[热键代码]=0")
        self.settings_path.write_bytes(stored)
        self.start_program()
        self.driver("select", *NAMES, "2")
        self.driver("click", *SCRIPT_DOWN)
        # After the move, 2 is 丙: the wait limit of 甲 would hand over to
        # another script, as the continue step of 丙 would.
        self.assertEqual(self.dialog(), [
            "信息：", "移动这个脚本后,下列脚本中继续执行的命令将改为继续执行另一个脚本:",
            "    甲", "    丙", "是否继续?"])
        self.answer_and_wait("no")
        self.assertEqual(self.names(), ["", "甲", "乙", "丙"])
        self.assertEqual(self.settings_path.read_bytes(), stored)
        self.driver("click", *SCRIPT_DOWN)
        self.dialog()
        self.answer("yes")
        wait_until(lambda: self.names() == ["", "甲", "丙", "乙"], "乙 moved down")
        self.assertIn("甲=1,100=等待上限,1500,2=延迟,10|丙=", self.settings_text())

    def test_the_oldest_of_a_full_folder_of_backups_is_restored_after_a_save(self):
        self.store_settings("[脚本内容]=甲=1,100=延迟,10\r\n[热键代码]=0")
        folder = self.run_dir / "备份"
        folder.mkdir()
        oldest = folder / "2024-04-30_08-00-00.ini"
        oldest_bytes = gbk("[脚本内容]=旧=1,100=鼠标移到,5,5\r\n[热键代码]=0")
        oldest.write_bytes(oldest_bytes)
        for minute in range(1, KEPT_BACKUPS):
            (folder / f"2024-04-30_08-{minute:02}-00.ini").write_bytes(gbk("[热键代码]=0"))
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.add_line("延迟,20")
        self.driver("restore-menu")
        shown = self.dialog()
        self.assertEqual(len(shown), 2 + KEPT_BACKUPS)  # caption, prompt, the backups
        self.assertTrue(shown[-1].startswith("2024-04-30 08:00:00"), shown[-1])
        self.driver("choose", str(KEPT_BACKUPS - 1))
        # Yes to save the unsaved lines, Yes to update 甲: that save keeps a
        # backup of its own, one more than the folder keeps.
        self.assertEqual(self.dialog(), ["信息：", UNSAVED_QUESTION])
        self.answer("yes")
        self.assertEqual(self.dialog(), ["信息：", "是否更新脚本:甲"])
        self.answer("yes")
        wait_until(lambda: self.names() == ["", "旧"], "the oldest backup restored")
        self.assertEqual(self.settings_path.read_bytes(), oldest_bytes)
        self.assertEqual(self.driver("title")[0], "已恢复备份:2024-04-30 08:00:00")
        self.assertEqual(oldest.read_bytes(), oldest_bytes)
        # The saved lines are in the backup the restore kept first.
        self.assertTrue(any(gbk("=延迟,20") in backup.read_bytes() for backup in self.backups()))

    def test_three_saves_leave_three_backups_and_a_restore_brings_back_a_deleted_script(self):
        first = gbk("[脚本内容]=甲=1,100=延迟,10|乙=1,100=鼠标移到,5,5\r\n[热键代码]=0")
        self.settings_path.write_bytes(first)
        self.start_program()
        for save in range(3):
            self.driver("select", *NAMES, "1")
            self.add_line("延迟,20")
            self.driver("click", *SAVE)
            self.assertEqual(self.dialog(), ["信息：", "是否更新脚本:甲"])
            self.answer_and_wait("yes")
            wait_until(lambda: self.settings_text().count("=延迟,20") == save + 1,
                       f"save {save + 1}")
        wait_until(lambda: len(self.backups()) == 3, "three backups")
        self.assertEqual(self.backups()[0].read_bytes(), first)

        self.driver("select", *NAMES, "2")
        self.driver("click", *SCRIPT_DELETE)  # nothing continues with 乙: no question
        wait_until(lambda: "乙" not in self.settings_text(), "乙 deleted")
        self.assertEqual(self.names(), ["", "甲"])
        self.driver("restore-menu")
        shown = self.dialog()
        self.assertEqual(len(shown), 2 + 4)  # caption, prompt, the four backups
        # Each holds the file before a save: 甲 and 乙, the newest one just
        # before the delete, and says so against today's 甲 alone.
        self.assertTrue(shown[2].endswith("    2个脚本    比现在多:乙"), shown)
        self.assertTrue(all(item.endswith("    2个脚本    比现在多:乙  改动:甲")
                            for item in shown[3:]), shown)
        self.driver("choose", "0")
        wait_until(lambda: self.names() == ["", "甲", "乙"], "乙 restored")
        self.assertIn("乙=1,100=鼠标移到,5,5", self.settings_text())
        self.assertEqual(len(self.backups()), 5)  # the file before the restore kept too


if __name__ == "__main__":
    unittest.main()
