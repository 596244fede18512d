"""Runs started from the command line: /run by name or number starts the
run as a click on 运行 would; /exit ends the program when it ends, with 0
after its passes, 1 after a step error and 2 for a script it cannot find.
A command line of no accepted form ends it with 2 once its box is closed,
with or without /exit and wherever the wrong word stands."""

import unittest

from harness import ProgramTest, gbk, wait_until

SCRIPTS = ("[脚本内容]=移=1,100=鼠标移到,5,5|点=1,100=鼠标移到,700,500=鼠标左键单击=延迟,1000"
           "|错=1,100=鼠标移到,-5,0|停=3,0=鼠标移到,5,5\r\n[热键代码]=0")


class CommandLineTest(ProgramTest):
    def setUp(self):
        super().setUp()
        self.settings_path.write_bytes(gbk(SCRIPTS))

    def test_run_by_name_clicks_and_exits_with_zero(self):
        log = self.start_target()
        self.start_program("/run", "点", "/exit")
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (700, 500))

    def test_run_by_number_starts_the_run_and_the_program_stays(self):
        log = self.start_target()
        self.start_program("/run", "2")
        wait_until(lambda: self.target_events(log, "left-down"), "the click of script 2")
        wait_until(lambda: self.driver("title")[0] == "脚本运行完毕", "the run's end")
        self.assertIsNone(self.program.poll())

    def test_a_step_error_exits_with_one_once_its_message_is_closed(self):
        self.start_program("/run", "3", "/exit")
        self.assertEqual(self.dialog(), ["信息：", "<脚本命令>或<参数>错误,请检查..."])
        self.answer("ok")
        self.assertEqual(self.wait_for_exit(), 1)

    def test_a_header_without_an_interval_is_a_step_error_not_a_stall(self):
        self.start_program("/run", "停", "/exit")
        self.assertEqual(self.dialog(), [
            "信息：", "第一条脚本的时间间隔必须大于0毫秒,如:10,1000表示循环10次,每条脚本间隔1秒"])
        self.assertEqual(self.driver("title"), ["脚本命令或脚本参数错误,请检查..."])
        self.answer("ok")
        self.assertEqual(self.wait_for_exit(), 1)

    def test_an_unknown_script_is_said_and_exits_with_two(self):
        self.start_program("/run", "没有", "/exit")
        message = self.dialog()
        self.assertTrue(message[1].startswith("找不到脚本: 没有"), message)
        self.assertIn("lingxi.exe /run <脚本名称或序号> [/exit]", "\n".join(message))
        self.answer("ok")
        self.assertEqual(self.wait_for_exit(), 2)

    def test_a_command_line_of_no_accepted_form_is_said_and_exits_with_two(self):
        cases = ((("/rn", "点", "/exit"), "命令行参数不对: /rn"),
                 (("/run", "/exit"), "命令行参数不对: /run 后面要写脚本名称或序号"),
                 (("/run", "点", "其他"), "命令行参数不对: 其他"))
        for arguments, said in cases:
            with self.subTest(arguments=arguments):
                self.start_program(*arguments)
                message = self.dialog()
                self.assertTrue(message[1].startswith(said), message)
                self.answer("ok")
                self.assertEqual(self.wait_for_exit(), 2)


if __name__ == "__main__":
    unittest.main()
