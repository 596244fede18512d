"""Scripts passed between users: a script copied to the clipboard as text,
and text from another program pasted as a new script and run; a script
exported with its picture to one file, imported by a copy of the program in
another folder, and run there."""

import shutil
import tempfile
import unittest
from pathlib import Path

from harness import BUILD, ProgramTest, wait_until
from places import NAMES, RUN
import test_capture


def windows_path(path):
    """The path as a program under Wine names it, through drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


class ClipboardTest(ProgramTest):
    def test_copied_as_text_and_text_pasted_as_a_new_script_that_runs(self):
        self.store_settings("[脚本内容]=甲=1,100=鼠标移到,700,500=鼠标左键单击\r\n[热键代码]=0")
        self.start_program()
        log = self.start_target()
        self.driver("select", *NAMES, "1")
        self.driver("script-menu", "copy")
        wait_until(lambda: [line for line in self.driver("clipboard", check=False) if line]
                   == ["甲", "1,100", "鼠标移到,700,500", "鼠标左键单击"], "the script as text")

        # Text with a bad line is refused with its line number, and nothing
        # is added.
        self.driver("set-clipboard", "丙", "1,100", "点一下")
        self.driver("script-menu", "paste")
        message = self.dialog()
        self.assertTrue(message[1].startswith("第3行:"), message)
        self.answer("ok")
        self.assertEqual(self.driver("items", *NAMES), ["", "甲"])

        # A name that is taken is asked for anew.
        self.driver("set-clipboard", "甲", "1,100", "鼠标移到,600,400", "鼠标左键单击")
        self.driver("script-menu", "paste")
        box = self.dialog()
        self.assertEqual(box[:2], ["请输入：", "已有脚本叫甲,请给新脚本另起一个名字:"])
        self.answer("ok", "乙")
        wait_until(lambda: self.driver("items", *NAMES) == ["", "甲", "乙"], "the pasted script")
        self.assertIn("乙=1,100=鼠标移到,600,400=鼠标左键单击", self.settings_text())

        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        watch.titles()
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (600, 400))


class ExportTest(ProgramTest):
    place_picture = test_capture.FindTest.place_picture
    start_with_saved_picture = test_capture.FindTest.start_with_saved_picture

    def test_exported_with_its_picture_imported_elsewhere_and_run_there(self):
        self.store_settings("[脚本内容]=找=1,100=鼠标移到,1200,1000=鼠标左键单击"
                            "=找图单击,0,0,0,0,p.bmp\r\n[热键代码]=0")
        log = self.start_with_saved_picture()
        picture = (self.run_dir / "截图" / "p.bmp").read_bytes()
        share = Path(tempfile.mkdtemp(prefix="lingxi-share-"))
        self.addCleanup(shutil.rmtree, share, True)
        self.driver("select", *NAMES, "1")
        self.driver("script-menu", "export")
        box = self.dialog()
        self.assertEqual(box[0], "请输入：")
        self.answer("ok", windows_path(share / "找.lxs"))
        message = self.dialog()
        self.assertTrue(message[1].startswith("已导出脚本找(1张图片)到:"), message)
        self.answer("ok")
        self.assertTrue((share / "找.lxs").exists())
        self.driver("close")
        self.wait_for_exit()

        # A copy of the program in another folder, with no script and no
        # picture yet.
        self.run_dir = Path(tempfile.mkdtemp(prefix="lingxi-other-"))
        self.addCleanup(shutil.rmtree, self.run_dir, True)
        shutil.copy(BUILD / "lingxi.exe", self.run_dir / "lingxi.exe")
        self.start_program()
        self.driver("script-menu", "import")
        self.assertEqual(self.dialog()[0], "请输入：")
        self.answer("ok", windows_path(share / "找.lxs"))
        self.assertEqual(self.dialog()[1], "已导入脚本找(1张图片)。")
        self.answer("ok")
        self.assertEqual((self.run_dir / "截图" / "p.bmp").read_bytes(), picture)
        self.assertEqual(self.driver("items", *NAMES), ["", "找"])

        self.place_picture(log, "900 700")
        watch = self.watch_titles("脚本运行完毕")
        self.driver("click", *RUN)
        watch.titles()
        self.assertEqual(self.target_events(log, "left-down")[-1][1:], (920, 715))


if __name__ == "__main__":
    unittest.main()
