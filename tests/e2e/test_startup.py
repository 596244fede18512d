"""Start-up of the program: its window, its settings file and its exit."""

import unittest

from harness import START_TITLE, ProgramTest, gbk, wait_until


class StartupTest(ProgramTest):
    def test_window_appears_with_its_title_and_place(self):
        self.assertEqual(self.start_program(), START_TITLE)
        self.assertEqual(self.driver("rect"), ["0 50 322 525"])

    def test_closing_the_window_ends_the_program_with_code_zero(self):
        self.start_program()
        self.driver("close")
        self.assertEqual(self.wait_for_exit(), 0)

    def test_first_start_creates_the_settings_file_beside_the_exe(self):
        self.start_program()
        expected = b"[" + gbk("热键代码") + b"]=0\r\n"
        wait_until(
            lambda: self.settings_path.exists() and self.settings_path.read_bytes() == expected,
            "the settings file",
        )
        self.assertEqual(list(self.caller_dir.iterdir()), [])
        self.assertEqual(sorted(p.name for p in self.run_dir.iterdir()),
                         sorted(["lingxi.exe", self.settings_path.name]))

    def test_stored_scripts_are_listed_at_start(self):
        stored = "[脚本内容]=演示=-1,1000=鼠标左键单击|第二|=x\r\n[热键代码]=0"
        self.settings_path.write_bytes(gbk(stored))
        self.start_program()
        self.assertEqual(self.driver("items", "100", "20"), ["", "演示", "第二", ""])
        self.assertEqual(self.settings_path.read_bytes(), gbk(stored))


if __name__ == "__main__":
    unittest.main()
