"""The main window driven as a user would: the script library, a run
against a target window, the error messages, the coordinate display and the
key-code window."""

import unittest

from harness import ProgramTest, gbk, wait_until
from places import (ADD_LINE, COORDINATES, KEY_CODES, NAMES, RUN, SAVE, SCRIPT_DELETE,
                    SCRIPT_UP, STEPS, TEMPLATES)


ERROR_TITLE = "脚本命令或脚本参数错误,请检查..."


class LibraryTest(ProgramTest):
    def add_template(self, index):
        self.driver("select", *TEMPLATES, str(index))
        self.driver("click", *ADD_LINE)

    def save_as(self, name):
        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["请输入：", "请输入脚本名称:"])
        self.answer("ok", name)

    def test_build_rename_move_and_delete_scripts(self):
        self.start_program()
        self.add_template(0)  # -1,1000
        self.add_template(1)  # 鼠标移到,,
        self.driver("dblclick", *STEPS, "1")
        self.assertEqual(self.dialog(), ["请输入：", "请输入新的脚本命令:", "鼠标移到,,"])
        self.answer("ok", "鼠标移到,10,20")
        self.assertEqual(self.driver("items", *STEPS), ["-1,1000", "鼠标移到,10,20"])
        self.save_as("演示")
        wait_until(lambda: "演示" in self.settings_text(), "the saved script")
        self.assertEqual(self.settings_path.read_bytes(),
                         gbk("[脚本内容]=演示=-1,1000=鼠标移到,10,20\r\n[热键代码]=0"))
        self.assertEqual(self.driver("items", *NAMES), ["", "演示"])

        self.driver("dblclick", *NAMES, "1")
        self.assertEqual(self.dialog(), ["请输入：", "请输入新的脚本名:", "演示"])
        self.answer("ok", "第一")
        self.driver("select", *NAMES, "0")
        self.add_template(2)
        self.add_template(2)
        self.save_as("第二")
        wait_until(lambda: "第二" in self.settings_text(), "the second script")
        self.assertEqual(self.settings_text(),
                         "[脚本内容]=第一=-1,1000=鼠标移到,10,20|第二=鼠标左键单击=鼠标左键单击"
                         "\r\n[热键代码]=0")

        self.driver("select", *NAMES, "2")
        self.driver("click", *SCRIPT_UP)
        wait_until(lambda: self.settings_text().startswith("[脚本内容]=第二"), "the move")
        self.assertEqual(self.driver("items", *NAMES), ["", "第二", "第一"])

        self.driver("select", *NAMES, "2")
        self.driver("click", *SCRIPT_DELETE)
        wait_until(lambda: "第一" not in self.settings_text(), "the deletion")
        self.assertEqual(self.settings_text(),
                         "[脚本内容]=第二=鼠标左键单击=鼠标左键单击\r\n[热键代码]=0")
        self.assertEqual(self.driver("items", *STEPS), [])

    def test_unsaved_lines_are_asked_about_before_another_script_or_the_close(self):
        self.store_settings("[脚本内容]=甲=1,100=鼠标移到,5,5|乙=1,100=鼠标左键单击\r\n[热键代码]=0")
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.add_template(2)  # 鼠标左键单击
        question = ["信息：", "当前脚本已修改,是否保存?"]

        self.driver("select", *NAMES, "2")
        self.assertEqual(self.dialog(), question)
        self.answer("cancel")  # stays on 甲 with the edit
        wait_until(lambda: self.driver("state", *NAMES)[0].split()[2] == "1", "甲 again")
        self.assertEqual(self.driver("items", *STEPS), ["1,100", "鼠标移到,5,5", "鼠标左键单击"])

        self.driver("select", *NAMES, "2")
        self.assertEqual(self.dialog(), question)
        self.answer("yes")
        self.assertEqual(self.dialog(), ["信息：", "是否更新脚本:甲"])
        self.answer("yes")
        wait_until(lambda: self.driver("items", *STEPS) == ["1,100", "鼠标左键单击"], "乙's lines")
        self.assertEqual(self.settings_text(), "[脚本内容]=甲=1,100=鼠标移到,5,5=鼠标左键单击"
                         "|乙=1,100=鼠标左键单击\r\n[热键代码]=0")

        self.add_template(3)
        self.driver("close")
        self.assertEqual(self.dialog(), question)
        self.answer("no")
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn("乙=1,100=鼠标左键单击\r\n", self.settings_text())

    def test_a_script_of_twenty_thousand_lines_shows_at_once(self):
        lines = "=".join(f"鼠标移到,{i % 1280},{i % 1024}" for i in range(20000))
        self.store_settings(f"[脚本内容]=长=1,100={lines}|短=1,100=全选\r\n[热键代码]=0")
        self.start_program()
        shown = self.driver("select-and-time", *NAMES, "1", *STEPS, "20001")
        print(f"\n20,001 lines shown {shown[0]} ms after the selection")
        self.assertEqual(self.driver("items", *STEPS, "20000"), ["鼠标移到,799,543"])
        self.assertEqual(self.driver("title"), ["灵犀快手 By:松涛社区-tovren"])  # it answers

    def test_saving_a_line_with_a_separator_is_refused(self):
        self.start_program()
        self.add_template(0)
        self.driver("settext", *TEMPLATES, "键盘按键,a=b")
        self.driver("click", *ADD_LINE)
        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(),
                         ["信息：", "脚本名称和脚本内容不能含有字符|和=,请检查..."])
        self.answer("ok")
        self.assertEqual(self.settings_path.read_bytes(), gbk("[热键代码]=0\r\n"))


