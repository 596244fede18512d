"""The colour steps, the branches and the colour key on the real screen,
over the target window, which draws its striped picture where a file says:
a red stripe (C81E1E) on top, then a green one (1EA03C), on white."""

import struct
import threading
import time
import unittest

from harness import ProgramTest, gbk, wait_until
from places import COORDINATES, NAMES, RUN

RED = (200, 30, 30)
GREEN = (30, 160, 60)
BLUE = (40, 60, 200)
YELLOW = (230, 200, 20)


def picture_bmp():
    """The target's picture, 40 x 30, as a 24-bit BMP: four stripes of 8 rows
    (the last cut to 6) and a black square at x 5 to 15, y 20 to 30."""
    rows = []
    for y in range(30):
        row = b""
        for x in range(40):
            r, g, b = (0, 0, 0) if 5 <= x < 15 and y >= 20 else (RED, GREEN, BLUE, YELLOW)[y // 8]
            row += bytes((b, g, r))
        rows.append(row)  # 120 bytes: already a multiple of 4
    pixels = b"".join(reversed(rows))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 40, 30, 1, 24, 0, 0, 0, 0, 0, 0)
    return header + info + pixels


class ColourTest(ProgramTest):
    def show_picture(self, log, where):
        self.picture_file.write_text(where)
        x, y = (-1, -1) if where == "hide" else map(int, where.split())
        # The target starts without a picture and logs only changes.
        shown = lambda: self.target_events(log, "picture")[-1:] or [(0, -1, -1)]
        wait_until(lambda: shown()[0][1:] == (x, y), f"the picture at {where}")

    def start(self, scripts, where):
        """Stores the scripts, starts the program and the target with the
        picture at `where`; returns the target's log."""
        self.store_settings("[脚本内容]=" + "|".join(scripts) + "\r\n[热键代码]=0")
        self.picture_file = self.caller_dir / "picture.txt"
        self.picture_file.write_text(where)
        self.start_program()
        log = self.start_target(self.picture_file)
        self.show_picture(log, where)
        return log

    def run_script(self, number):
        self.driver("select", *NAMES, str(number))
        self.driver("click", *RUN)

    def last_click(self, log):
        return self.target_events(log, "left-down")[-1][1:]

    def test_the_condition_waits_for_the_colour_and_goes_on(self):
        log = self.start(["等红色=1,100=颜色相同时,610,205,C81E1E=鼠标移到,1200,1000=鼠标左键单击"],
                         "hide")
        watch = self.watch_titles("颜色:FFFFFF不同,,继续检测...")
        self.run_script(1)
        self.assertEqual(watch.titles()[-1], "颜色:FFFFFF不同,,继续检测...")
        time.sleep(0.5)
        self.assertTrue(self.running())
        self.assertEqual(self.target_events(log, "left-down"), [])
        # The colour's title shows for one interval: the watch begins before
        # the colour does.
        watch = self.watch_titles("脚本运行完毕")
        self.show_picture(log, "600 200")
        self.assertIn("颜色:C81E1E相同 ,执行下一条脚本", watch.titles())
        wait_until(lambda: self.target_events(log, "left-down"), "the click after the colour")
        self.assertEqual(self.last_click(log), (1200, 1000))

    def test_find_colour_clicks_the_first_pixel_of_it(self):
        log = self.start(["找绿色=1,100=鼠标移到,1200,1000=鼠标左键单击=找色单击,0,0,0,0,1EA03C"],
                         "900 700")
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        watch.titles()
        # The green stripe's top-left pixel: the first of its colour top to
        # bottom, left to right. The title that says so shows for less than
        # an interval, which a loaded machine's driver can miss: the run
        # record and the click are what the step leaves.
        wait_until(lambda: self.last_click(log) == (900, 708), "the click on the green stripe")
        record = (self.run_dir / "运行记录.txt").read_text(encoding="utf-8-sig")
        self.assertIn("找到颜色<1EA03C>:900,708", record)

    def test_a_branch_continues_with_script_2_only_when_the_picture_is_there(self):
        (self.run_dir / "截图").mkdir()
        (self.run_dir / "截图" / "p.bmp").write_bytes(picture_bmp())
        log = self.start(["分支=1,100=找到图片时继续,0,0,0,0,p.bmp,2=鼠标移到,1200,1000=鼠标左键单击",
                          "找到了=1,100=鼠标移到,1100,900=鼠标左键单击"], "700 400")
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        # The title names script 2 only for a moment, before its header's
        # count: the click shows where the run went.
        watch.titles()
        wait_until(lambda: self.target_events(log, "left-down"), "the click of script 2")
        self.assertEqual(self.last_click(log), (1100, 900))

        self.show_picture(log, "hide")
        clicks = len(self.target_events(log, "left-down"))
        # The title left by the first run does not count: the watch waits
        # for this run's end.
        watch = self.watch_titles("脚本运行完毕")
        self.run_script(1)
        self.assertIn("未找到图片,执行下一条脚本", watch.titles())
        wait_until(lambda: len(self.target_events(log, "left-down")) > clicks,
                   "the click of the next line")
        self.assertEqual(self.last_click(log), (1200, 1000))

    def test_f8_copies_point_and_colour_while_the_coordinates_show(self):
        self.start(["空=1,100=延迟,100"], "600 200")
        self.driver("click", *COORDINATES)
        self.xdotool("mousemove", "610", "205")
        watched = []
        watcher = threading.Thread(target=lambda: watched.extend(
            self.driver("watch-titles", "已复制到剪贴板:610,205,C81E1E", "20000", check=False)))
        watcher.start()
        # The key is pressed until the title says so: the watcher takes a
        # moment to start, and the title holds the words until the next
        # refresh of the coordinates.
        while watcher.is_alive():
            self.xdotool("key", "F8")
            watcher.join(1.5)
        self.assertEqual(watched[-1], "已复制到剪贴板:610,205,C81E1E")


if __name__ == "__main__":
    unittest.main()
