"""Triggers with device-level input from xdotool: a mouse button toggles the
run over any window, and a custom hotkey is captured, stored and used."""

import time
import unittest

from harness import ProgramTest, gbk, wait_until
from places import CAPTURE, CODES_BOX, HOTKEYS, NAMES, NAME_BOX, RUN, STORE, TRIGGER


class TriggerTest(ProgramTest):
    def test_first_start_stores_no_trigger(self):
        self.start_program()
        wait_until(lambda: self.settings_path.exists() and self.settings_path.read_bytes(),
                   "the settings file")
        self.assertEqual(self.settings_path.read_bytes(), gbk("[热键代码]=0\r\n"))

    def test_middle_button_starts_and_stops_a_run_over_any_window(self):
        self.store_settings("[脚本内容]=移=-1,1000=鼠标移到,5,5\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("select", *TRIGGER, "1")
        wait_until(lambda: "[热键代码]=1" in self.settings_text(), "the stored trigger")
        self.xdotool("mousemove", "700", "500")
        self.click("2")
        wait_until(self.running, "the run to start")
        self.xdotool("mousemove", "700", "500")
        self.click("2")
        wait_until(lambda: not self.running(), "the run to stop")

    def test_custom_hotkey_is_captured_stored_used_and_restored(self):
        self.store_settings("[脚本内容]=移=-1,1000=鼠标移到,5,5\r\n[热键代码]=0")
        self.start_program()
        self.start_target()
        self.xdotool("mousemove", "700", "500")
        self.driver("click", *HOTKEYS)
        self.assertEqual(self.dialog()[0], "管理热键")
        self.driver("in-box", "click", *CAPTURE)
        time.sleep(0.3)
        self.press("ctrl", "a")
        wait_until(lambda: "130|97" in self.dialog(), "the captured codes")
        self.driver("in-box", "settext", *NAME_BOX, "Go")
        self.driver("in-box", "click", *STORE)
        wait_until(lambda: "Go|130|97" in self.settings_text(), "the stored hotkey")
        self.assertTrue(self.settings_text().startswith("[自定义热键]=Go|130|97\r\n"))
        self.assertEqual(self.driver("items", *TRIGGER)[4], "Go")

        self.driver("select", *NAMES, "1")
        self.driver("select", *TRIGGER, "4")
        wait_until(lambda: "[热键代码]=4" in self.settings_text(), "the chosen hotkey")
        self.press("ctrl", "a")
        wait_until(self.running, "the hotkey to start the run")
        self.press("ctrl", "a")
        wait_until(lambda: not self.running(), "the hotkey to stop the run")

        self.driver("close")
        self.assertEqual(self.wait_for_exit(), 0)
        self.stop_wine()
        self.start_program()
        self.start_target()
        self.xdotool("mousemove", "700", "500")
        self.assertEqual(self.driver("items", *TRIGGER)[4], "Go")
        self.assertEqual(self.driver("state", *TRIGGER)[0].split()[2], "4")
        self.driver("select", *NAMES, "1")
        self.press("ctrl", "a")
        wait_until(self.running, "the restored hotkey to start the run")

    def test_a_script_that_left_clicks_with_the_left_trigger_keeps_running(self):
        self.store_settings("[脚本内容]=点=-1,200=鼠标左键单击\r\n[热键代码]=2")
        self.start_program()
        self.start_target()
        self.xdotool("mousemove", "700", "500")
        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")
        time.sleep(3)
        self.assertTrue(self.running())


if __name__ == "__main__":
    unittest.main()
