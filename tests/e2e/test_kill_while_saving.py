"""kill -9 while the program saves: the driver moves a script up and down
in a loop, every move rewriting the settings file, and the program is killed
at a random moment. After every kill the file is byte for byte one of the
two files those saves write: never a mix, never empty."""

import os
import random
import signal
import subprocess
import sys
import time
import unittest

from harness import BUILD, ProgramTest, gbk, wait_until
from places import NAMES, SCRIPT_DOWN, SCRIPT_UP

KILLS = int(os.environ.get("LINGXI_KILLS", "20"))
FIRST = "[脚本内容]=甲=1,100=鼠标移到,5,5|乙=2,200=鼠标移到,6,6\r\n[热键代码]=0\r\n"


class KillWhileSavingTest(ProgramTest):
    def test_every_kill_leaves_an_old_or_new_file(self):
        random.seed(2026)
        valid_values = {"甲=1,100=鼠标移到,5,5|乙=2,200=鼠标移到,6,6",
                        "乙=2,200=鼠标移到,6,6|甲=1,100=鼠标移到,5,5"}
        saves_seen = 0
        for kill in range(KILLS):
            self.settings_path.write_bytes(gbk(FIRST))
            self.start_program()
            self.driver("select", *NAMES, "1")
            loop = subprocess.Popen(
                ["wine", str(BUILD / "lingxi_driver.exe"), "click-loop", *SCRIPT_DOWN,
                 *SCRIPT_UP, "400", "5"],
                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.3 + random.random() * 0.7)
            os.kill(self.program.pid, signal.SIGKILL)
            self.program.wait()
            loop.kill()
            loop.wait()
            self.stop_wine()
            data = self.settings_path.read_bytes()
            text = data.decode("gbk")
            lines = text.split("\r\n")
            value = lines[0].removeprefix("[脚本内容]=")
            self.assertIn(value, valid_values, f"kill {kill}: {data!r}")
            self.assertIn("[热键代码]=0", lines, f"kill {kill}: {data!r}")
            saves_seen += text != FIRST
        leftovers = [p.name for p in self.run_dir.iterdir()
                     if p.name not in ("lingxi.exe", "灵犀快守.ini", "备份")]
        print(f"\n{KILLS} kills; files other than the first after {saves_seen}; "
              f"none neither old nor new; temporary files left: {len(leftovers)}",
              file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
