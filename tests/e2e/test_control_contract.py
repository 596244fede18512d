"""The control rules of the unit tests' fakes, checked on real controls."""

import subprocess
import tempfile
import unittest

from harness import BUILD, LIMIT, ProgramTest


class ControlContractTest(ProgramTest):
    def test_real_controls_obey_the_rules_of_the_fakes(self):
        with tempfile.TemporaryFile() as output:
            result = subprocess.run(["wine", str(BUILD / "lingxi_contract.exe")], env=self.env,
                                    stdout=output, stderr=subprocess.DEVNULL, timeout=LIMIT)
            output.seek(0)
            report = output.read().decode("utf-8")
        self.assertIn("ok: ", report)
        self.assertNotIn("FAILED", report, report)
        self.assertEqual(result.returncode, 0, report)


if __name__ == "__main__":
    unittest.main()
