"""The layer check's judgement of library symbols, on listings made up for it."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools"))
import check_layers  # noqa: E402

LAYERS = ["engine", "toolkit", "frontend", "update"]


class UpwardCallsTest(unittest.TestCase):
    def test_each_calling_layer_is_judged(self):
        symbols = {
            "engine": ({"Model"}, {"Rebind", "Printf"}),
            "toolkit": ({"Paint"}, {"StartTool", "Model"}),
            "frontend": ({"Rebind"}, {"StartTool", "Paint"}),
            "update": ({"StartTool"}, set()),
        }
        self.assertEqual(sorted(check_layers.upward_calls(symbols, LAYERS)), [
            ("engine", "Rebind", "frontend"),  # Printf is nobody's, Model the engine's own
            ("frontend", "StartTool", "update"),
            ("toolkit", "StartTool", "update"),  # not hidden by the front end's call of the same
        ])

    def test_a_symbol_that_a_lower_layer_defines_is_no_upward_call(self):
        symbols = {
            "engine": ({"Inline"}, set()),
            "toolkit": (set(), {"Inline"}),
            "frontend": ({"Inline"}, set()),
            "update": (set(), set()),
        }
        self.assertEqual(list(check_layers.upward_calls(symbols, LAYERS)), [])


if __name__ == "__main__":
    unittest.main()
