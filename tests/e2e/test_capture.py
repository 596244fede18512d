"""The region screenshot and the picture step on the real screen."""

import sys
import unittest

from harness import ProgramTest, gbk, wait_until
from places import CORNER_BOXES, NAMES, RUN, SCREENSHOT


class CaptureTest(ProgramTest):
    def type_corners(self, *values):
        for box, value in zip(CORNER_BOXES, values):
            self.driver("settext", *box, value)

    def test_saved_region_matches_in_a_picture_step(self):
        self.settings_path.write_bytes(gbk(
            "[脚本内容]=看=1,100=图片相同时,400,300,500,350,black.png=鼠标移到,5,5\r\n"
            "[热键代码]=0"))
        self.start_program()
        self.type_corners("400", "300", "500", "350")
        self.driver("click", *SCREENSHOT)
        self.assertEqual(
            self.dialog(),
            ["请输入：", "图片保存在程序运行目录的<截图>文件夹下,请输入保存的图片名:",
             "400-300-500-350.bmp"])
        self.answer("ok", "black.png")
        picture = self.run_dir / "截图" / "black.png"
        path = "\\截图\\black.png"
        message = self.dialog()
        self.assertEqual(message[0], "信息：")
        self.assertTrue(message[1].startswith("保存成功,图片路径为:") and message[1].endswith(path))
        self.answer("ok")
        self.assertEqual(picture.stat().st_size, 54 + 300 * 50)
        bytes_ = picture.read_bytes()
        self.assertEqual(bytes_[:2], b"BM")
        self.assertEqual(int.from_bytes(bytes_[18:22], "little"), 100)
        self.assertEqual(int.from_bytes(bytes_[22:26], "little"), 50)

        self.driver("select", *NAMES, "1")
        # The title shows for one interval, before the next step's.
        watch = self.watch_titles("图片:100%相似 ,执行下一条脚本")
        self.driver("click", *RUN)
        self.assertEqual(watch.titles()[-1], "图片:100%相似 ,执行下一条脚本")

    def test_an_empty_rectangle_saves_nothing(self):
        self.start_program()
        self.type_corners("200", "200", "100", "300")
        self.driver("click", *SCREENSHOT)
        self.assertEqual(self.dialog(), ["信息：", "请输入正确坐标,起始点XY坐标,结束点XY坐标"])
        self.answer("ok")
        self.assertFalse((self.run_dir / "截图").exists())

    def test_a_name_that_leaves_the_picture_folder_writes_nothing(self):
        self.store_settings("[脚本内容]=看=1,100=鼠标移到,5,5\r\n[热键代码]=0")
        self.start_program()
        before = self.settings_path.read_bytes()
        self.type_corners("400", "300", "500", "350")
        self.driver("click", *SCREENSHOT)
        self.assertEqual(self.dialog()[0], "请输入：")
        self.answer("ok", "..\\灵犀快守.ini")
        self.assertEqual(
            self.dialog(),
            ["信息：", "图片名只能是文件夹<截图>里的文件名:不能带文件夹或盘符(\\ / : ..),"
                      "不能含有* ? < > \" | 和控制字符,不能以点或空格结尾"])
        self.answer("ok")
        wait_until(lambda: self.driver("enabled") == ["1"], "the box to return")
        self.assertEqual(self.settings_path.read_bytes(), before)
        self.assertFalse((self.run_dir / "截图").exists())
        backups = self.run_dir / "备份"
        self.assertFalse(backups.exists() and any(backups.iterdir()))
        self.assertFalse(self.driver("title")[0].startswith("保存成功"))


class FindTest(ProgramTest):
    """找图单击 finds the target's picture wherever it has moved and clicks
    its centre, and waits while it is hidden."""

    def place_picture(self, log, where):
        self.picture_file.write_text(where)
        x, y = (-1, -1) if where == "hide" else map(int, where.split())
        wait_until(lambda: (x, y) in [(e[1], e[2]) for e in self.target_events(log, "picture")]
                   and self.target_events(log, "picture")[-1][1:] == (x, y), f"the picture at {where}")

    def start_with_saved_picture(self):
        """Starts the program and the target, which draws its picture at
        600,200, and saves that picture as p.bmp with 区域截图; returns the
        target's log."""
        self.picture_file = self.caller_dir / "picture.txt"
        self.picture_file.write_text("600 200")
        self.start_program()
        log = self.start_target(self.picture_file)
        self.place_picture(log, "600 200")
        self.save_region(("600", "200", "640", "230"), "p.bmp")
        return log

    def test_find_and_click_follows_the_picture(self):
        self.settings_path.write_bytes(gbk(
            "[脚本内容]=找=1,100=鼠标移到,1200,1000=鼠标左键单击=找图单击,0,0,0,0,p.bmp\r\n"
            "[热键代码]=0"))
        log = self.start_with_saved_picture()

        self.place_picture(log, "900 700")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(lambda: self.driver("title")[0] == "脚本运行完毕", "the run's end")
        clicks = self.target_events(log, "left-down")
        self.assertEqual(clicks[-1][1:], (920, 715))

        self.place_picture(log, "hide")
        self.driver("click", *RUN)
        titles = self.driver("watch-titles", "未找到图片,继续查找...")
        self.assertEqual(titles[-1], "未找到图片,继续查找...")
        self.place_picture(log, "100 900")
        wait_until(lambda: self.driver("title")[0] == "脚本运行完毕", "the run to go on")
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (120, 915))


