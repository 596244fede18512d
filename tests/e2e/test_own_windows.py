"""A run never presses the program's own boxes: a script that clicks every
确定 it finds, running while the list of backups or a message box is open,
leaves them alone and clicks only the 确定 another program shows."""

import unittest

from bitmaps import cut_bmp
from harness import ProgramTest, wait_until
from places import CORNER_BOXES, NAMES, RUN, SAVE, SCREENSHOT, STEPS
# The module, not the class: a test class imported by name would run its
# tests here too.
import test_no_script_lost

# Where the target shows the pictures of 确定: below and left of every box,
# which Wine puts in the middle of the screen.
SHOWN_AT = (60, 900)


class OwnWindowsTest(ProgramTest):
    names = test_no_script_lost.NoScriptLostTest.names
    backups = test_no_script_lost.NoScriptLostTest.backups
    answer_and_wait = test_no_script_lost.NoScriptLostTest.answer_and_wait
    add_line = test_no_script_lost.NoScriptLostTest.add_line

    def picture_of_ok(self, name):
        """Cuts the open box's 确定 out of the screen into 截图\\name."""
        box = self.screen_rect("button-rect", "ok")
        shot = self.settled_screenshot(self.caller_dir / "screen.png", box)
        folder = self.run_dir / "截图"
        folder.mkdir(exist_ok=True)
        return cut_bmp(shot, box, folder / name)

    def clicks_on_target(self, log):
        return self.target_events(log, "left-down")

    def shown_and_clicked(self, log, picture_file, image):
        """Has the target show `image` and waits for the run to click its
        centre: the run was looking all along."""
        before = len(self.clicks_on_target(log))
        self.show_image(log, picture_file, *SHOWN_AT, image)
        clicks = wait_until(lambda: self.clicks_on_target(log)[before:], "the run's click")
        width, height = self.picture_size(image)
        self.assertEqual(clicks[0][1:], (SHOWN_AT[0] + width // 2, SHOWN_AT[1] + height // 2))
        picture_file.write_text("hide")
        wait_until(lambda: self.target_events(log, "picture")[-1][1:] == (-1, -1),
                   "the picture hidden")

    @staticmethod
    def picture_size(image):
        header = image.read_bytes()[18:26]
        return int.from_bytes(header[:4], "little"), abs(int.from_bytes(header[4:], "little",
                                                                          signed=True))

    def test_an_ok_clicker_never_presses_the_list_of_backups_nor_a_message_box(self):
        self.store_settings("[脚本内容]=确定=-1,200=找图单击,0,0,0,0,ok*.bmp"
                            "|乙=1,100=延迟,10\r\n[热键代码]=0")
        picture_file = self.caller_dir / "picture.txt"
        picture_file.write_text("hide")
        self.start_program()
        log = self.start_target(picture_file)

        # A save leaves a backup to list; the list's 确定 and a message's are
        # pictured while no run goes.
        self.driver("select", *NAMES, "2")
        self.add_line("延迟,20")
        self.driver("click", *SAVE)
        self.answer_and_wait("yes")
        wait_until(lambda: len(self.backups()) == 1, "a backup")
        self.driver("restore-menu")
        list_ok = self.picture_of_ok("ok-list.bmp")
        self.answer_and_wait("cancel")
        for box, value in zip(CORNER_BOXES, ("0", "0", "10", "10")):
            self.driver("settext", *box, value)
        self.driver("click", *SCREENSHOT)
        self.answer("ok", "saved.bmp")
        self.assertTrue(self.dialog()[1].startswith("保存成功"))
        message_ok = self.picture_of_ok("ok-message.bmp")
        self.answer_and_wait("ok")
        settings = self.settings_path.read_bytes()

        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        wait_until(self.running, "the run to start")
        self.shown_and_clicked(log, picture_file, list_ok)

        # The list of backups open: its 确定 is never pressed, while the
        # run goes on clicking the one the target shows.
        self.driver("restore-menu")
        self.assertEqual(len(self.dialog()), 2 + 1)  # caption, prompt, the backup
        self.shown_and_clicked(log, picture_file, list_ok)
        self.assertEqual(len(self.dialog()), 2 + 1)
        self.answer_and_wait("cancel")
        self.assertEqual(self.settings_path.read_bytes(), settings)
        self.assertEqual(self.names(), ["", "确定", "乙"])

        # A message box: the one 区域截图 shows when it has saved.
        self.driver("click", *SCREENSHOT)
        self.answer("ok", "again.bmp")
        self.assertTrue(self.dialog()[1].startswith("保存成功"))
        self.shown_and_clicked(log, picture_file, message_ok)
        self.assertTrue(self.dialog()[1].startswith("保存成功"))
        self.answer_and_wait("ok")
        self.assertTrue(self.running())
        self.assertEqual(self.driver("items", *STEPS), ["-1,200", "找图单击,0,0,0,0,ok*.bmp"])


if __name__ == "__main__":
    unittest.main()
