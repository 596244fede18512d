"""The files rules of the unit tests' in-memory and disk files, checked on
the Windows files."""

import subprocess
import tempfile
import unittest

from harness import BUILD, LIMIT, ProgramTest


def windows_path(path):
    """The path as a Wine program spells it: the Linux root is drive Z."""
    return "Z:" + str(path).replace("/", "\\")


class FilesContractTest(ProgramTest):
    def test_windows_files_obey_the_rules_of_the_fakes(self):
        # A folder name that no code page holds.
        folder = self.run_dir / "文件 \U0001F642"
        folder.mkdir()
        with tempfile.TemporaryFile() as output:
            result = subprocess.run(
                ["wine", str(BUILD / "lingxi_files_contract.exe"), windows_path(folder)],
                env=self.env, stdout=output, stderr=subprocess.DEVNULL, timeout=LIMIT)
            output.seek(0)
            report = output.read().decode("utf-8")
        self.assertIn("ok: ", report)
        self.assertNotIn("FAILED", report, report)
        self.assertEqual(result.returncode, 0, report)


if __name__ == "__main__":
    unittest.main()
