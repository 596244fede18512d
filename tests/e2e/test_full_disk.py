"""A save on a full disk: the program runs from a small tmpfs (the program
and half a megabyte), which is then filled to the last page. The save fails with its message, the settings
file keeps every byte (it is never rewritten in place), and nothing calls
it saved."""

import os
import shutil
import subprocess
import unittest

from harness import BUILD, START_TITLE, ProgramTest, gbk
from places import ADD_LINE, NAMES, SAVE, TEMPLATES

SCRIPTS = 58
STORED = ("[脚本内容]=" + "|".join(
    f"脚本{n}=1,100=鼠标移到,{n},{n}=鼠标左键单击" for n in range(1, SCRIPTS + 1))
    + "\r\n[自定义热键]=后面|130|97\r\n[热键代码]=0\r\n")


class FullDiskTest(ProgramTest):
    def setUp(self):
        super().setUp()
        size_kb = (BUILD / "lingxi.exe").stat().st_size // 1024 + 512
        mounted = subprocess.run(
            ["mount", "-t", "tmpfs", "-o", f"size={size_kb}k", "tmpfs", str(self.run_dir)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if mounted.returncode != 0:
            self.skipTest("no small disk can be mounted here (it needs root)")
        self.addCleanup(self.unmount)
        shutil.copy(BUILD / "lingxi.exe", self.run_dir / "lingxi.exe")

    def unmount(self):
        self.stop_wine()
        subprocess.run(["umount", str(self.run_dir)], check=False)

    def fill_disk(self):
        """Writes a file until the disk takes no more bytes."""
        descriptor = os.open(self.run_dir / "filler", os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(descriptor, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(descriptor)

    def test_a_save_on_a_full_disk_leaves_the_file_byte_for_byte(self):
        self.store_settings(STORED)
        self.start_program()
        self.assertEqual(len(self.driver("items", *NAMES)), SCRIPTS + 1)
        self.fill_disk()
        self.driver("select", *TEMPLATES, "0")
        self.driver("click", *ADD_LINE)
        self.driver("click", *ADD_LINE)
        self.driver("click", *SAVE)
        self.assertEqual(self.dialog(), ["请输入：", "请输入脚本名称:"])
        self.answer("ok", "新脚本")
        self.assertEqual(self.dialog(), ["信息：", "保存失败,请检查文件是否只读或文件夹是否可写"])
        self.answer("ok")
        self.assertEqual(self.settings_path.read_bytes(), gbk(STORED))
        self.assertEqual(len(self.driver("items", *NAMES)), SCRIPTS + 1)
        # No backup could be kept either, but the save failed: the title
        # says nothing of a save.
        self.assertEqual(self.driver("title")[0], START_TITLE)
        # The backups' folder may have been made (a folder takes no page of
        # the disk), but no backup or temporary file is left in it.
        self.assertEqual(sorted(p.name for p in self.run_dir.iterdir() if p.name != "备份"),
                         sorted(["filler", "lingxi.exe", self.settings_path.name]))
        backups = self.run_dir / "备份"
        self.assertEqual(list(backups.iterdir()) if backups.exists() else [], [])


if __name__ == "__main__":
    unittest.main()
