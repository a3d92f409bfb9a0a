"""Variables that setup reads, made short, oversized or noise: the machine still boots, and setup still opens and
answers on every tab. Several bad variables share a boot where none hides the others."""

import random
import uuid

import pytest

from harness import variables
from image.variable_store import GLOBAL_VARIABLE, Variable

SETUP = variables.SETUP
FAVOURITES = uuid.UUID("4034591c-48ea-4cdc-864f-e7cb61cfd0f2")

# Name, vendor and the size that the firmware writes.
READ_BY_SETUP = [
    ("Setup", SETUP, 452),
    ("KFan", SETUP, 54),
    ("KFanConfig", SETUP, 74),
    ("SetupLedData", SETUP, 4),
    ("SetupHWMFeatures", SETUP, 16),
    ("FanCalibrateFlag", SETUP, 4),
    ("VARSTORE_OCMR_SETTINGS_NAME", uuid.UUID("c05fba7d-7a92-49e0-bcee-233b14dca803"), 96),
    ("ZELVRXSetup", variables.PASSWORDS, 81),
    ("SIBoardItemControl", variables.BOARD_ITEMS, 16),
    ("NetworkStackVar", variables.NETWORK_STACK, 8),
    ("BiosEventLog", FAVOURITES, 64),
    ("MyFav", FAVOURITES, 24),
    ("CheckFavDelAll", FAVOURITES, 1),
    ("FPLayoutOrder", uuid.UUID("4db88a62-6721-47a0-9082-280b00323594"), 8),
    ("FanCalibrateData", uuid.UUID("948343ac-a700-4fab-91c1-ac27c16a0cc3"), 32),
    ("IDESecDev", uuid.UUID("3dd0de67-02d7-4129-914a-9f377cc34b0d"), 146),
    ("SetUpdateCountVar", uuid.UUID("81c76078-bfde-4368-9790-570914c01a65"), 4),
    ("CMOSfailflag", uuid.UUID("c89dc9c7-5105-472c-a743-b1621e142b41"), 1),
    ("PCRBitmap", uuid.UUID("70fff0ff-a543-45b9-8be3-1bdb90412080"), 4),
    ("DefaultBootOrder", uuid.UUID("45cf35f6-0d6e-4d04-856a-0370a5b16f53"), 4),
    ("LegacyDevOrder", variables.LEGACY_DEV_ORDER, 8),
    ("BootOrder", GLOBAL_VARIABLE, 4),
    ("Boot0000", GLOBAL_VARIABLE, 80),
    ("Boot0001", GLOBAL_VARIABLE, 80),
    ("PlatformLang", GLOBAL_VARIABLE, 6),
    ("Timeout", GLOBAL_VARIABLE, 2),
]
OVERSIZED = 3000
TABS = (0, 76, 840, 32)


def spoiled(how, seed=0, but=()):
    noise = random.Random(seed)
    sizes = {"short": lambda size: 1, "oversized": lambda size: OVERSIZED, "noise": lambda size: size}[how]
    return [Variable(name, noise.randbytes(sizes(size)), guid) for name, guid, size in READ_BY_SETUP if name not in but]


def walk_through_setup(machine):
    """Opens every tab and the tools that read the variables, and leaves them again."""
    machine.wait_for_setup()
    # A setting may have setup open on its summary page.
    machine.wait_until(lambda: (screen := machine.screen()).find("System Language") or screen.find("Advanced Mode"),
                       "the first page")
    if not machine.screen().find("System Language"):
        machine.press("f7")
    for tab, text in (("Advanced", "Trusted Computing"), ("Boot", "Boot Option Priorities"),
                      ("Overclocking", "Overclock Tuner"), ("Main", "System Language")):
        machine.click(machine.wait_for_text(tab, region=TABS))
        machine.wait_for_text(text)
    before = machine.settle()
    machine.click("Last Modified")
    machine.wait_for_change(before)
    machine.press("esc")
    machine.wait_for_text("System Language")
    machine.press("f6")
    machine.wait_for_text("CPU FAN")
    machine.press("esc")
    machine.wait_for_text("System Language")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("esc")
    machine.wait_for_text("System Language")


# Passwords of the right size are passwords, whatever their bytes: noise there asks for a password, and is
# tried alone.
@pytest.mark.parametrize("how, but", [("short", ()), ("oversized", ()), ("noise", ("ZELVRXSetup",))],
                         ids=["short", "oversized", "noise"])
def test_setup_opens_and_answers_with_every_variable_that_it_reads_spoiled(boot, how, but):
    machine = boot(variables=[*spoiled(how, but=but), variables.setup_request()])
    walk_through_setup(machine)


def test_noise_for_passwords_is_a_password_that_is_asked_for(boot):
    noise = [variable for variable in spoiled("noise") if variable.name == "ZELVRXSetup"]
    machine = boot(variables=[*noise, variables.setup_request()])
    machine.wait_for_text("Enter Password")
