"""The kinds of picture the find steps take, and the pictures 区域截图
saves: a name with wildcards stands for several pictures, looked for in
name order; a 32-bit picture's transparent pixels match whatever the screen
shows there; and a picture taken at another DPI says that DPI in its header.

The target shows a scene, one BMP drawn pixel for pixel, away from the
program's own window (which the find steps leave out); the clicks are read
from the target's log.
"""

import struct
import unittest

from bitmaps import cut_bmp, dpi_marks, read_bmp, write_bmp
from harness import ProgramTest, gbk, wait_until
from places import NAMES, RUN

FINISHED = "脚本运行完毕"
MISSED = "未找到图片,继续查找..."
FAILED = "脚本命令或脚本参数错误,请检查..."
# Where the target shows its scene, right of and below the program's window.
SCENE_AT = (640, 360)
WHITE = (255, 255, 255)


def pattern(seed, width, height):
    """Pixels that differ from their neighbours and from any other seed's."""
    return [[((x * 11 + y * 5 + seed * 37) % 256, (x * y + seed * 53) % 256,
              (250 - x * 7 - y * 3 + seed * 19) % 256) for x in range(width)]
            for y in range(height)]


def scene(width, height, background, pictures):
    """Rows of `background(x, y)` with each of `pictures`, (rows, (x, y)),
    drawn over them with its top-left corner at x, y: every pixel but those
    whose alpha is 0."""
    rows = [[background(x, y) for x in range(width)] for y in range(height)]
    for picture, (left, top) in pictures:
        for y, row in enumerate(picture):
            for x, pixel in enumerate(row):
                if pixel[3:] != (0,):
                    rows[top + y][left + x] = pixel[:3]
    return rows


def overlaps(a, b):
    """Whether two rectangles (left, top, width, height) share a pixel."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2]
            and a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


class SceneTest(ProgramTest):
    """Runs one-step scripts while the target shows scenes."""

    def start_with_scripts(self, steps):
        """Starts the program with one script a step, named by its row, each
        of one pass, and the target; returns the target's log."""
        self.store_settings("[脚本内容]=" + "|".join(
            f"{row}=1,100={step}" for row, step in enumerate(steps, start=1))
            + "\r\n[热键代码]=0")
        self.start_program()
        self.picture_file = self.caller_dir / "picture.txt"
        self.picture_file.write_text("hide")
        return self.start_target(self.picture_file)

    def show_scene(self, log, rows, name):
        """Has the target show the rows at SCENE_AT and waits until the
        screen shows them there pixel for pixel."""
        path = self.caller_dir / f"{name}.bmp"
        write_bmp(path, rows)
        box = (*SCENE_AT, len(rows[0]), len(rows))
        frame = self.screen_rect("rect")
        self.assertFalse(overlaps(box, frame),
                         f"the scene at {box} would lie on the program's own window at "
                         f"{frame}, where the find steps never look")
        self.show_image(log, self.picture_file, *SCENE_AT, path)
        shot = self.settled_screenshot(self.caller_dir / "scene.png", box)
        shown = read_bmp(cut_bmp(shot, box, self.caller_dir / "shown.bmp"))
        wrong = [(x, y, pixel, rows[y][x]) for y, row in enumerate(shown)
                 for x, pixel in enumerate(row) if pixel != rows[y][x]]
        self.assertEqual(wrong[:3], [], f"the target does not show the scene pixel for pixel: "
                         f"{len(wrong)} pixels differ (x, y, shown, meant)")

    def run_script(self, log, row):
        """Runs script `row` until it ends, fails or its find step has
        missed; the clicks the target saw and the titles shown after the
        start, followed by the texts of the box a failed run shows, which is
        then closed. The screen does not change during the run, so a look
        that misses means that every later look would too: the run is then
        stopped."""
        before = len(self.target_events(log, "left-down"))
        self.driver("select", *NAMES, str(row))
        watch = self.watch_titles(FINISHED)
        self.driver("click", *RUN)
        wait_until(lambda: watch.shown() or {MISSED, FAILED} & set(watch.seen()[1:])
                   or watch.process.poll() is not None, f"script {row} to end or miss")
        titles = watch.seen()[1:]
        if FAILED in titles:
            titles += self.dialog()
            self.answer("ok")
        if self.running():
            self.driver("click", *RUN)
        wait_until(lambda: not self.running(), f"script {row} to stop")
        clicks = [event[1:] for event in self.target_events(log, "left-down")[before:]]
        return clicks, titles


# Each 30 x 24; the step clicks a picture's centre, 15, 12 from its corner.
WIDTH, HEIGHT = 30, 24
BUTTONS = {name: pattern(seed, WIDTH, HEIGHT)
           for name, seed in (("按钮1.bmp", 1), ("按钮2.bmp", 2), ("按钮3.bmp", 3),
                              ("按钮12.bmp", 12))}