class FindTimingTest(ProgramTest):
    """How long a find step takes from the start of its check to its click
    under Wine, on the whole 1280 x 1024 screen. A measurement, printed: only
    where the clicks land is checked."""

    place_picture = FindTest.place_picture
    start_with_saved_picture = FindTest.start_with_saved_picture

    PASSES = 6
    INTERVAL = 100
    # (script name, where the target draws the picture, the step's rectangle);
    # "none" clicks again where it stands instead of looking: what the
    # interval between two steps itself costs, or saves, in the target's clock.
    SETUPS = (
        ("none", "1180 940", None),
        ("far", "1180 940", "0,0,0,0"),    # the whole screen, the picture found last
        ("near", "60 60", "0,0,0,0"),      # the whole screen, the picture found first
        ("small", "60 60", "50,50,110,100"),  # only a 60 x 50 rectangle around it
    )

    def script(self, name, rectangle):
        second = "鼠标左键单击" if rectangle is None else f"找图单击,{rectangle},p.bmp"
        return f"{name}={self.PASSES},{self.INTERVAL}=鼠标移到,1200,1000=鼠标左键单击={second}"

    def run_setup(self, log, row, place, rectangle):
        """Runs script `row` with the picture at `place`; the time from the
        end of the interval to the second click of each pass, in ms."""
        self.place_picture(log, place)
        before = len(self.target_events(log, "left-down"))
        self.driver("select", *NAMES, str(row))
        # The title still says how the run before ended: only this run's
        # end counts.
        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        watch.titles()
        # The target logs the last click a moment after the run has ended.
        def every_click():
            clicks = self.target_events(log, "left-down")[before:]
            return clicks if len(clicks) >= 2 * self.PASSES else None

        clicks = wait_until(every_click, "every click of the run")
        self.assertEqual(len(clicks), 2 * self.PASSES)
        x, y = map(int, place.split())
        expected = (1200, 1000) if rectangle is None else (x + 20, y + 15)
        times = []
        for plain, second in zip(clicks[0::2], clicks[1::2]):
            self.assertEqual(second[1:], expected)
            # The second step starts one interval after the click before it.
            times.append(second[0] - plain[0] - self.INTERVAL)
        return times

    def test_check_to_click_under_wine(self):
        scripts = "|".join(self.script(name, rectangle) for name, _, rectangle in self.SETUPS)
        self.settings_path.write_bytes(gbk(f"[脚本内容]={scripts}\r\n[热键代码]=0"))
        log = self.start_with_saved_picture()

        times = {name: self.run_setup(log, row, place, rectangle)
                 for row, (name, place, rectangle) in enumerate(self.SETUPS, start=1)}

        def mean(values):
            return sum(values) / len(values)

        # Later passes: the capture bitmap of each size is made in the first.
        # Each is told from the interval's own error, measured by "none".
        later = {name: mean(values[1:]) for name, values in times.items()}
        check = {name: later[name] - later["none"] for name in later}
        lines = [f"check to click under Wine, 1280 x 1024, {self.PASSES} passes each (ms):"]
        for name, place, rectangle in self.SETUPS:
            lines.append(f"  {name:5} (picture at {place}, rectangle {rectangle}): "
                         f"{' '.join(map(str, times[name]))}; mean of passes 2 to "
                         f"{self.PASSES}: {later[name]:.1f}")
        lines.append(
            f"  whole screen, less the interval's error ({later['none']:.1f}), split from "
            f"the three: capture {check['near'] - check['small']:.1f}, "
            f"search {check['far'] - check['near']:.1f}, "
            f"click and the rest {check['small']:.1f}; total {check['far']:.1f}; "
            f"first check of the run {times['far'][0] - later['none']:.1f}")
        print("\n" + "\n".join(lines), file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
