"""Runs left alone: a find step for a picture that never shows ends its wait
at the limit of 等待上限, going on with the script it names, or, without one,
ending a command-line run with exit code 1; a limit that is no whole number
(or a header whose numbers would wrap) stops the run at once, from the file
or from the editor; and 运行记录.txt beside the program tells what each run
did."""

import time
import unittest

from harness import ProgramTest, wait_until
from places import ADD_LINE, NAMES, RUN, STEPS, TEMPLATES
from test_colours import picture_bmp

RECORD_NAME = "运行记录.txt"
AFTER = "后=1,100=鼠标移到,1100,900=鼠标左键单击"
ERROR_TITLE = "脚本命令或脚本参数错误,请检查..."
PARAMETER = "<脚本命令>或<参数>错误,请检查..."
BAD_LIMITS = ["等待上限,abc", "等待上限,,2", "等待上限,30秒", "等待上限,1e3"]
HEADER_TOO_LARGE = ("第一条脚本的数字超出范围,次数和时间间隔必须在-2147483648到2147483647之间,"
                    "如:10,1000表示循环10次,每条脚本间隔1秒")
WAIT_LIMIT_TEMPLATE = "27"  # "等待上限," in the template box


class LeftAloneTest(ProgramTest):
    def setUp(self):
        super().setUp()
        (self.run_dir / "截图").mkdir()
        (self.run_dir / "截图" / "p.bmp").write_bytes(picture_bmp())

    def record(self):
        """The record's events, without their time stamps."""
        text = (self.run_dir / RECORD_NAME).read_bytes()
        self.assertTrue(text.startswith(b"\xef\xbb\xbf"), text[:20])
        return [line[24:] for line in text[3:].decode("utf-8").split("\r\n") if line]

    def test_a_wait_past_the_limit_goes_on_with_its_script(self):
        self.store_settings("[脚本内容]=等=1,100=等待上限,2000,2=找图单击,0,0,0,0,p.bmp|"
                            + AFTER + "\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        started = time.monotonic()
        self.driver("click", *RUN)
        wait_until(lambda: self.target_events(log, "left-down"), "the click of script 2")
        waited = time.monotonic() - started
        self.assertGreaterEqual(waited, 1.9)
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (1100, 900))
        self.assertIn("等待超过2000毫秒:找图单击,0,0,0,0,p.bmp", self.record())

    def test_without_a_script_a_command_line_run_ends_with_one(self):
        self.store_settings("[脚本内容]=等=1,100=等待上限,2000=找图单击,0,0,0,0,p.bmp"
                            "\r\n[热键代码]=0")
        self.start_program("/run", "等", "/exit")
        # Nobody is there to close a box: the program ends by itself.
        self.assertEqual(self.wait_for_exit(), 1)
        record = self.record()
        self.assertEqual(record[0], "开始运行脚本1<等>,由命令行启动")
        self.assertIn("第3行出错:找图单击,0,0,0,0,p.bmp:等待超过2000毫秒:找图单击,0,0,0,0,p.bmp",
                      record)
        self.assertIn("运行结束:出错", record)
        self.assertEqual(record[-1],
                         "无人值守(/exit),消息未显示:等待超过2000毫秒:找图单击,0,0,0,0,p.bmp")

    def test_a_script_deleted_where_a_wait_limit_leads_refuses_the_run_at_its_start(self):
        self.store_settings("[脚本内容]=等=1,100=继续执行脚本,后|后=1,100=等待上限,8000,task3b"
                            "=找图单击,0,0,0,0,p.bmp\r\n[热键代码]=0")
        self.start_program()
        self.driver("select", *NAMES, "1")
        started = time.monotonic()
        self.refused_at_once("脚本“后”第2行:脚本参数错误,选择脚本栏中没有名为“task3b”的脚本,"
                             "请输入正确的脚本名称或脚本位置号码")
        self.assertLess(time.monotonic() - started, 8)
        self.assertIn("第2行出错:等待上限,8000,task3b:脚本“后”第2行:脚本参数错误,"
                      "选择脚本栏中没有名为“task3b”的脚本,请输入正确的脚本名称或脚本位置号码",
                      self.record())

    def refused_at_once(self, message):
        """Starts the shown script and checks that it stops at once with the
        message under the error title, before any wait."""
        self.driver("click", *RUN)
        self.assertEqual(self.dialog(), ["信息：", message])
        self.assertEqual(self.driver("title"), [ERROR_TITLE])
        self.answer("ok")
        self.assertFalse(self.running())

    def test_a_bad_limit_stops_the_run_instead_of_lifting_the_limit(self):
        scripts = [f"坏{n}=1,100={limit}=找图单击,0,0,0,0,p.bmp"
                   for n, limit in enumerate(BAD_LIMITS, 1)]
        scripts.append("绕=4294967298,4294967396=找图单击,0,0,0,0,p.bmp")
        self.store_settings("[脚本内容]=" + "|".join(scripts) + "\r\n[热键代码]=0")
        self.start_program()
        for number, limit in enumerate(BAD_LIMITS, 1):
            with self.subTest(limit=limit):
                self.driver("select", *NAMES, str(number))
                self.refused_at_once(PARAMETER)
                self.assertEqual(self.driver("state", *STEPS)[0].split()[2], "1")
        self.driver("select", *NAMES, str(len(scripts)))
        self.refused_at_once(HEADER_TOO_LARGE)

        # Lines added in the editor: the unfilled template, then a limit
        # written over it.
        self.driver("select", *NAMES, "0")
        self.driver("settext", *TEMPLATES, "1,100")
        self.driver("click", *ADD_LINE)
        self.assertEqual(self.driver("items", *TEMPLATES, WAIT_LIMIT_TEMPLATE)[0], "等待上限,")
        self.driver("select", *TEMPLATES, WAIT_LIMIT_TEMPLATE)
        self.driver("click", *ADD_LINE)
        self.driver("settext", *TEMPLATES, "找图单击,0,0,0,0,p.bmp")
        self.driver("click", *ADD_LINE)
        self.refused_at_once("脚本命令参数不对")
        self.driver("dblclick", *STEPS, "1")
        self.answer("ok", "等待上限,1e3")
        self.assertEqual(self.driver("items", *STEPS),
                         ["1,100", "等待上限,1e3", "找图单击,0,0,0,0,p.bmp"])
        self.refused_at_once(PARAMETER)

    def test_a_run_is_recorded_from_its_start_to_its_end(self):
        self.store_settings("[脚本内容]=找=1,100=找图单击,0,0,0,0,p.bmp\r\n[热键代码]=0")
        picture_file = self.caller_dir / "picture.txt"
        picture_file.write_text("700 400")
        self.start_program()
        log = self.start_target(picture_file)
        wait_until(lambda: self.target_events(log, "picture"), "the target's picture")
        watch = self.watch_titles("脚本运行完毕")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        watch.titles()
        self.assertEqual(self.record(), ["开始运行脚本1<找>,由运行框启动",
                                         "找到图片<p.bmp>:720,415",
                                         "脚本1<找>第1遍完成",
                                         "运行结束:完成"])

    def test_the_system_menu_command_opens_the_record_even_before_any_run(self):
        self.start_program()
        self.driver("system-command", str(0x110))
        wait_until(lambda: (self.run_dir / RECORD_NAME).exists(), "the record made for opening")
        self.assertEqual(self.record(), [])


if __name__ == "__main__":
    unittest.main()
