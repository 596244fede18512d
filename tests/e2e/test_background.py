"""Runs that leave the computer to its user: two test windows, both covered
by a third that is in front, each clicked and typed into by a run of its own
in the background at the same time, while the pointer and the window in
front stay as they were; a picture found in a window behind the one in
front and clicked there; a stop ending both runs at once; /run with two
background runs exiting 0; Wine's notepad typed into in the background while
another window is in front.

Wine cannot picture another program's window where it is covered (a
picture of a window cannot cross processes there, and the screen holds no
covered pixels), so the picture is found in a window that is behind the
one in front but not under it; Windows pictures covered windows too."""

import subprocess
import unittest

from harness import BUILD, ProgramTest, wait_until
from places import NAMES, RUN
from test_colours import picture_bmp

# Each window: its title (ASCII: Wine reads the environment in the locale's
# code page), its place (x y width height: right of the program's window)
# and where it draws the striped picture (40 x 30) in its client area.
WINDOWS = {"Lingxi Back A": ("340 60 360 260", "150 100"),
           "Lingxi Back B": ("720 60 360 260", "200 40")}
FRONT = ("500 400 500 300", "hide")  # beside them, not over them


def bound(title, *steps):
    return "=".join(["后台窗口," + title, *steps])


class BackgroundTest(ProgramTest):
    def start_window(self, title):
        """A test window with its picture; returns its log."""
        place, picture = WINDOWS.get(title, FRONT)
        log = self.caller_dir / f"{title.split()[-1]}.log"
        picture_file = self.caller_dir / f"{title.split()[-1]}.txt"
        picture_file.write_text(picture)
        window = subprocess.Popen(
            ["wine", str(BUILD / "lingxi_target.exe"), str(log), str(picture_file)],
            cwd=self.caller_dir,
            env=dict(self.env, LINGXI_TARGET_WINDOW=place, LINGXI_TARGET_TITLE=title),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(window.wait)
        self.addCleanup(window.kill)
        wait_until(lambda: log.exists() and "ready" in log.read_text(), f"the window {title}")
        return log

    def start(self, scripts, *arguments, covered=True):
        """Stores the scripts and the picture, starts both windows, then the
        program, then a window in front, with the pointer resting on it:
        over the whole screen, covering them, or beside them; returns the
        logs of the two windows and of the one in front."""
        self.store_settings("[脚本内容]=" + "|".join(scripts) + "\r\n[热键代码]=0")
        (self.run_dir / "截图").mkdir(exist_ok=True)
        (self.run_dir / "截图" / "p.bmp").write_bytes(picture_bmp())
        logs = [self.start_window(title) for title in WINDOWS]
        self.start_program(*arguments)
        front = self.start_target() if covered else self.start_window("Lingxi Front")
        self.xdotool("mousemove", "700", "500")
        return logs + [front]

    def watch_user(self, ms):
        """Watches the pointer and the window in front from before the runs
        begin; returns the driver, whose output lines are what it saw."""
        output = self.caller_dir / "user.txt"
        out = open(output, "wb")
        self.addCleanup(out.close)
        process = subprocess.Popen(
            ["wine", str(BUILD / "lingxi_driver.exe"), "watch-user", str(ms)],
            env=self.env, stdout=out, stderr=subprocess.DEVNULL)
        self.addCleanup(process.kill)
        wait_until(lambda: output.read_bytes().endswith(b"\n"), "the watch of the user's side")
        return process, output

    def events(self, log, *kinds):
        return [(event, int(x), int(y)) for _, event, x, y in
                (line.split() for line in log.read_text().splitlines()) if event in kinds]

    def user_left_alone(self, watch, seen, front):
        """Nothing reached the window in front, and neither the pointer nor
        that window changed while the runs worked."""
        self.assertEqual(self.events(front, "left-down", "right-down", "char"), [])
        watch.kill()
        watch.wait()
        user = seen.read_bytes().decode("utf-8").splitlines()
        self.assertEqual(len(user), 1, user)
        self.assertTrue(user[0].startswith("700 500 "), user)

    def test_a_picture_is_found_in_a_window_behind_and_clicked_there(self):
        first, _, front = self.start(["找=1,100=" + bound("Back A", "找图单击,0,0,0,0,p.bmp")],
                                     covered=False)
        watch, seen = self.watch_user(10000)
        finished = self.watch_titles("脚本运行完毕")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        finished.titles()
        self.assertEqual(self.events(first, "left-down"), [("left-down", 170, 115)])
        self.user_left_alone(watch, seen, front)

    def test_two_covered_windows_are_worked_at_once_and_the_user_keeps_the_screen(self):
        clicks = ("鼠标移到,170,115", "鼠标左键单击", "键盘按键,ab{ENTER}", "鼠标移到,30,40",
                  "鼠标右键单击")
        first, second, cover = self.start(["开头=1,100=同时运行脚本,甲=同时运行脚本,乙",
                                           "甲=1,200=" + bound("Back A", *clicks),
                                           "乙=1,200=" + bound("Back B", *clicks)])
        watch, seen = self.watch_user(15000)
        finished = self.watch_titles("脚本运行完毕")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        finished.titles()
        # Each window's own client points, and the keys between.
        for log in (first, second):
            self.assertEqual(self.events(log, "left-down", "char", "right-down"),
                             [("left-down", 170, 115), ("char", ord("a"), 0),
                              ("char", ord("b"), 0), ("char", 13, 0), ("right-down", 30, 40)])
        # Side by side: each run's first click came before the other's last.
        ticks = [[int(line.split()[0]) for line in log.read_text().splitlines()
                  if " left-down " in line or " right-down " in line] for log in (first, second)]
        self.assertLess(ticks[0][0], ticks[1][-1])
        self.assertLess(ticks[1][0], ticks[0][-1])
        self.user_left_alone(watch, seen, cover)

    def test_a_stop_ends_both_runs_at_once(self):
        click = ("鼠标移到,10,10", "鼠标左键单击")
        first, second, _ = self.start(["开头=1,100=同时运行脚本,甲=同时运行脚本,乙",
                                       "甲=-1,150=" + bound("Back A", *click),
                                       "乙=-1,150=" + bound("Back B", *click)])
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(lambda: all(len(self.events(log, "left-down")) >= 3 for log in (first, second)),
                   "both runs clicking")
        self.assertTrue(self.running())
        self.driver("click", *RUN)
        wait_until(lambda: not self.running(), "the stop")
        counts = [len(self.events(log, "left-down")) for log in (first, second)]
        # Neither run goes on: a click more would show in 1.5 s.
        subprocess.run(["sleep", "1.5"], check=True)
        self.assertEqual([len(self.events(log, "left-down")) for log in (first, second)], counts)
        self.assertIn("运行2:运行结束:取消勾选运行", self.record())
        self.assertIn("运行3:运行结束:取消勾选运行", self.record())

    def test_a_command_line_run_with_two_background_runs_exits_0(self):
        click = ("鼠标移到,10,10", "鼠标左键单击")
        first, second, _ = self.start(["开头=1,100=同时运行脚本,甲=同时运行脚本,乙",
                                       "甲=2,200=" + bound("Back A", *click),
                                       "乙=3,200=" + bound("Back B", *click)],
                                      "/run", "开头", "/exit")
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertEqual(len(self.events(first, "left-down")), 2)
        self.assertEqual(len(self.events(second, "left-down")), 3)

    def test_notepad_is_typed_into_behind_the_window_in_front(self):
        self.start_wine_program("notepad", "Notepad")
        self.store_settings("[脚本内容]=记=1,100=" + bound("类:Notepad", "键盘按键,后台打的字{ENTER}ok")
                            + "\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        self.xdotool("mousemove", "700", "500")
        finished = self.watch_titles("脚本运行完毕")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        finished.titles()
        # The edit box's two lines, Enter having been translated by notepad.
        wait_until(lambda: "后台打的字" in self.driver("window-texts", "Notepad"),
                   "the text in notepad")
        texts = self.driver("window-texts", "Notepad")
        self.assertEqual(texts[texts.index("后台打的字") + 1], "ok")

    def record(self):
        return (self.run_dir / "运行记录.txt").read_text(encoding="utf-8-sig")


if __name__ == "__main__":
    unittest.main()
