"""The files rules of the unit tests' in-memory and disk files, checked on
the Windows files."""

import unittest

from harness import ProgramTest


def windows_path(path):
    """The path as a Wine program spells it: the Linux root is drive Z."""
    return "Z:" + str(path).replace("/", "\\")


class FilesContractTest(ProgramTest):
    def test_windows_files_obey_the_rules_of_the_fakes(self):
        # A folder name that no code page holds.
        folder = self.run_dir / "文件 \U0001F642"
        folder.mkdir()
        self.check_contract("lingxi_files_contract.exe", windows_path(folder))


if __name__ == "__main__":
    unittest.main()
