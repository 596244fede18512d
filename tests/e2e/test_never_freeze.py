"""A picture search that would take minutes leaves the window answering and
ends at once when the user pushes the pointer into the fail-safe corner; a
rectangle far beyond the screen costs no more memory than the screen."""

import random
import sys
import time
import unittest
from pathlib import Path

from harness import ProgramTest, wait_until
from places import NAMES, RUN

STOPPED_TITLE = "灵犀快手 By:松涛社区-quelmor"
ENDLESS_TITLE = "无限循环中..."


def noise_bmp(width, height, seed):
    """A 24-bit bottom-up BMP of random pixels (rows need no padding when
    the width is a multiple of 4)."""
    pixels = random.Random(seed).randbytes(width * height * 3)
    header = (b"BM" + (54 + len(pixels)).to_bytes(4, "little") + bytes(4) +
              (54).to_bytes(4, "little") + (40).to_bytes(4, "little") +
              width.to_bytes(4, "little") + height.to_bytes(4, "little") +
              (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24))
    return header + pixels


def bottom_heavy_bmp(width, height, seed, rows):
    """A 24-bit BMP of random channels from 1 to 254, but for its bottom
    `rows` rows, whose channels are each 0 or 255."""
    chooser = random.Random(seed)
    lines = []
    for y in range(height):
        if y >= height - rows:
            lines.append(bytes(chooser.choice((0, 255)) for _ in range(width * 3)))
        else:
            lines.append(bytes(chooser.randint(1, 254) for _ in range(width * 3)))
    pixels = b"".join(reversed(lines))
    header = (b"BM" + (54 + len(pixels)).to_bytes(4, "little") + bytes(4) +
              (54).to_bytes(4, "little") + (40).to_bytes(4, "little") +
              width.to_bytes(4, "little") + height.to_bytes(4, "little") +
              (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24))
    return header + pixels


def peak_memory_kb(name):
    """VmHWM, the peak resident memory, of the process running `name`: the
    largest, should a launcher share its command line."""
    peaks = []
    for status in Path("/proc").glob("[0-9]*/status"):
        try:
            command = (status.parent / "cmdline").read_bytes()
            if name.encode() in command and b"driver" not in command:
                peaks += [int(line.split()[1]) for line in status.read_text().splitlines()
                          if line.startswith("VmHWM:")]
        except OSError:
            continue
    if not peaks:
        raise AssertionError(f"no process runs {name}")
    return max(peaks)


class NeverFreezeTest(ProgramTest):
    def save_picture(self, name, data):
        folder = self.run_dir / "截图"
        folder.mkdir(exist_ok=True)
        (folder / name).write_bytes(data)

    def show_on_target(self, what):
        """Starts the target window over the screen, showing `what`."""
        place = self.caller_dir / "picture.txt"
        place.write_text(what)
        log = self.start_target(place)
        wait_until(lambda: "picture" in log.read_text(), "the target to draw")

    def test_the_corner_ends_a_long_search_at_once(self):
        # Noise on the screen; at tolerance 254 a channel fails only at 0
        # against 255. The picture's channels reach 0 or 255 only in its
        # bottom rows, so every place matches down to them and then fails,
        # at a pixel of its own: the search compares most of the picture at
        # every place, and no place can be passed over unseen.
        self.save_picture("noise.bmp", bottom_heavy_bmp(640, 640, 2, 40))
        self.store_settings(
            "[脚本内容]=找=-1,100=找图单击,0,0,0,0,noise.bmp,254\r\n[热键代码]=0")
        self.start_program()
        self.show_on_target("noise")
        self.xdotool("mousemove", "700", "500")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")

        answers = self.driver("title-latency", "2000")
        slowest = int(answers[0])
        self.assertEqual(answers[1:], [ENDLESS_TITLE])  # still searching
        self.assertLess(slowest, 500)

        watch = self.watch_titles(STOPPED_TITLE, 5000)
        moved = time.monotonic()
        self.xdotool("mousemove", "0", "0")
        watch.wait_shown()
        stopped = time.monotonic() - moved
        self.assertFalse(self.running())
        print(f"\nwhile a search worked, the title answered within {slowest} ms; the corner "
              f"stopped it within {stopped * 1000:.0f} ms (a poll of the watch included)",
              file=sys.stderr)
        self.assertLess(stopped, 1.0)

    def test_a_rectangle_beyond_every_monitor_costs_only_the_screen(self):
        self.save_picture("w.bmp", noise_bmp(32, 32, 3))
        self.store_settings(
            "[脚本内容]=大=-1,100=找图单击,0,0,20000,20000,w.bmp\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        self.driver("watch-titles", "未找到图片,继续查找...", "5000")
        time.sleep(3.5)  # two checks more
        peak = peak_memory_kb("lingxi.exe")
        print(f"\npeak memory with 找图单击,0,0,20000,20000: {peak // 1024} MB", file=sys.stderr)
        self.assertLess(peak, 200 * 1024)
        self.driver("click", *RUN)
        self.assertFalse(self.running())


if __name__ == "__main__":
    unittest.main()
