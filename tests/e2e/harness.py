"""Runs the real lingxi.exe under Wine for end-to-end tests.

Each test gets its own Xvfb display and a fresh temporary run directory
holding a copy of the exe; the program is started from another directory so
that tests can tell the run directory from the caller's current directory.
All tests share one prepared Wine prefix and run one after another; every
test ends by stopping the prefix's Wine processes.

A test class with a `dpi` attribute runs everything (the program, the
driver, the target) at that DPI, in a prefix of its own beside the shared
one, so that no other test ever sees the changed DPI.

Waiting is always polling for a condition with a generous limit, never a
fixed sleep, so a slow machine makes the tests slower, not red.
"""

import contextlib
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from bitmaps import cut_bmp
from places import CORNER_BOXES, RUN, SCREENSHOT

BUILD = Path(os.environ.get("LINGXI_BUILD", "build/windows")).resolve()
PREFIX = Path(os.environ.get("LINGXI_WINEPREFIX", BUILD / "e2e-prefix")).resolve()
LIMIT = float(os.environ.get("LINGXI_E2E_LIMIT", "30"))

START_TITLE = "灵犀快手 By:松涛社区-tovren"
SETTINGS_NAME = "灵犀快守.ini"


def gbk(text):
    return text.encode("gbk")


def wait_until(condition, what, limit=LIMIT):
    """Polls `condition` until it returns a true value, which it returns."""
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def prefix_for(dpi=None):
    """The Wine prefix for a DPI: the shared one at Wine's own 96."""
    return PREFIX if dpi in (None, 96) else PREFIX.with_name(f"{PREFIX.name}-{dpi}")


def wine_env(display, dpi=None):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=str(prefix_for(dpi)),
        DISPLAY=f":{display}",
        WINEDEBUG="-all",
        LANG="C.UTF-8",
        WINEDLLOVERRIDES="mscoree,mshtml=",
    )
    return env


