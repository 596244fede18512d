"""The settings file is never damaged by a start, by another program that
holds it, or by a second copy of the program in the same folder."""

import stat
import subprocess
import unittest

from harness import BUILD, ProgramTest, gbk, wait_until
from places import ADD_LINE, NAMES, SAVE, TEMPLATES

STORED = "[脚本内容]=甲=1,100=鼠标移到,5,5|乙=2,200=鼠标移到,6,6\r\n[热键代码]=0\r\n"


class SettingsFileTest(ProgramTest):
    def test_a_start_and_a_close_change_no_byte(self):
        files = {
            "normal": gbk(STORED),
            "zero byte": gbk(STORED) + b"\0" + gbk("[自定义热键]=后面|130|97\r\n"),
        }
        for what, data in files.items():
            with self.subTest(what):
                self.settings_path.write_bytes(data)
                self.start_program()
                self.assertEqual(self.driver("items", *NAMES), ["", "甲", "乙"])
                self.driver("close")
                self.assertEqual(self.wait_for_exit(), 0)
                self.stop_wine()
                self.assertEqual(self.settings_path.read_bytes(), data)

    def test_a_file_held_while_the_program_starts_keeps_its_scripts(self):
        self.store_settings(STORED)
        marker = self.caller_dir / "held"
        holder = subprocess.Popen(
            ["wine", str(BUILD / "lingxi_holder.exe"), str(self.settings_path), "4000",
             str(marker)],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(holder.wait)
        wait_until(marker.exists, "the file held")
        self.start_program()
        self.assertEqual(self.driver("items", *NAMES), ["", "甲", "乙"])
        self.save_new_script("丙")
        wait_until(lambda: "丙" in self.settings_text(), "the saved script")
        self.assertEqual(
            self.settings_text(),
            "[脚本内容]=甲=1,100=鼠标移到,5,5|乙=2,200=鼠标移到,6,6|丙=-1,1000=-1,1000"
            "\r\n[热键代码]=0")
        self.assertEqual(holder.wait(timeout=30), 0)

    def save_new_script(self, name):
        self.driver("select", *TEMPLATES, "0")
        self.driver("click", *ADD_LINE)
        self.driver("click", *ADD_LINE)
        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["请输入：", "请输入脚本名称:"])
        self.answer("ok", name)

    def test_a_read_only_file_is_never_replaced(self):
        self.store_settings(STORED)
        self.settings_path.chmod(0o444)
        self.start_program()
        self.assertEqual(self.driver("items", *NAMES), ["", "甲", "乙"])
        self.save_new_script("丙")
        self.assertEqual(self.dialog(), ["信息：", "保存失败,请检查文件是否只读或文件夹是否可写"])
        self.answer("ok")
        self.assertEqual(self.driver("items", *NAMES), ["", "甲", "乙"])
        self.assertEqual(self.settings_path.read_bytes(), gbk(STORED))
        self.assertEqual(stat.S_IMODE(self.settings_path.stat().st_mode), 0o444)

    def test_a_second_copy_in_the_folder_hands_over_and_ends(self):
        self.store_settings(STORED)
        self.start_program()
        second = subprocess.run(
            ["wine", str(self.run_dir / "lingxi.exe")], cwd=self.caller_dir, env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        self.assertEqual(second.returncode, 0)
        self.assertEqual(self.driver("count"), ["1"])
        self.assertIsNone(self.program.poll())
        self.assertEqual(self.settings_path.read_bytes(), gbk(STORED))

    def test_a_second_copy_through_a_symbolic_link_brings_the_first_forward(self):
        self.store_settings(STORED)
        self.start_program()
        self.driver("minimize")
        wait_until(lambda: self.driver("iconic") == ["1"], "the first copy minimised")
        link = self.caller_dir / "link"
        link.symlink_to(self.run_dir, target_is_directory=True)
        second = subprocess.run(
            ["wine", str(link / "lingxi.exe")], cwd=self.caller_dir, env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        self.assertEqual(second.returncode, 0)
        self.assertEqual(self.driver("count"), ["1"])
        self.assertEqual(self.driver("iconic"), ["0"])
        self.assertIsNone(self.program.poll())
        self.assertEqual(self.settings_path.read_bytes(), gbk(STORED))


if __name__ == "__main__":
    unittest.main()
