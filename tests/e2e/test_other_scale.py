"""找图单击 with a picture saved at one DPI on a screen drawn at another.

The pictures are of the main window's 上移 and 下移, taken at the first DPI
and marked with it. The test runs at the second: the target shows a picture
of the whole main window drawn at that DPI, away from the program's own
window (which the find steps leave out), and each find step must click the
button it has a picture of, there. 上移 and 下移 differ in their text alone,
so a click on the wrong one is a search that cannot tell look-alikes apart.
"""

import shutil
import tempfile
import unittest
from pathlib import Path

from bitmaps import cut_bmp, read_bmp
from harness import ProgramTest, program_session, wait_until
from places import NAMES, RUN, SCRIPT_DOWN, SCRIPT_UP

# (button, its place, the picture's file name, the name of the script that
# looks for it), the scripts in this order.
BUTTONS = (("上移", SCRIPT_UP, "up.bmp", "甲"), ("下移", SCRIPT_DOWN, "down.bmp", "乙"))
# Where the target shows the window's picture: right of the program's own
# window at every DPI here, and wholly on the 1280 x 1024 screen.
SHOWN_AT = (560, 120)
FINISHED = "脚本运行完毕"
MISSED = "未找到图片,继续查找..."
NEAR = 2  # how far from a button's centre a click may land, in pixels

# The buttons' pictures at each DPI, taken once for all the classes here,
# in a folder made when the first are taken.
_folder = []
_saved = {}


def tearDownModule():
    for folder in _folder:
        shutil.rmtree(folder, ignore_errors=True)


def saved_pictures(dpi):
    """{file name: path} of the buttons' pictures drawn at the DPI, each a
    24-bit BMP marked with it."""
    if not _folder:
        _folder.append(Path(tempfile.mkdtemp(prefix="lingxi-scale-")))
    if dpi not in _saved:
        with program_session(dpi) as session:
            session.start_program()
            _saved[dpi] = {name: session.control_picture(place, _folder[0] / f"{dpi}-{name}")[0]
                           for _, place, name, _ in BUTTONS}
    return _saved[dpi]


def overlaps(a, b):
    """Whether two rectangles (left, top, width, height) share a pixel."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2]
            and a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


class FindsAcrossScales:
    """Mixed into a ProgramTest whose `dpi` is the screen's; `saved_at` is
    the DPI the pictures were taken at."""

    saved_at = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.saved = saved_pictures(cls.saved_at)

    def show_window_picture(self):
        """Shows a picture of the main window drawn at this DPI on the
        target; the target's log and each button's rectangle in the picture
        as shown on the screen."""
        window, client = self.window_picture(self.caller_dir / "window.bmp")
        shown = (*SHOWN_AT, client[2], client[3])
        frame = self.screen_rect("rect")
        self.assertFalse(overlaps(shown, frame),
                         f"the window's picture at {shown} would lie on the program's own "
                         f"window at {frame}, where the find steps never look")
        buttons = {}
        for label, place, _, _ in BUTTONS:
            left, top, width, height = self.screen_rect("control-rect", *place)
            buttons[label] = (SHOWN_AT[0] + left - client[0], SHOWN_AT[1] + top - client[1],
                              width, height)

        picture_file = self.caller_dir / "picture.txt"
        picture_file.write_text("hide")
        log = self.start_target(picture_file)
        self.show_image(log, picture_file, *SHOWN_AT, window)
        screen = self.settled_screenshot(self.caller_dir / "shown.png", shown)
        self.assertEqual(read_bmp(cut_bmp(screen, shown, self.caller_dir / "shown.bmp")),
                         read_bmp(window),
                         "the target does not show the window's picture pixel for pixel")
        return log, buttons

    def run_find(self, log, row):
        """Runs script `row` until it ends or its find step has missed; the
        clicks the target saw and the titles shown. The screen does not
        change during the run, so a look that misses means that every later
        look would too: the run is then stopped."""
        before = len(self.target_events(log, "left-down"))
        self.driver("select", *NAMES, str(row))
        watch = self.watch_titles(FINISHED)
        self.driver("click", *RUN)
        wait_until(lambda: watch.shown() or MISSED in watch.seen()[1:]
                   or watch.process.poll() is not None, f"script {row} to end or miss")
        titles = watch.seen()
        if self.running():
            self.driver("click", *RUN)
            wait_until(lambda: not self.running(), f"script {row} to stop")
        return [event[1:] for event in self.target_events(log, "left-down")[before:]], titles

    def test_each_button_is_clicked_where_its_picture_shows(self):
        folder = self.run_dir / "截图"
        folder.mkdir()
        for name, path in self.saved.items():
            shutil.copy(path, folder / name)
        self.store_settings("[脚本内容]=" + "|".join(
            f"{script}=1,100=找图单击,0,0,0,0,{name}" for _, _, name, script in BUTTONS)
            + "\r\n[热键代码]=0")
        self.start_program()
        self.assertEqual(self.driver("dpi"), [str(self.dpi)],
                         "the program does not run at the test's DPI")
        log, buttons = self.show_window_picture()

        for row, (label, _, name, _) in enumerate(BUTTONS, start=1):
            with self.subTest(picture=label):
                left, top, width, height = buttons[label]
                centre = (left + width / 2, top + height / 2)
                clicks, titles = self.run_find(log, row)
                self.assertGreater(len(titles), 1, f"the run of {name} did not start")
                where = (f"the picture of {label} saved at {self.saved_at} DPI, on a screen "
                         f"at {self.dpi} DPI, should be clicked within {NEAR} pixels of "
                         f"{centre}, the centre of {label} at {buttons[label]}; "
                         f"clicks: {clicks}; titles: {titles}")
                self.assertEqual(len(clicks), 1, where)
                self.assertLessEqual(abs(clicks[0][0] - centre[0]), NEAR, where)
                self.assertLessEqual(abs(clicks[0][1] - centre[1]), NEAR, where)


# At the DPI they were saved at, the pictures are the screen's own pixels:
# this one checks the setting up of the others.
class SavedAt144FoundAt144(FindsAcrossScales, ProgramTest):
    saved_at, dpi = 144, 144


class SavedAt96FoundAt144(FindsAcrossScales, ProgramTest):
    saved_at, dpi = 96, 144


class SavedAt96FoundAt120(FindsAcrossScales, ProgramTest):
    saved_at, dpi = 96, 120


class SavedAt144FoundAt96(FindsAcrossScales, ProgramTest):
    saved_at, dpi = 144, 96


if __name__ == "__main__":
    unittest.main()
