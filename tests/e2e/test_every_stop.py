"""The fail-safe corner stops a run at any moment: while 图片相同时 takes
and compares the screen, and while a long typing step types."""

import random
import sys
import time
import unittest

from harness import ProgramTest, wait_until
from places import NAMES, RUN

STOPPED_TITLE = "灵犀快手 By:松涛社区-quelmor"


class EveryStopTest(ProgramTest):
    def start_script(self):
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)

    def test_the_corner_stops_a_picture_condition_at_every_moment(self):
        # A picture that never matches: the step takes the screen, compares
        # it and looks again every 1.5 s; the corner comes at a different
        # moment of that cycle in each try.
        folder = self.run_dir / "截图"
        folder.mkdir()
        (folder / "a.bmp").write_bytes(random.Random(5).randbytes(4000))
        self.store_settings("[脚本内容]=等=-1,100=图片相同时,0,0,0,0,a.bmp\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        moments = random.Random(30)
        for attempt in range(30):
            self.xdotool("mousemove", "700", "500")
            self.start_script()
            wait_until(self.running, "the run to start")
            time.sleep(moments.uniform(0.0, 1.6))
            self.xdotool("mousemove", "0", "0")
            wait_until(lambda: not self.running(), f"the corner to stop try {attempt + 1}", 5)

    def test_the_corner_stops_a_long_typing_step_within_a_second(self):
        self.store_settings("[脚本内容]=打=1,100=键盘按键,{a 100000}\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.xdotool("mousemove", "700", "500")
        self.start_script()
        wait_until(lambda: len(self.target_events(log, "char")) > 200, "the typing to start")
        moved = time.monotonic()
        self.xdotool("mousemove", "0", "0")
        # The typing has ended once the target's log stops growing.
        typed = len(self.target_events(log, "char"))
        last_growth = moved
        while time.monotonic() - last_growth < 1.0:
            time.sleep(0.1)
            now = len(self.target_events(log, "char"))
            if now != typed:
                typed, last_growth = now, time.monotonic()
        ended = last_growth - moved
        print(f"\nthe corner ended a typing step of 100,000 keys within {ended * 1000:.0f} ms, "
              f"after {typed} characters", file=sys.stderr)
        self.assertLess(typed, 100000)
        self.assertLess(ended, 1.0)
        self.assertFalse(self.running())


if __name__ == "__main__":
    unittest.main()