# (what the case shows, the step's name, the buttons the scene shows and
# where, the button to be clicked). The pictures found earlier in scan order
# (higher up) are not the ones to be clicked: the name order decides.
WILDCARD_CASES = (
    ("the second of three alone", "按钮?.bmp", (("按钮2.bmp", (200, 120)),), "按钮2.bmp"),
    ("the second and, above it, the third", "按钮?.bmp",
     (("按钮3.bmp", (20, 10)), ("按钮2.bmp", (300, 200))), "按钮2.bmp"),
    ("? is one character, and .BMP fits .bmp", "按钮?.BMP",
     (("按钮12.bmp", (20, 10)), ("按钮3.bmp", (150, 200))), "按钮3.bmp"),
    ("* fits 按钮12, before 按钮3 in name order", "按钮*.bmp",
     (("按钮3.bmp", (20, 10)), ("按钮12.bmp", (150, 200))), "按钮12.bmp"),
)
FITS_NOTHING = "开关?.bmp"
WILDCARD_SCENE = (360, 240)


class WildcardTest(SceneTest):
    def test_the_first_picture_in_name_order_that_shows_is_clicked(self):
        folder = self.run_dir / "截图"
        folder.mkdir()
        for name, rows in BUTTONS.items():
            write_bmp(folder / name, rows)
        # Fits every name here and comes first, but is no picture.
        (folder / "按钮0.bmp").write_bytes(gbk("按钮"))
        log = self.start_with_scripts(
            [f"找图单击,0,0,0,0,{name}" for _, name, _, _ in WILDCARD_CASES]
            + [f"找图单击,0,0,0,0,{FITS_NOTHING}"])

        for row, (what, name, shown, clicked) in enumerate(WILDCARD_CASES, start=1):
            with self.subTest(what):
                self.show_scene(log, scene(*WILDCARD_SCENE, lambda x, y: WHITE,
                                           [(BUTTONS[button], place) for button, place in shown]),
                                f"scene {row}")
                left, top = dict(shown)[clicked]
                centre = (SCENE_AT[0] + left + WIDTH // 2, SCENE_AT[1] + top + HEIGHT // 2)
                clicks, titles = self.run_script(log, row)
                self.assertEqual(clicks, [centre],
                                 f"{name} should click {clicked}, shown at {centre}; "
                                 f"titles: {titles}")

        with self.subTest("a name that fits no file"):
            clicks, titles = self.run_script(log, len(WILDCARD_CASES) + 1)
            self.assertEqual(titles[-3:], [FAILED, "信息：", "对比图片不存在"])
            self.assertEqual(clicks, [])


# A round button, 32 x 32, on grey: the grey is transparent at 32 bits.
SIZE = 32
GREY = (128, 128, 128)


def round_button():
    """The button's pixels, (red, green, blue, alpha): the grey around it
    transparent."""
    face = pattern(7, SIZE, SIZE)
    return [[(*face[y][x], 255) if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 14 ** 2
             else (*GREY, 0) for x in range(SIZE)] for y in range(SIZE)]


def blues(x, y):
    """A background of many blues, grey nowhere."""
    return ((x * 3 + y) % 64, (y * 5 + x) % 96 + 32, 200 + (x * y) % 56)


# (the picture's file, its pixels, bits, whether it is found). A 24-bit
# picture's grey is compared as any colour is; so is a 32-bit picture's
# when every pixel's alpha is 0.
TRANSPARENT_CASES = (
    ("圆钮.bmp", round_button(), 32, True),
    ("圆钮24.bmp", round_button(), 24, False),
    ("圆钮全透明.bmp", [[(*pixel[:3], 0) for pixel in row] for row in round_button()], 32,
     False),
)
BUTTON_AT = (117, 61)  # in the scene


class TransparentTest(SceneTest):
    def test_transparent_pixels_match_any_background(self):
        folder = self.run_dir / "截图"
        folder.mkdir()
        for name, rows, bits, _ in TRANSPARENT_CASES:
            write_bmp(folder / name, rows, bits)
        log = self.start_with_scripts(
            [f"找图单击,0,0,0,0,{name}" for name, _, _, _ in TRANSPARENT_CASES])
        self.show_scene(log, scene(300, 160, blues, [(round_button(), BUTTON_AT)]), "blues")
        centre = (SCENE_AT[0] + BUTTON_AT[0] + SIZE // 2, SCENE_AT[1] + BUTTON_AT[1] + SIZE // 2)

        for row, (name, _, bits, found) in enumerate(TRANSPARENT_CASES, start=1):
            with self.subTest(name):
                clicks, titles = self.run_script(log, row)
                if found:
                    self.assertEqual(clicks, [centre], f"{name}: titles: {titles}")
                else:
                    self.assertIn(MISSED, titles, f"{name} was looked for")
                    self.assertEqual(clicks, [], f"{name} should be found nowhere")


class MarksItsDpi:
    """Mixed into a ProgramTest at its `dpi`."""

    # The pixels per metre the saved picture's header says, across and down.
    MARKS = {96: 0, 144: 5669}

    def test_a_region_screenshot_says_the_dpi_it_was_taken_at(self):
        dpi = self.dpi or 96
        self.start_program()
        self.assertEqual(self.driver("dpi"), [str(dpi)])
        _, path = self.save_region(("600", "200", "640", "230"), "区域.bmp")
        data = path.read_bytes()
        self.assertEqual(data[:2], b"BM")
        self.assertEqual(struct.unpack_from("<ii", data, 18), (40, 30))
        self.assertEqual(dpi_marks(path), (self.MARKS[dpi],) * 2)


class RegionAt96(MarksItsDpi, ProgramTest):
    pass


class RegionAt144(MarksItsDpi, ProgramTest):
    dpi = 144


if __name__ == "__main__":
    unittest.main()
