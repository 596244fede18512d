"""The control rules of the unit tests' fakes, checked on real controls."""

import unittest

from harness import ProgramTest


class ControlContractTest(ProgramTest):
    def test_real_controls_obey_the_rules_of_the_fakes(self):
        self.check_contract("lingxi_contract.exe")


if __name__ == "__main__":
    unittest.main()