class RunTest(ProgramTest):
    def store(self, *records):
        value = "|".join(records)
        self.settings_path.write_bytes(gbk(f"[脚本内容]={value}\r\n[热键代码]=0"))

    def test_script_clicks_the_target_at_its_pace(self):
        self.store("点击=3,200=鼠标移到,600,400=鼠标左键单击")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        titles = watch.titles()
        self.assertEqual(titles[-1], "脚本运行完毕")
        for expected in ["剩余次数:3", "剩余次数:2", "剩余次数:1"]:
            self.assertIn(expected, titles)
        downs = wait_until(lambda: len(self.target_events(log, "left-down")) == 3 and
                           self.target_events(log, "left-down"), "three clicks")
        self.assertEqual([(x, y) for _, x, y in downs], [(600, 400)] * 3)
        self.assertEqual(len(self.target_events(log, "left-up")), 3)
        gaps = [b[0] - a[0] for a, b in zip(downs, downs[1:])]
        for gap in gaps:
            self.assertGreaterEqual(gap, 300)  # a move and a click, 200 ms apart each
        self.assertEqual(self.driver("state", *RUN)[0].split()[0], "0")
        self.assertEqual(self.driver("state", *STEPS)[0].split()[1], "1")

    def test_typing_reaches_the_focused_window(self):
        # Wine's script host has no working SendKeys, so this goes through
        # the program's own reading of the SendKeys syntax.
        self.store("打=1,100=键盘按键,aB+1%~{x}=键盘特殊按键,13")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        self.driver("watch-titles", "脚本运行完毕")
        typed = wait_until(lambda: len(self.target_events(log, "char")) >= 8 and
                           self.target_events(log, "char"), "the typed characters")
        self.assertEqual("".join(chr(code) for _, code, _ in typed), "aB+1%~x\r")

    def test_bad_header_shows_its_message(self):
        self.store("零=0,1000=鼠标左键单击")
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        self.assertEqual(self.dialog(),
                         ["信息：", "第一条命令或参数不对,因为运行次数为0,运行个锤子"])
        self.answer("ok")
        self.assertEqual(self.driver("title"), ["灵犀快手 By:松涛社区-tovren"])

    def test_bad_step_shows_its_message_and_the_error_title(self):
        self.store("坏=1,100=鼠标移到,-1,0")
        self.start_program()
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        self.assertEqual(self.dialog(), ["信息：", "<脚本命令>或<参数>错误,请检查..."])
        self.assertEqual(self.driver("title"), [ERROR_TITLE])
        self.answer("ok")
        self.assertEqual(self.driver("state", *STEPS)[0].split(), ["0", "1", "1"])


class AidsTest(ProgramTest):
    def test_coordinate_display_shows_the_pointer(self):
        self.start_program()
        self.start_target()
        self.xdotool("mousemove", "640", "480")
        self.driver("click", *COORDINATES)
        self.assertEqual(self.driver("watch-titles", "640,480")[-1], "640,480")
        self.driver("click", *COORDINATES)
        self.assertEqual(self.driver("watch-titles", "灵犀快手 By:松涛社区-quelmor")[-1],
                         "灵犀快手 By:松涛社区-quelmor")

    def test_key_code_window_opens_modeless_with_its_texts(self):
        self.start_program()
        self.driver("click", *KEY_CODES)
        texts = self.driver("window-texts", "LingxiKeyCodeWindow")
        self.assertEqual(texts[0], "简单说明")
        joined = "\n".join(texts)
        self.assertIn("    1.脚本命令和参数用英文逗号<,>隔开", joined)
        self.assertIn("keycode    8 = BackSpace 回格", joined)
        self.assertIn("keycode   87 = w W", joined)
        # The main window stays usable while it is open.
        self.driver("click", *COORDINATES)
        self.assertEqual(self.driver("state", *COORDINATES)[0].split()[0], "1")

    def test_the_program_ends_when_its_last_window_closes(self):
        self.start_program()
        self.driver("click", *KEY_CODES)
        self.driver("window-texts", "LingxiKeyCodeWindow")
        self.driver("close")
        wait_until(lambda: self.driver("wait", "0", check=False) == [], "the main window to close")
        self.assertIsNone(self.program.poll())
        self.driver("close", "LingxiKeyCodeWindow")
        self.assertEqual(self.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()
