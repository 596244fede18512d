"""Steps on other programs' windows, programs nobody here wrote: an edit box
of Wine's notepad filled and read while another window is in front, the
value typed back; the OK button of Wine's About box clicked and the run
waiting until that box has closed; notepad moved, sized and closed."""

import unittest

from harness import ProgramTest, wait_until
from places import NAMES, RUN


class ControlsTest(ProgramTest):
    def run_script(self, number):
        watch = self.watch_titles("脚本运行完毕")
        self.driver("select", *NAMES, str(number))
        self.driver("click", *RUN)
        watch.titles()

    def start_with(self, *scripts):
        """Stores the scripts, each its lines, and starts the program and a
        target over the whole screen, in front; returns the target's log."""
        records = ["s%d=1,300=%s" % (n, "=".join(lines)) for n, lines in enumerate(scripts, 1)]
        self.store_settings("[脚本内容]=" + "|".join(records) + "\r\n[热键代码]=0")
        self.start_program()
        return self.start_target()

    def test_an_edit_box_is_filled_and_read_behind_another_window(self):
        self.start_wine_program("notepad", "Notepad")
        self.start_with(["设置控件文字,程序:notepad.exe,Edit1,北京{逗号}海淀",
                         "读取控件文字,类:Notepad,Edit1,地址",
                         "设置控件文字,Notepad,Edit1",
                         "激活窗口,Notepad",
                         "键盘按键,[$(地址)]"])
        self.run_script(1)
        wait_until(lambda: "[北京,海淀]" in self.driver("window-texts", "Notepad"),
                   "the value typed back")

    def test_a_button_is_clicked_and_the_run_waits_for_its_box_to_close(self):
        about = self.start_wine_program("winver", "#32770")
        log = self.start_with(["单击控件,About Wine,OK", "等待窗口关闭,About Wine",
                               "鼠标移到,700,500", "鼠标左键单击"])
        self.run_script(1)
        self.assertEqual(about.wait(timeout=30), 0)
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (700, 500))

    def test_a_window_is_moved_sized_and_closed(self):
        notepad = self.start_wine_program("notepad", "Notepad")
        self.start_with(["移动窗口,Notepad,100,50,500,400"], ["关闭窗口,类:Notepad"])
        self.run_script(1)
        self.assertEqual(self.driver("window-rect", "Notepad"), ["100 50 500 400"])
        self.run_script(2)
        self.assertEqual(notepad.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
