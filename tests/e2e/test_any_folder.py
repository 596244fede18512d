"""The program kept in a folder whose name no GBK text can hold: its
settings file, its pictures and its steps still find their files there."""

import shutil
import unittest

from harness import ProgramTest, gbk, wait_until
from places import ADD_LINE, NAMES, RUN, SAVE, STEPS, TEMPLATES

FOLDER = "스크립트 \U0001F642"


class AnyFolderTest(ProgramTest):
    def setUp(self):
        super().setUp()
        folder = self.run_dir / FOLDER
        folder.mkdir()
        shutil.move(self.run_dir / "lingxi.exe", folder / "lingxi.exe")
        self.run_dir = folder

    def test_scripts_and_pictures_live_in_the_folder(self):
        self.start_program()
        self.driver("select", *TEMPLATES, "0")  # -1,1000
        self.driver("click", *ADD_LINE)
        self.driver("select", *TEMPLATES, "1")  # 鼠标移到,,
        self.driver("click", *ADD_LINE)
        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["请输入：", "请输入脚本名称:"])
        self.answer("ok", "看图")
        wait_until(lambda: self.settings_path.exists() and "看图" in self.settings_text(),
                   "the saved script")
        self.assertEqual(self.settings_path.read_bytes(),
                         gbk("[脚本内容]=看图=-1,1000=鼠标移到,,\r\n[热键代码]=0"))

        self.stop_wine()
        self.start_program()
        self.assertEqual(self.driver("items", *NAMES), ["", "看图"])

        message, picture = self.save_region(("400", "300", "500", "350"), "black.png")
        self.assertTrue(message[1].startswith("保存成功,图片路径为:"), message)
        self.assertEqual(picture.stat().st_size, 54 + 300 * 50)

        # A picture step of the stored script reads the picture from there.
        self.driver("select", *NAMES, "1")
        self.driver("dblclick", *STEPS, "1")
        self.answer("ok", "图片相同时,400,300,500,350,black.png")
        watch = self.watch_titles("图片:100%相似 ,执行下一条脚本")
        self.driver("click", *RUN)
        self.assertEqual(watch.titles()[-1], "图片:100%相似 ,执行下一条脚本")


if __name__ == "__main__":
    unittest.main()