def prepare_prefix(dpi=None):
    """Creates the Wine prefix for the DPI once; later runs reuse it.

    Wine reads the DPI (HKCU\\Control Panel\\Desktop, LogPixels) when a
    process starts, so it is set once, before any test's process runs, and
    a file in the prefix says it has been. A lock beside the prefix keeps two
    preparations from overlapping.
    """
    prefix = prefix_for(dpi)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    with open(prefix.with_name(prefix.name + ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        script = Path(__file__).resolve().parents[2] / "tools" / "wine-prefix.sh"
        subprocess.run([str(script), str(prefix)], check=True)
        if prefix == PREFIX:
            return
        marker = prefix / ".lingxi-dpi"
        if marker.exists() and marker.read_text() == str(dpi):
            return
        env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all")
        env.pop("DISPLAY", None)
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", str(dpi), "/f"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        # The registry reaches the prefix's files when its server ends.
        subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=120)
        marker.write_text(str(dpi))


class Display:
    """An Xvfb server of its own, on a display number that Xvfb itself picks
    and says when it is ready, so that tests run side by side never race for
    one."""

    def __init__(self):
        ready, told = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(told), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                pass_fds=(told,),
            )
            os.close(told)
            told = None
            with os.fdopen(ready, "rb") as said:
                ready = None
                number = said.readline().strip()
        finally:
            for fd in (ready, told):
                if fd is not None:
                    os.close(fd)
        if not number:
            raise RuntimeError(f"Xvfb did not start ({self.process.wait(timeout=10)})")
        self.number = int(number)

    def screenshot(self, path):
        subprocess.run(
            ["import", "-display", f":{self.number}", "-window", "root", str(path)], check=True
        )

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class TitleWatch:
    """The driver watching the main window's title in the background.

    Started before an action, it sees a title that the action shows only for
    a moment, however long the machine takes to start a process: a driver
    started after the action can miss it. The title at the start does not
    count, so a watch for the title that an earlier run left waits for the
    next run's.
    """

    def __init__(self, test, until, limit):
        self.until = until
        self.output = Path(tempfile.mkstemp(prefix="titles-", dir=test.caller_dir)[1])
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen(
                ["wine", str(BUILD / "lingxi_driver.exe"), "watch-next", until, str(limit)],
                env=test.env, stdout=out, stderr=subprocess.DEVNULL)
        test.addCleanup(self.stop)
        # The driver prints the title it starts with once it watches.
        wait_until(lambda: self.seen() or self.process.poll() is not None,
                   "the title watch to begin")
        if not self.seen():
            raise AssertionError(f"the title watch did not begin ({self.process.poll()})")

    def seen(self):
        """The titles seen so far, each a whole line."""
        data = self.output.read_bytes()
        return data[:data.rfind(b"\n") + 1].decode("utf-8").splitlines()

    def shown(self):
        """Whether the title watched for has shown since the watch began."""
        titles = self.seen()
        return len(titles) > 1 and titles[-1] == self.until

    def wait_shown(self):
        """Waits until the title watched for shows, not for the driver to
        end; every title seen until then."""
        wait_until(lambda: self.shown() or self.process.poll() is not None,
                   f"the title {self.until!r}")
        if not self.shown():
            raise AssertionError(f"the title {self.until!r} did not show; seen: {self.seen()}")
        return self.seen()

    def titles(self):
        """Waits for the watch to end; every title seen, the last being the
        one watched for."""
        code = self.process.wait(timeout=LIMIT + 30)
        titles = self.seen()
        if code != 0:
            raise AssertionError(f"the title {self.until!r} did not show; seen: {titles}")
        return titles

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class ProgramTest(unittest.TestCase):
    """Base of the end-to-end tests: a display, a run directory, the driver.

    A subclass may set `dpi` to run at that DPI instead of Wine's 96.
    """

    dpi = None

    def setUp(self):
        prepare_prefix(self.dpi)
        self.display = Display()
        self.addCleanup(self.display.close)
        self.env = wine_env(self.display.number, self.dpi)
        self.addCleanup(self.stop_wine)
        self.run_dir = Path(tempfile.mkdtemp(prefix="lingxi-run-"))
        self.caller_dir = Path(tempfile.mkdtemp(prefix="lingxi-caller-"))
        self.addCleanup(shutil.rmtree, self.run_dir, True)
        self.addCleanup(shutil.rmtree, self.caller_dir, True)
        shutil.copy(BUILD / "lingxi.exe", self.run_dir / "lingxi.exe")
        self.program = None

    @property
    def settings_path(self):
        return self.run_dir / SETTINGS_NAME

    def start_program(self, *arguments):
        """Starts the program from the caller's directory and waits for its window.

        Wine now and then fails to bring up the first window of a fresh
        session; the start is then tried once more, and said so on stderr.
        """
        for attempt in range(2):
            self.program = subprocess.Popen(
                ["wine", str(self.run_dir / "lingxi.exe"), *arguments],
                cwd=self.caller_dir,
                env=self.env,
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            title = self.driver("wait", str(int(LIMIT * 1000)), check=False)
            if title:
                return title[0]
            print(f"\nthe window did not appear (attempt {attempt + 1}, program "
                  f"exit code {self.program.poll()})", file=sys.stderr)
            self.stop_wine()
        raise AssertionError("the program's window did not appear")

    def driver(self, *args, check=True):
        """Runs the driver; returns its output lines.

        The output goes through a file, not a pipe: Wine's helper processes
        inherit the driver's handles and would keep a pipe open.
        """
        with tempfile.TemporaryFile() as output:
            result = subprocess.run(
                ["wine", str(BUILD / "lingxi_driver.exe"), *args],
                env=self.env,
                stdout=output,
                stderr=subprocess.DEVNULL,
                timeout=LIMIT + 30,
            )
            output.seek(0)
            lines = output.read().decode("utf-8").splitlines()
        if check and result.returncode != 0:
            raise AssertionError(f"driver {args} failed with {result.returncode}")
        return lines

    def watch_titles(self, until, limit_ms=None):
        """Starts watching the title for `until`; returns once the watch has
        begun. Start it before the action whose titles a test checks."""
        return TitleWatch(self, until, limit_ms or int(LIMIT * 1000))

    def start_target(self, picture_file=None):
        """Starts the target window over the whole screen; returns its log path.

        With `picture_file`, the target draws its picture where that file says.
        """
        log = self.caller_dir / "target.log"
        extra = [str(picture_file)] if picture_file else []
        self.target = subprocess.Popen(
            ["wine", str(BUILD / "lingxi_target.exe"), str(log), *extra],
            cwd=self.caller_dir,
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        wait_until(lambda: log.exists() and "ready" in log.read_text(), "the target window")
        return log

    def show_image(self, log, picture_file, x, y, image):
        """Has the target, started with `picture_file`, draw the BMP file
        `image` with its top-left corner at x,y, and waits until it has."""
        before = len(log.read_text().splitlines())
        picture_file.write_text(f"image {x} {y} {image}\n", encoding="utf-8")

        def drawn():
            events = [line.split()[1:] for line in log.read_text().splitlines()[before:]]
            if ["bad-image", "0", "0"] in events:
                raise AssertionError(f"the target could not read the image {image}")
            return ["picture", str(x), str(y)] in events

        wait_until(drawn, f"the image {image} at {x},{y}")

    def settled_screenshot(self, path, box):
        """Takes screenshots until the box (left top width height) shows
        the same pixels in two in a row, so that nothing in it is still
        being drawn; returns the path of the last."""
        cut = self.caller_dir / "settled.bmp"
        last = None

        def settled():
            nonlocal last
            self.display.screenshot(path)
            pixels = cut_bmp(path, box, cut).read_bytes()
            same, last = pixels == last, pixels
            return same

        wait_until(settled, f"the screen to settle in {box}")
        return path

    def screen_rect(self, *command):
        """A rectangle the driver prints: (left, top, width, height)."""
        return tuple(map(int, self.driver(*command)[0].split()))

    def window_picture(self, out):
        """A 24-bit BMP of the main window's client area as it is drawn on
        the screen, marked with the DPI the test runs at; returns the path
        and the client area's rectangle on the screen. (Under a bare X
        server Wine draws no frame: the client area is all that shows.)"""
        box = self.screen_rect("client-rect")
        shot = self.settled_screenshot(self.caller_dir / "screen.png", box)
        return cut_bmp(shot, box, out, self.dpi or 96), box

    def control_picture(self, place, out):
        """A 24-bit BMP of the main window's control at `place` (a place of
        places.py) as it is drawn on the screen, marked with the DPI the
        test runs at; returns the path and the control's rectangle on the
        screen."""
        box = self.screen_rect("control-rect", *place)
        shot = self.settled_screenshot(self.caller_dir / "screen.png", box)
        return cut_bmp(shot, box, out, self.dpi or 96), box

    def target_events(self, log, kind):
        """(time, x, y) of each logged event of the kind, in order."""
        events = []
        for line in log.read_text().splitlines():
            tick, event, x, y = line.split()
            if event == kind:
                events.append((int(tick), int(x), int(y)))
        return events

    def settings_text(self):
        return self.settings_path.read_bytes().decode("gbk")

    def dialog(self):
        """The open box's caption and texts."""
        return self.driver("dialog")

    def answer(self, button, text=None):
        self.driver("answer", button, *([text] if text is not None else []))

    def save_region(self, corners, name):
        """Saves the rectangle (x1, y1, x2, y2) with 区域截图 under `name`,
        answering the name box and the message after it; the message's texts
        and the saved file's path."""
        for box, value in zip(CORNER_BOXES, corners):
            self.driver("settext", *box, value)
        self.driver("click", *SCREENSHOT)
        self.assertEqual(self.dialog()[0], "请输入：")
        self.answer("ok", name)
        message = self.dialog()
        self.assertTrue(message[1].startswith("保存成功"), message)
        self.answer("ok")
        return message, self.run_dir / "截图" / name

    def check_contract(self, program, *arguments):
        """Runs a contract program of ours under Wine and fails with its
        report unless every check in it passed."""
        with tempfile.TemporaryFile() as output:
            result = subprocess.run(["wine", str(BUILD / program), *arguments], env=self.env,
                                    stdout=output, stderr=subprocess.DEVNULL, timeout=LIMIT)
            output.seek(0)
            report = output.read().decode("utf-8")
        self.assertIn("ok: ", report)
        self.assertNotIn("FAILED", report, report)
        self.assertEqual(result.returncode, 0, report)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def press(self, *keys):
        """Holds the keys down one after another, then lets them go in order,
        slowly enough for polls of 50 ms to see every step even when a busy
        machine holds a poll back for a few periods."""
        for key in keys:
            self.xdotool("keydown", key)
            time.sleep(0.3)
        for key in keys:
            self.xdotool("keyup", key)
            time.sleep(0.3)

    def click(self, button="1"):
        """A real click, held long enough for polls of 10 ms to see it."""
        self.xdotool("mousedown", button)
        time.sleep(0.1)
        self.xdotool("mouseup", button)
        time.sleep(0.1)

    def start_wine_program(self, name, window_class):
        """Starts one of Wine's own programs (notepad, winver) and waits for
        its window, of that class; ended before Wine is."""
        process = subprocess.Popen(["wine", name], cwd=self.caller_dir, env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        wait_until(lambda: self.driver("window-texts", window_class, "1000", check=False),
                   f"the window of {name}")
        return process

    def store_settings(self, text):
        self.settings_path.write_bytes(gbk(text))

    def running(self):
        """Whether 运行 is ticked, which it is exactly while a run is in progress."""
        return self.driver("state", *RUN)[0].split()[0] == "1"

    def wait_for_exit(self):
        return self.program.wait(timeout=LIMIT)

    def stop_wine(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        for process in (self.program, getattr(self, "target", None)):
            if process is None:
                continue
            try:
                process.wait(timeout=LIMIT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL, timeout=LIMIT)


@contextlib.contextmanager
def program_session(dpi=None):
    """The display, Wine prefix and run directory of a ProgramTest at the
    DPI, outside any test: for work shared by a class's tests, such as
    pictures taken once in setUpClass. All is cleaned up on leaving."""

    class Session(ProgramTest):
        def runTest(self):
            pass

    Session.dpi = dpi
    session = Session()
    try:
        session.setUp()
        yield session
    finally:
        session.doCleanups()
