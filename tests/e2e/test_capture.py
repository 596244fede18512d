"""The region screenshot and the picture step on the real screen."""

import unittest

from harness import ProgramTest, gbk, wait_until
from places import CORNER_BOXES, NAMES, RUN, SCREENSHOT


class CaptureTest(ProgramTest):
    def type_corners(self, *values):
        for box, value in zip(CORNER_BOXES, values):
            self.driver("settext", *box, value)

    def test_saved_region_matches_in_a_picture_step(self):
        self.settings_path.write_bytes(gbk(
            "[脚本内容]=看=1,100=图片相同时,400,300,500,350,black.png=鼠标移到,5,5\r\n"
            "[热键代码]=0"))
        self.start_program()
        self.type_corners("400", "300", "500", "350")
        self.driver("click", *SCREENSHOT)
        self.assertEqual(
            self.dialog(),
            ["请输入：", "图片保存在程序运行目录的<截屏>文件夹下,请输入保存的图片名:",
             "400-300-500-350.png"])
        self.answer("ok", "black.png")
        picture = self.run_dir / "截图" / "black.png"
        path = "\\截图\\black.png"
        message = self.dialog()
        self.assertEqual(message[0], "信息：")
        self.assertTrue(message[1].startswith("保存成功,图片路径为:") and message[1].endswith(path))
        self.answer("ok")
        self.assertEqual(picture.stat().st_size, 54 + 300 * 50)
        bytes_ = picture.read_bytes()
        self.assertEqual(bytes_[:2], b"BM")
        self.assertEqual(int.from_bytes(bytes_[18:22], "little"), 100)
        self.assertEqual(int.from_bytes(bytes_[22:26], "little"), 50)

        self.driver("select", *NAMES, "1")
        self.driver("click", *RUN)
        titles = self.driver("watch-titles", "图片:100%相似 ,执行下一条脚本")
        self.assertEqual(titles[-1], "图片:100%相似 ,执行下一条脚本")

    def test_an_empty_rectangle_saves_nothing(self):
        self.start_program()
        self.type_corners("200", "200", "100", "300")
        self.driver("click", *SCREENSHOT)
        self.assertEqual(self.dialog(), ["信息：", "请输入正确坐标,起始点XY坐标,结束点XY坐标"])
        self.answer("ok")
        self.assertFalse((self.run_dir / "截图").exists())


if __name__ == "__main__":
    unittest.main()
