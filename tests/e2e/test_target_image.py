"""The pieces the tests at another DPI stand on: the target draws a BMP file
on the screen pixel for pixel, whatever its kind; a test class runs the
program at its DPI; and the pictures of the program's controls taken there
have the control's scaled size and the DPI's mark."""

import unittest

from bitmaps import cut_bmp, dpi_marks, pixels_per_metre, read_bmp, write_bmp
from harness import ProgramTest, wait_until
from places import SCRIPT_UP

# (bits, top-down, where the target draws it): every kind of BMP the
# target reads; 37 pixels make rows that need padding at 24 bits.
KINDS = ((24, False, (300, 200)), (24, True, (517, 341)), (32, False, (800, 90)),
         (32, True, (1, 999)))
WIDTH, HEIGHT = 37, 23
WHITE = (255, 255, 255)


def pattern(seed):
    """Pixels that differ from their neighbours and from any other seed's."""
    return [[((x * 7 + y * 3 + seed) % 256, (x * y + seed * 40) % 256, (255 - x * 5 - y) % 256)
             for x in range(WIDTH)] for y in range(HEIGHT)]


class ImagesAndScale:
    """Mixed into a ProgramTest at its `dpi`."""

    def screen_box(self, box, name):
        shot = self.settled_screenshot(self.caller_dir / f"{name}.png", box)
        return read_bmp(cut_bmp(shot, box, self.caller_dir / f"{name}.bmp"))

    def test_the_target_draws_each_kind_of_bmp_pixel_for_pixel(self):
        picture_file = self.caller_dir / "picture.txt"
        picture_file.write_text("hide")
        log = self.start_target(picture_file)
        for seed, (bits, top_down, (x, y)) in enumerate(KINDS):
            with self.subTest(bits=bits, top_down=top_down):
                rows = pattern(seed)
                path = self.caller_dir / f"image {seed}.bmp"
                write_bmp(path, rows, bits, top_down)
                self.show_image(log, picture_file, x, y, path)
                self.assertEqual(self.screen_box((x, y, WIDTH, HEIGHT), "shown"), rows,
                                 "the pixels on the screen are not the file's")

        x, y = KINDS[-1][2]
        picture_file.write_text("hide")
        wait_until(lambda: self.target_events(log, "picture")[-1][1:] == (-1, -1), "the hide")
        self.assertEqual(self.screen_box((x, y, WIDTH, HEIGHT), "hidden"),
                         [[WHITE] * WIDTH] * HEIGHT, "the image stayed after the hide")

        not_bmp = self.caller_dir / "not.bmp"
        not_bmp.write_bytes(b"BM" + bytes(100))
        with self.assertRaisesRegex(AssertionError, "could not read"):
            self.show_image(log, picture_file, 10, 10, not_bmp)

    def test_the_program_runs_at_the_dpi_and_its_controls_are_pictured_at_it(self):
        dpi = self.dpi or 96
        self.start_program()
        self.assertEqual(self.driver("dpi"), [str(dpi)])
        path, box = self.control_picture(SCRIPT_UP, self.caller_dir / "up.bmp")
        # 上移 is 75 x 20 at 96 DPI, scaled as the program scales it.
        size = ((75 * dpi + 48) // 96, (20 * dpi + 48) // 96)
        self.assertEqual(box[2:], size)
        rows = read_bmp(path)
        self.assertEqual((len(rows[0]), len(rows)), size)
        self.assertEqual(dpi_marks(path), (pixels_per_metre(dpi),) * 2)
        # The button's face and its text: not one colour all over.
        self.assertGreater(len({pixel for row in rows for pixel in row}), 2)


class At96(ImagesAndScale, ProgramTest):
    pass


class At144(ImagesAndScale, ProgramTest):
    dpi = 144


if __name__ == "__main__":
    unittest.main()
