"""A picture search that would take minutes leaves the window answering and
ends at once when the user pushes the pointer into the fail-safe corner; a
rectangle far beyond the screen costs no more memory than the screen. The
picture files are read beside the window: it answers while a wildcard fits
ten thousand files and a gigabyte that is no picture, while a picture of
8192 x 8192 pixels is read, and while another program holds the picture,
which is found once it is let go."""

import random
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from harness import BUILD, LIMIT, ProgramTest, wait_until
from places import NAMES, RUN

STOPPED_TITLE = "灵犀快手 By:松涛社区-quelmor"
ENDLESS_TITLE = "无限循环中..."
NOT_FOUND_TITLE = "未找到图片,继续查找..."
# How long the window may take to answer while pictures are read.
ANSWER_MS = 200


def bmp_header(width, height, pixel_bytes, dpi=96):
    """The 54-byte header of a 24-bit bottom-up BMP marked with `dpi`."""
    per_metre = round(dpi / 0.0254).to_bytes(4, "little")
    return (b"BM" + (54 + pixel_bytes).to_bytes(4, "little") + bytes(4) +
            (54).to_bytes(4, "little") + (40).to_bytes(4, "little") +
            width.to_bytes(4, "little") + height.to_bytes(4, "little") +
            (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(8) +
            per_metre + per_metre + bytes(8))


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

    def answering_while(self, action, limit_ms, until=None):
        """Reads the window's title every 5 ms from before `action` until
        `until` shows, or for `limit_ms`; the slowest answer in ms and the
        titles seen."""
        output = Path(tempfile.mkstemp(prefix="latency-", dir=self.caller_dir)[1])
        with open(output, "wb") as out:
            watch = subprocess.Popen(
                ["wine", str(BUILD / "lingxi_driver.exe"), "latency-watch", str(limit_ms),
                 *([until] if until else [])],
                env=self.env, stdout=out, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: watch.poll() is None and watch.kill())
        wait_until(lambda: output.read_bytes().startswith(b"watching\n") or
                   watch.poll() is not None, "the latency watch to begin")
        action()
        self.assertEqual(watch.wait(timeout=limit_ms / 1000 + LIMIT), 0)
        lines = output.read_bytes().decode("utf-8").splitlines()
        return int(lines[1]), lines[2:]

    def start_run_of(self, step):
        """Starts the program with an endless script of the one step and the
        target window over the screen; selects the script."""
        self.store_settings(f"[脚本内容]=找=-1,100={step}\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        self.driver("select", *NAMES, "1")

    def stop_run(self):
        self.driver("click", *RUN)
        wait_until(lambda: not self.running(), "the run to stop")

    def test_the_window_answers_while_a_wildcard_fits_ten_thousand_files(self):
        folder = self.run_dir / "截图"
        folder.mkdir()
        for i in range(10000):
            (folder / f"many{i:05}.bmp").write_bytes(noise_bmp(8, 8, i))
        with open(folder / "many_huge.bmp", "wb") as huge:  # a gigabyte, no picture
            huge.write(b"MZ")
            huge.truncate(1 << 30)
        self.start_run_of("找图单击,0,0,0,0,many*.bmp")
        slowest, titles = self.answering_while(lambda: self.driver("click", *RUN), 5000)
        peak = peak_memory_kb("lingxi.exe")
        print(f"\nwhile a wildcard fitted 10,000 files and a gigabyte, the title answered "
              f"within {slowest} ms; peak memory {peak // 1024} MB", file=sys.stderr)
        self.assertIn(ENDLESS_TITLE, titles)
        self.assertLess(slowest, ANSWER_MS)
        self.assertLess(peak, 300 * 1024)  # the gigabyte was never read
        self.stop_run()

    def test_the_window_answers_while_a_picture_of_8192_by_8192_is_read(self):
        # Taken at 768 DPI, it is 1024 x 1024 at the screen's 96 and fits:
        # it is read (200 MB, black), decoded and resized, and not found.
        pixel_bytes = 8192 * 8192 * 3
        folder = self.run_dir / "截图"
        folder.mkdir()
        with open(folder / "huge.bmp", "wb") as picture:
            picture.write(bmp_header(8192, 8192, pixel_bytes, dpi=768))
            picture.truncate(54 + pixel_bytes)
        self.start_run_of("找图单击,0,0,0,0,huge.bmp")
        slowest, titles = self.answering_while(
            lambda: self.driver("click", *RUN), 60000, NOT_FOUND_TITLE)
        print(f"\nwhile a picture of 8192 x 8192 was read and looked for, the title answered "
              f"within {slowest} ms", file=sys.stderr)
        self.assertEqual(titles[-2:], [ENDLESS_TITLE, NOT_FOUND_TITLE])  # the whole first look
        self.assertLess(slowest, ANSWER_MS)
        self.stop_run()

    def test_a_picture_held_for_a_while_is_read_once_let_go(self):
        picture = noise_bmp(32, 32, 7)
        self.save_picture("p.bmp", picture)
        shown = self.caller_dir / "p.bmp"
        shown.write_bytes(picture)
        # The find step's title stays up for 3 s before the run ends: a busy
        # machine's watch can miss a title that shows for one interval.
        self.store_settings("[脚本内容]=找=1,100=找图单击,0,0,0,0,p.bmp=延迟,3000"
                            "|比=1,100=图片相同时,600,400,632,432,p.bmp\r\n[热键代码]=0")
        self.start_program()
        place = self.caller_dir / "picture.txt"
        place.write_text("hide")
        log = self.start_target(place)
        self.show_image(log, place, 600, 400, shown)
        # 图片相同时 takes its screenshot through the clipboard on the window's
        # own thread, which under Wine can take about as long as ANSWER_MS:
        # only the find step's answers are timed.
        for script, until, timed in (("1", "找到图片:616,416", True),
                                      ("2", "图片:100%相似 ,执行下一条脚本", False)):
            with self.subTest(until):
                marker = self.caller_dir / f"held{script}"
                holder = subprocess.Popen(
                    ["wine", str(BUILD / "lingxi_holder.exe"), str(self.run_dir / "截图" / "p.bmp"),
                     "2500", str(marker)],
                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.addCleanup(holder.wait)
                wait_until(marker.exists, "the picture held")
                self.driver("select", *NAMES, script)
                slowest, titles = self.answering_while(
                    lambda: self.driver("click", *RUN), 30000, until)
                self.assertEqual(holder.wait(timeout=LIMIT), 0)
                self.assertEqual(titles[-1], until)
                if timed:
                    self.assertLess(slowest, ANSWER_MS)
                wait_until(lambda: not self.running(), "the run to end")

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
