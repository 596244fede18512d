"""Recording with xdotool as the user: the recorded lines, saved and played
back against a fresh target, repeat the user's clicks at the same pixels in
the same rhythm and type the same keys."""

import re
import time
import unittest

from harness import ProgramTest, wait_until
from places import NAMES, RECORD, RUN, SAVE, STEPS

PLACES = [(500, 300), (600, 300), (700, 300), (800, 400)]


def first_presses(events):
    """(time, x, y) of each left press at a new place."""
    firsts = []
    for tick, x, y in events:
        if not firsts or (firsts[-1][1], firsts[-1][2]) != (x, y):
            firsts.append((tick, x, y))
    return firsts


def gaps(presses):
    return [b[0] - a[0] for a, b in zip(presses, presses[1:])]


class RecordingTest(ProgramTest):
    def items(self):
        return self.driver("items", *STEPS)

    def test_recorded_clicks_and_keys_play_back_in_rhythm(self):
        self.start_program()
        log = self.start_target()
        self.driver("click", *RECORD)
        wait_until(lambda: self.driver("title")[0].startswith("录制中"), "the recording")
        for x, y in PLACES[:3]:
            self.xdotool("mousemove", str(x), str(y), "click", "1")
            time.sleep(0.6)
        self.xdotool("mousemove", *map(str, PLACES[3]), "click", "--repeat", "2",
                     "--delay", "80", "1")
        time.sleep(0.6)
        self.xdotool("type", "--delay", "60", "ab+c")
        self.xdotool("key", "Return")
        time.sleep(0.3)
        self.driver("click", *RECORD)
        wait_until(lambda: self.driver("title")[0].startswith("录制完成"), "the recording's end")

        lines = self.items()
        self.assertEqual(self.driver("title")[0], f"录制完成,增加了{len(lines)}条脚本")
        steps = [line for line in lines if not line.startswith("延迟,")]
        self.assertEqual(steps, [
            "1,100",
            "鼠标移到,500,300", "鼠标左键单击",
            "鼠标移到,600,300", "鼠标左键单击",
            "鼠标移到,700,300", "鼠标左键单击",
            "鼠标移到,800,400", "鼠标左键双击",
            "键盘按键,ab+c", "键盘特殊按键,13"])
        self.assertTrue(all(re.fullmatch(r"延迟,\d+", line) for line in lines
                            if line.startswith("延迟")))
        self.assertEqual(self.driver("state", *STEPS)[0].split()[2], str(len(lines) - 1))
        recorded = first_presses(self.target_events(log, "left-down"))

        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["请输入：", "请输入脚本名称:"])
        self.answer("ok", "录")
        wait_until(lambda: "录=1,100" in self.settings_text(), "the saved script")

        self.stop_wine()
        log.unlink()
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(lambda: self.driver("title")[0] == "脚本运行完毕", "the run's end", 60)
        played = first_presses(self.target_events(log, "left-down"))
        self.assertEqual([(x, y) for _, x, y in played], PLACES)
        self.assertEqual([(x, y) for _, x, y in recorded], PLACES)
        for recorded_gap, played_gap in zip(gaps(recorded), gaps(played)):
            self.assertLess(abs(recorded_gap - played_gap), 100, (gaps(recorded), gaps(played)))
        chars = [x for _, x, _ in self.target_events(log, "char")]
        self.assertEqual(chars, [ord("a"), ord("b"), ord("+"), ord("c"), 13])

    def test_clicks_and_keys_on_the_programs_own_window_are_not_recorded(self):
        self.start_program()  # no target: the main window is the one under the pointer
        left, top = map(int, self.driver("client-origin")[0].split())
        self.driver("click", *RECORD)
        wait_until(lambda: self.driver("title")[0].startswith("录制中"), "the recording")
        self.xdotool("mousemove", str(left + 40), str(top + 20), "click", "1")  # a label
        self.xdotool("key", "a")
        time.sleep(0.3)
        self.driver("click", *RECORD)
        wait_until(lambda: self.driver("title")[0] == "录制完成,增加了0条脚本", "the recording's end")
        self.assertEqual(self.items(), [])


if __name__ == "__main__":
    unittest.main()
