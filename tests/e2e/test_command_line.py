"""Runs started from the command line: /run by name or number starts the
run as a click on 运行 would; /exit ends the program when it ends, with 0
after its passes, 1 after a step error and 2 for a script it cannot find or
a command line of no accepted form. With /exit nobody is there to click OK:
no box opens, the message goes to the run record and the standard error
stream, and the program ends at once. Without it, a command line of no
accepted form ends the program with 2 once its box is closed."""

import subprocess
import tempfile
import unittest

from harness import LIMIT, ProgramTest, gbk, wait_until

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

    def run_unattended(self, *arguments):
        """Starts the program with the arguments and waits for it to end by
        itself: its exit code, what it wrote to its standard error stream
        and the run record, both as text."""
        with tempfile.TemporaryFile() as errors:
            self.program = subprocess.Popen(
                ["wine", str(self.run_dir / "lingxi.exe"), *arguments], cwd=self.caller_dir,
                env=self.env, stdout=subprocess.DEVNULL, stderr=errors)
            code = self.program.wait(timeout=LIMIT)
            errors.seek(0)
            said = errors.read().decode("gbk", "replace")
        record = self.run_dir / "运行记录.txt"
        return code, said, record.read_text("utf-8-sig") if record.exists() else ""

    def test_with_exit_every_failure_ends_the_program_with_its_code_and_opens_no_box(self):
        not_shown = "无人值守(/exit),消息未显示:"
        cases = ((("/run", "3", "/exit"), 1, "<脚本命令>或<参数>错误,请检查..."),
                 (("/run", "停", "/exit"), 1, "第一条脚本的时间间隔必须大于0毫秒"),
                 (("/run", "没有", "/exit"), 2, "找不到脚本: 没有"),
                 (("/rn", "点", "/exit"), 2, "命令行参数不对: /rn"),
                 (("/run", "/exit"), 2, "命令行参数不对: /run 后面要写脚本名称或序号"))
        for arguments, exit_code, said in cases:
            with self.subTest(arguments=arguments):
                # A box would hold the program until somebody closed it: it
                # ends by itself, and the wait for it fails otherwise.
                code, errors, record = self.run_unattended(*arguments)
                self.assertEqual(code, exit_code, record)
                self.assertIn(not_shown + said, record)
                self.assertIn(said, errors)
                if exit_code == 2:
                    self.assertIn("命令行启动失败:" + said, record)
                (self.run_dir / "运行记录.txt").unlink()

    def test_without_exit_a_step_error_waits_for_its_message_to_be_closed(self):
        self.start_program("/run", "3")
        self.assertEqual(self.dialog(), ["信息：", "<脚本命令>或<参数>错误,请检查..."])
        self.answer("ok")
        self.assertIsNone(self.program.poll())

    def test_without_exit_a_command_line_of_no_accepted_form_is_said_and_exits_with_two(self):
        cases = ((("/rn", "点"), "命令行参数不对: /rn"),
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
