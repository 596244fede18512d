"""The fail-safe corner stops a run at any moment: while 图片相同时 takes
and compares the screen, and while a long typing step types, however large
its repeat counts."""

import random
import sys
import time
import unittest

import test_never_freeze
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

    def typed_after_the_corner(self, log):
        """Pushes the pointer into the corner while the target's log grows;
        returns the keys typed a second (by the target's clock, over what
        came before the corner) and how many the target took after the
        pointer reached the corner, once the log stops growing. The input
        reaches the target in the order it was made, so keys already sent
        before the corner, still queued on a busy machine, come before it in
        the log and are not counted."""
        def second_of_typing():
            chars = self.target_events(log, "char")
            return len(chars) > 200 and chars[-1][0] - chars[0][0] >= 1000
        wait_until(second_of_typing, "a second of typing")
        chars = self.target_events(log, "char")
        per_second = (len(chars) - 1) * 1000 / (chars[-1][0] - chars[0][0])
        self.xdotool("mousemove", "0", "0")
        wait_until(lambda: not self.running(), "the corner to stop the run", 5)
        lines = log.read_text().splitlines()
        while True:
            time.sleep(0.5)
            now = log.read_text().splitlines()
            if len(now) == len(lines):
                break
            lines = now
        events = [line.split()[1] for line in lines]
        self.assertIn("corner", events, "the target never saw the pointer in the corner")
        return per_second, events[events.index("corner"):].count("char")

    def test_the_corner_stops_a_line_of_400_counts_of_100000_within_a_second(self):
        # 4,000 characters: 400 keys each repeated 100,000 times, typed as
        # they are read, so that the first keys come at once and the memory
        # stays that of a short line.
        line = "{a 100000}" * 400
        self.store_settings(f"[脚本内容]=长=1,100=键盘按键,{line}\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.xdotool("mousemove", "700", "500")
        self.start_script()
        per_second, after = self.typed_after_the_corner(log)
        peak = test_never_freeze.peak_memory_kb("lingxi.exe")
        print(f"\nthe corner ended a line of 400 x {{a 100000}}: {after} keys after it, at "
              f"{per_second:.0f} keys a second; peak memory {peak // 1024} MB", file=sys.stderr)
        self.assertLess(after, per_second)
        self.assertLess(peak, 200 * 1024)


if __name__ == "__main__":
    unittest.main()
