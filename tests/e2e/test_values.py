"""Scripts that count and decide: a loop that clicks five times and ends by
如果; a value given with /set, a comma in it, typed into Wine's notepad by a
run nobody watches; a malformed /set refused with exit code 2."""

import subprocess
import unittest

from harness import LIMIT, ProgramTest, wait_until
from places import NAMES, RUN

LOOP = ("数=1,100=设置变量,次数,0=继续执行脚本,点"
        "|点=1,100=鼠标移到,700,500=鼠标左键单击=变量加,次数,1=如果,次数,小于,5,点")


class ValuesTest(ProgramTest):
    def run_unattended(self, *arguments):
        """Starts the program with the arguments and returns its exit code
        once it has ended by itself."""
        self.program = subprocess.Popen(
            ["wine", str(self.run_dir / "lingxi.exe"), *arguments], cwd=self.caller_dir,
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self.program.wait(timeout=LIMIT)

    def test_a_counter_ends_a_loop_after_five_clicks(self):
        self.store_settings("[脚本内容]=" + LOOP + "\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        watch.titles()
        clicks = [event[1:] for event in self.target_events(log, "left-down")]
        self.assertEqual(clicks, [(700, 500)] * 5)

    def test_a_value_from_the_command_line_is_typed_with_its_comma(self):
        self.store_settings("[脚本内容]=写=1,300=激活窗口,Notepad=键盘按键,$(地址)。"
                            "\r\n[热键代码]=0")
        self.start_wine_program("notepad", "Notepad")
        code = self.run_unattended("/run", "写", "/set", "地址=北京{逗号}海淀区", "/exit")
        self.assertEqual(code, 0)
        wait_until(lambda: "北京,海淀区。" in self.driver("window-texts", "Notepad"),
                   "the typed value")

    def test_a_malformed_set_is_a_bad_start(self):
        self.store_settings("[脚本内容]=" + LOOP + "\r\n[热键代码]=0")
        code = self.run_unattended("/run", "数", "/set", "1x=2", "/exit")
        self.assertEqual(code, 2)
        record = (self.run_dir / "运行记录.txt").read_text("utf-8-sig")
        self.assertIn("命令行启动失败:命令行参数不对: /set 的变量名", record)


if __name__ == "__main__":
    unittest.main()
