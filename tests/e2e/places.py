"""Centres of the program's controls in their windows' client areas, at
96 DPI, as the driver addresses them."""

# The main window.
NAMES = ("196", "100")
SCRIPT_UP = ("45", "47")
SCRIPT_DELETE = ("45", "99")
KEY_CODES = ("45", "125")
RUN = ("44", "152")
COORDINATES = ("44", "175")
HOTKEYS = ("45", "234")
TRIGGER = ("45", "257")
STEPS = ("196", "350")
SAVE = ("45", "397")
TEMPLATES = ("196", "450")
ADD_LINE = ("45", "451")
SCREENSHOT = ("45", "484")
CORNER_BOXES = [("112", "482"), ("168", "482"), ("224", "482"), ("280", "482")]

# The hotkey window.
CODES_BOX = ("128", "26")
NAME_BOX = ("128", "58")
CAPTURE = ("44", "100")
STORE = ("156", "96")
RECORD = ("44", "213")
SCRIPT_DOWN = ("45", "73")
