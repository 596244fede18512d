"""The user keeps control of a run: real clicks and keys from xdotool are
told from the program's own by their mark, the fail-safe corner stops any
run, and closing the window while a step waits ends the program cleanly."""

import struct
import time
import unittest

from harness import ProgramTest, wait_until
from places import CAPTURE, HOTKEYS, NAMES, RUN


def bmp(width, height, rgb):
    """A 24-bit bottom-up BMP of one colour."""
    row = bytes(rgb[::-1]) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


class ControlTest(ProgramTest):
    def start_script(self, text):
        self.store_settings(text)
        self.start_program()
        self.start_target()
        self.driver("select", *NAMES, "1")

    def test_a_real_left_click_stops_a_left_clicking_run_and_starts_it_again(self):
        self.start_script(
            "[脚本内容]=点=-1,100=鼠标移到,700,500=鼠标左键单击\r\n[热键代码]=2")
        self.xdotool("mousemove", "700", "500")
        self.click()
        wait_until(self.running, "a real click to start the run")
        time.sleep(1)  # the script clicks ten times meanwhile
        self.assertTrue(self.running())
        self.click()
        wait_until(lambda: not self.running(), "a real click to stop the run")
        self.click()
        wait_until(self.running, "another real click to start the run again")

    def test_a_ctrl_a_hotkey_stops_a_script_that_selects_all(self):
        self.start_script("[自定义热键]=Go|130|97\r\n[脚本内容]=全=-1,100=全选\r\n[热键代码]=4")
        self.xdotool("mousemove", "700", "500")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")
        time.sleep(0.5)
        self.assertTrue(self.running(), "the script's own Ctrl+A stopped its run")

        # The script presses Ctrl+A itself every 100 ms: a real press that
        # overlaps one of the script's need not read as the hotkey, on a busy
        # machine more often. Like a user, the test presses again until the
        # run stops, waiting a second after each press, since a press after
        # the stop would start the run again.
        def pressed_and_stopped():
            self.press("ctrl", "a")
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if not self.running():
                    return True
                time.sleep(0.1)
            return False

        wait_until(pressed_and_stopped, "Ctrl+A to stop the run")

    def test_the_corner_stops_a_run_without_a_trigger(self):
        self.start_script(
            "[脚本内容]=移=-1,100=鼠标移到,700,500=鼠标移到,720,520\r\n[热键代码]=0")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")
        time.sleep(0.5)
        self.xdotool("mousemove", "0", "0")
        wait_until(lambda: not self.running(), "the corner to stop the run")

    def test_a_step_that_moves_to_the_corner_does_not_stop_its_run(self):
        self.start_script("[脚本内容]=角=-1,100=鼠标移到,0,0=鼠标移到,700,500\r\n[热键代码]=0")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")
        time.sleep(2)
        self.assertTrue(self.running())

    def test_esc_is_captured_in_the_hotkey_window_and_closes_nothing(self):
        self.start_program()
        self.driver("click", *HOTKEYS)
        self.assertEqual(self.dialog()[0], "管理热键")
        self.driver("in-box", "click", *CAPTURE)
        time.sleep(0.3)
        self.press("Escape")
        wait_until(lambda: "27" in self.dialog(), "the code of Esc")
        self.assertEqual(self.dialog()[0], "管理热键")

    def close_while_running(self, script, moments):
        for moment in moments:
            with self.subTest(moment=moment):
                self.start_script(script)
                self.driver("click", *RUN)
                time.sleep(moment)
                self.driver("close")
                self.assertEqual(self.wait_for_exit(), 0)
                self.stop_wine()

    def test_closing_during_a_waiting_picture_step_ends_cleanly(self):
        (self.run_dir / "截图").mkdir()
        (self.run_dir / "截图" / "red.bmp").write_bytes(bmp(40, 40, (255, 0, 0)))
        self.close_while_running(
            "[脚本内容]=图=-1,100=图片相同时,600,400,640,440,red.bmp\r\n[热键代码]=0",
            [0.0, 0.08, 0.15, 0.6, 1.6])

    def test_closing_during_a_double_click_ends_cleanly(self):
        self.close_while_running(
            "[脚本内容]=双=-1,100=鼠标移到,700,500=鼠标左键双击\r\n[热键代码]=0",
            [0.0, 0.1, 0.3, 0.5, 0.9])


if __name__ == "__main__":
    unittest.main()
