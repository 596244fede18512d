"""Scripts bound to a window: 窗口坐标 clicks the same point of the test
target's window wherever it lies, moved between two runs or during one;
a minimised window is waited for until it is restored; 激活窗口 brings the
minimised target back to the front, and waits for an absent title until a
stop; F9 copies the pointer's point in the window under it."""

import subprocess
import threading
import time
import unittest

from harness import BUILD, ProgramTest, wait_until
from places import COORDINATES, NAMES, RUN

TITLE = "lingxi target"  # the target's title, in another case
CLICK = "窗口坐标," + TITLE + "=鼠标移到,50,40=鼠标左键单击"


class WindowTest(ProgramTest):
    def start(self, scripts, place="400 150 400 300"):
        """Stores the scripts and starts the program, a full-screen target
        behind everything (under Wine the pointer must rest over a window of
        Wine's, or the hooks see it at 0,0) and the target as a window at
        `place` (x y width height); returns the window's log."""
        self.store_settings("[脚本内容]=" + "|".join(scripts) + "\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        log = self.caller_dir / "window.log"
        window = subprocess.Popen(
            ["wine", str(BUILD / "lingxi_target.exe"), str(log)], cwd=self.caller_dir,
            env=dict(self.env, LINGXI_TARGET_WINDOW=place),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Ended before Wine is: clean-ups run last first.
        self.addCleanup(window.wait)
        self.addCleanup(window.kill)
        wait_until(lambda: log.exists() and "ready" in log.read_text(), "the target window")
        self.xdotool("mousemove", "1000", "700")
        return log

    def run_script(self, number):
        self.driver("select", *NAMES, str(number))
        self.driver("click", *RUN)

    def clicks(self, log):
        return [event[1:] for event in self.target_events(log, "left-down")]

    def test_a_script_clicks_the_same_point_of_the_window_after_it_moved(self):
        log = self.start(["点=1,100=" + CLICK])
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        watch.titles()
        wait_until(lambda: self.clicks(log), "the first click")
        self.driver("move-target", "650", "420")
        wait_until(lambda: self.driver("target-client-origin") != [], "the moved target")
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        watch.titles()
        wait_until(lambda: len(self.clicks(log)) == 2, "the second click")
        self.assertEqual(self.clicks(log), [(50, 40), (50, 40)])

    def test_a_window_that_moves_during_a_run_is_followed(self):
        log = self.start(["跟=-1,400=" + CLICK])
        self.run_script(1)
        wait_until(lambda: self.clicks(log), "the first click")
        for x, y in (("700", "300"), ("450", "500")):
            clicks = len(self.clicks(log))
            self.driver("move-target", x, y)
            wait_until(lambda: len(self.clicks(log)) >= clicks + 2, "clicks after the move")
        self.driver("click", *RUN)
        self.assertEqual(set(self.clicks(log)), {(50, 40)})

    def test_activate_brings_the_minimised_target_back_in_front(self):
        self.start(["前=1,100=激活窗口," + TITLE])
        self.driver("minimize-target")
        wait_until(lambda: self.driver("target-state")[0].startswith("1"), "the target minimised")
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        watch.titles()
        wait_until(lambda: self.driver("target-state")[0] == "0 1",
                   "the target restored and in front")

    def test_coordinates_of_a_minimised_window_wait_until_it_is_restored(self):
        log = self.start(["小=1,100=" + CLICK])
        self.driver("minimize-target")
        wait_until(lambda: self.driver("target-state")[0].startswith("1"), "the target minimised")
        watch = self.watch_titles("窗口已最小化,等待还原...")
        self.run_script(1)
        self.assertEqual(watch.titles()[-1], "窗口已最小化,等待还原...")
        self.assertTrue(self.running())
        self.assertEqual(self.clicks(log), [])
        # The window is left minimised, as the user put it.
        self.assertTrue(self.driver("target-state")[0].startswith("1"))
        watch = self.watch_titles("脚本运行完毕")
        self.driver("restore-target")
        self.assertEqual(watch.titles()[-1], "脚本运行完毕")
        wait_until(lambda: self.clicks(log), "the click after the restore")
        self.assertEqual(self.clicks(log), [(50, 40)])

    def test_activate_waits_for_an_absent_title_and_stops_at_once(self):
        self.start(["等=1,100=激活窗口,没有这个窗口=鼠标移到,5,5"])
        watch = self.watch_titles("未找到窗口,继续查找...")
        self.run_script(1)
        self.assertEqual(watch.titles()[-1], "未找到窗口,继续查找...")
        time.sleep(2)
        self.assertTrue(self.running())
        self.driver("click", *RUN)
        wait_until(lambda: not self.running(), "the stopped run", limit=3)

    def test_f9_copies_the_point_in_the_window_under_the_pointer(self):
        self.start(["空=1,100=延迟,100"])
        origin = tuple(map(int, self.driver("target-client-origin")[0].split()))
        self.driver("click", *COORDINATES)
        self.xdotool("mousemove", str(origin[0] + 30), str(origin[1] + 25))
        said = "已复制到剪贴板:30,25 窗口:Lingxi Target 目标窗口"
        watched = []
        watcher = threading.Thread(target=lambda: watched.extend(
            self.driver("watch-titles", said, "20000", check=False)))
        watcher.start()
        # Pressed until the title says so, as the title holds the words only
        # until the next refresh of the coordinates.
        while watcher.is_alive():
            self.xdotool("key", "F9")
            watcher.join(1.5)
        self.assertEqual(watched[-1], said)


if __name__ == "__main__":
    unittest.main()
