"""A running machine, driven through its keyboard, pointer, screen and flash chips."""

import dataclasses
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
from pathlib import Path

from emulator import command_line
from emulator.command_line import ipxe_card
from image.variable_store import VariableStore

from .firmware import VARS, Firmware
from .keys import key_codes
from .monitor import Monitor, MonitorClosed
from .screen import Box, Screen
from .variables import LoadOption, parse_order

# Only a failing test waits this long, so it can allow for a host that is very busy.
PATIENCE_SECONDS = int(os.environ.get("FOYER_PATIENCE", 90))
_POLL_SECONDS = 0.02
_SCREEN_POLL_SECONDS = 0.1
_SETTLE_SECONDS = 0.2
_SETTLE_LIMIT_SECONDS = 4
_RESTLESS_SHARE = 0.01  # A clock, a caret or a turning fan changes less of the screen than this.
_TABLET_RANGE = 0x8000

_OBSERVER = "input_observer"
_KEY_TAKEN = "Observer: key taken"
_POINTER_STATE = re.compile(r"Observer: pointer (\d+) (\d+) (\d+)")
_BUTTON_CODES = {"left": 6, "right": 1, "middle": 4, "wheel-up": 7, "wheel-down": 10}
_CRASH = re.compile("!!!! X64 Exception Type|^Panic: ", re.MULTILINE)
_CRASH_REPORT_SECONDS = 0.5
_POWER_ON = "Status codes: listening"
_POST_STARTED = "Boot manager: starting POST"
_SETUP_STARTED = "Progress 03050007"
_SETUP_RUNNING = "Observer: setup is running"
# Where the value of a row of Advanced stands, at 1024x768.
_VALUE_LEFT, _VALUE_WIDTH, _VALUE_MARGIN = 500, 320, 6

# Two cards whose option ROMs bring iPXE, the driver and forms of a card's own, on networks that lead nowhere.
IPXE_CARDS = (ipxe_card("e1000", "efi-e1000.rom", "52:54:00:00:e1:01"),
              ipxe_card("virtio-net-pci", "efi-virtio.rom", "52:54:00:00:7e:02"))


class MachineError(AssertionError):
    """The machine did not do what was expected of it."""


class Machine:
    """Powers on at construction, and off at `close` or at the end of a `with` block.

    variables: the Variables in the otherwise factory-fresh store.
    drives: the Drives to attach.
    screen: the display's preferred (width, height).
    pointer: "tablet", "mouse" or None.
    network: True for an adapter that leads nowhere, or a QEMU -netdev backend such as "socket,fd=5".
    cards: further NetworkCards, each on a network that leads nowhere, such as IPXE_CARDS.
    code_read_only: write-protects the code chip.
    observer: False leaves the input observer out of the image; input is then sent without waiting.
    qemu, pass_fds: further QEMU arguments, and the descriptors that they name.
    Any other argument is a field of Firmware: drivers, early_drivers, without, raw_files, replaced.
    """

    def __init__(self, *, variables=(), drives=(), screen=command_line.DEFAULT_SCREEN, pointer="tablet", network=None,
                 cards=(), code_read_only=False, observer=True, qemu=(), pass_fds=(), folder=None, **firmware):
        self._own_folder = None if folder else tempfile.TemporaryDirectory(prefix="foyer-")
        self.folder = Path(folder or self._own_folder.name)
        self.folder.mkdir(parents=True, exist_ok=True)
        self.code_path, self.vars_path = self.folder / "code.fd", self.folder / "vars.fd"
        self.drives = list(drives)
        self._log_path = self.folder / "debug.log"
        self._earlier_log = ""
        self._process = None
        self._pass_fds = pass_fds
        self._arguments = [
            *command_line.board(self.code_path, self.vars_path, self._log_path, screen, code_read_only),
            *(command_line.pointer(pointer) if pointer else []),
            *(command_line.network() if network is True else command_line.network(network) if network else []),
            *(argument for i, card in enumerate(cards)
              for argument in command_line.network(card=card, backend_id=f"card{i}")),
            "-display", "none", "-no-shutdown", *qemu,
        ]
        firmware = Firmware(**firmware)
        dataclasses.replace(firmware, drivers=firmware.drivers + [_OBSERVER] * observer).write(self.code_path)
        shutil.copyfile(VARS, self.vars_path)
        self.power_on(variables)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    # Power

    def power_on(self, variables=()):
        """Starts the machine after writing variables to its store. A variable without data is deleted."""
        if variables:
            store = self.variable_store()
            for variable in variables:
                store.set(variable)
            self.vars_path.write_bytes(store.to_bytes())
        self._log_path.write_bytes(b"")
        self._log_position = 0
        self._resets_seen = 0
        drives = [argument for i, drive in enumerate(self.drives) for argument in drive.attach(self.folder, i)]
        ours, theirs = socket.socketpair()
        with theirs, open(self.folder / "qemu.log", "w") as output:
            # The signal keeps QEMU from outliving a test run that is killed.
            command = ["setpriv", "--pdeathsig", "KILL", *self._arguments, *drives,
                       "-chardev", f"socket,id=monitor,fd={theirs.fileno()}", "-mon", "monitor,mode=control"]
            self._process = subprocess.Popen(command, pass_fds=[theirs.fileno(), *self._pass_fds],
                                             stdin=subprocess.DEVNULL, stdout=output, stderr=output)
        try:
            self._monitor = Monitor(ours)
        except MonitorClosed:
            raise self._ended() from None

    def power_off(self):
        """Cuts the power, without warning."""
        if self._process:
            self._process.kill()
            self._process.wait()
            self._monitor.close()
            self._process = None

    def restart(self, variables=()):
        """Powers off and on again, with the chips as they are and whatever `drives` now holds."""
        self.power_off()
        self._earlier_log += self.log
        self.power_on(variables)

    def close(self):
        self.power_off()
        if self._own_folder:
            self._own_folder.cleanup()

    def wait_for_reset(self):
        """Waits until the firmware has reset the machine. Later log waits look only at the new boot."""
        def was_reset():
            self.execute("query-status")
            return self._monitor.events.count("RESET") > self._resets_seen

        self.wait_until(was_reset, "a reset")
        self._resets_seen += 1
        self.wait_until(lambda: self.log.count(_POWER_ON) > self._resets_seen, "the boot after the reset")
        self._log_position = [match.start() for match in re.finditer(_POWER_ON, self.log)][self._resets_seen]

    def execute(self, command, **arguments):
        """Runs a QMP command."""
        try:
            return self._monitor.execute(command, **arguments)
        except MonitorClosed:
            raise self._ended() from None

    def _ended(self):
        return MachineError(f"QEMU has ended: {(self.folder / 'qemu.log').read_text()}")

    # Waiting

    def wait_until(self, condition, what, timeout=PATIENCE_SECONDS, interval=_POLL_SECONDS):
        """Returns the first true result of `condition()`."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            if self._process.poll() is not None:
                raise self._ended()
            if crash := _CRASH.search(self.log):
                time.sleep(_CRASH_REPORT_SECONDS)
                raise MachineError(f"the firmware crashed while we waited for {what}:\n{self.log[crash.start() :]}")
            if time.monotonic() > deadline:
                tail = "\n".join(self.log.splitlines()[-15:])
                raise MachineError(f"waited {timeout} s in vain for {what}. The log ends:\n{tail}")
            time.sleep(interval)
        return result

    # The log

    @property
    def log(self):
        """The whole lines that the debug port has received since power-on."""
        text = self._log_path.read_bytes().decode(errors="replace").replace("\r", "")
        return text[: text.rfind("\n") + 1]

    def wait_for_log(self, expected, timeout=PATIENCE_SECONDS):
        """Waits for a text or a compiled pattern behind the one last waited for, and returns the match."""
        pattern = re.compile(re.escape(expected)) if isinstance(expected, str) else expected
        match = self.wait_until(lambda: pattern.search(self.log, self._log_position), f"{expected!r} in the log",
                                timeout)
        self._log_position = match.end()
        return match

    def _log_of_this_boot(self):
        log = self.log
        return log[max(log.rfind(_POWER_ON), 0) :]

    # The screen

    def screen(self):
        path = self.folder / "screen.ppm"
        self.execute("screendump", filename=str(path))
        return Screen.load(path)

    def screenshot(self, path):
        """Saves the screen as a PNG file."""
        self.screen().save(path)

    def wait_for_screen(self, condition, what="the screen", timeout=PATIENCE_SECONDS):
        """Returns the first true result of `condition(screen)`, which is asked once for each new picture."""
        last = None

        def look():
            nonlocal last
            previous, last = last, self.screen()
            return (not previous or last.changed_pixels(previous)) and condition(last)

        return self.wait_until(look, what, timeout, _SCREEN_POLL_SECONDS)

    def wait_for_text(self, text, region=None, timeout=PATIENCE_SECONDS):
        """Waits until the text stands on one line, within (x, y, width, height) if given, and returns its Box."""
        return self.wait_for_screen(lambda screen: screen.find(text, region), f"{text!r} on the screen", timeout)

    def value_box(self, prompt):
        """The Box of the value beside a prompt of a page of Advanced, once the prompt shows: a region or a target."""
        row = self.wait_for_text(prompt)
        return Box(_VALUE_LEFT, row.y - _VALUE_MARGIN, _VALUE_WIDTH, row.height + 2 * _VALUE_MARGIN)

    def wait_for_text_gone(self, text, region=None, timeout=PATIENCE_SECONDS):
        self.wait_for_screen(lambda screen: not screen.find(text, region), f"{text!r} to go", timeout)

    def wait_for_change(self, before, region=None):
        """Waits until the screen, or a region of it, differs from an earlier Screen, and returns the new one."""
        def part(screen):
            return screen.crop(region) if region else screen

        return self.wait_for_screen(lambda now: part(now).changed_pixels(part(before)) and now, "the screen to change")

    def settle(self):
        """Waits until slides and fades have ended, and returns the Screen. It gives up quietly if they never do."""
        deadline = time.monotonic() + _SETTLE_LIMIT_SECONDS
        screen = self.screen()
        while True:
            time.sleep(_SETTLE_SECONDS)
            previous, screen = screen, self.screen()
            width, height = screen.size
            if screen.changed_pixels(previous) < width * height * _RESTLESS_SHARE or time.monotonic() > deadline:
                return screen

    # The keyboard

    def send_key(self, key):
        """Presses and releases a key, without waiting for anything."""
        codes = key_codes(key)
        strokes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
        self._send_input(*(("key", {"down": down, "key": {"type": "qcode", "data": code}}) for code, down in strokes))

    def press(self, *keys, settle=True):
        """Presses keys ("down", "f10", "shift+tab", "a"), each once the firmware has taken the one before."""
        for key in keys:
            log = self.log
            self.send_key(key)
            if self._observed():
                def taken():
                    since = self.log[len(log) :]
                    return _KEY_TAKEN in since or _POWER_ON in since

                self.wait_until(taken, f"the key {key!r} to be read")
            if settle or not self._observed():
                self.settle()

    def type(self, text):
        self.press(*text, settle=False)

    def press_at_post(self, key):
        """Presses a hot key as soon as POST listens."""
        self.wait_until(lambda: _POST_STARTED in self._log_of_this_boot(), "POST")
        self.press(key, settle=False)

    def enter_setup(self):
        """Presses Del at POST and waits for the first page."""
        self.press_at_post("del")
        self.wait_for_setup()

    def wait_for_setup(self):
        """Waits until the graphical setup has started its loop and shows a page."""
        self.wait_for_log(_SETUP_RUNNING if self._observed() else _SETUP_STARTED)
        self.settle()

    def _observed(self):
        return "Observer: watching" in self._log_of_this_boot()

    def _send_input(self, *events):
        self.execute("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])

    # The pointer

    def move(self, target):
        """Moves the tablet's pointer to a point (x, y), the middle of a Box, or a text once it shows."""
        point = self._locate(target)
        self._send_input(*(("abs", {"axis": axis, "value": (2 * position + 1) * _TABLET_RANGE // (2 * extent)})
                           for axis, position, extent in zip("xy", point, self.screen().size)))
        if self._observed():
            self.wait_until(lambda: self._pointer_states()[-1][:2] == point, f"the pointer to reach {point}")
        return point

    def move_by(self, dx, dy):
        """Moves the mouse (pointer="mouse"), without waiting for the firmware to notice."""
        # QEMU sends movements to its PS/2 mouse until the guest has polled the USB one.
        self.wait_until(lambda: any(m["current"] and "HID" in m["name"] for m in self.execute("query-mice")),
                        "the mouse to be polled")
        self._send_input(("rel", {"axis": "x", "value": dx}), ("rel", {"axis": "y", "value": dy}))

    def button(self, name, down):
        """Presses or releases "left", "right" or "middle"."""
        self._send_button(name, [down], _BUTTON_CODES[name] if down else 0)

    def click(self, target, button="left"):
        self.move(target)
        self._send_button(button, [True, False], _BUTTON_CODES[button])
        self.settle()

    def drag(self, start, end, steps=4):
        x1, y1 = self._locate(end)
        x0, y0 = self.move(start)
        self.button("left", True)
        for step in range(1, steps + 1):
            self.move((x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps))
        self.button("left", False)
        self.settle()

    def scroll(self, notches):
        """Turns the wheel: down for a positive number, up for a negative one."""
        wheel = "wheel-down" if notches > 0 else "wheel-up"
        for _ in range(abs(notches)):
            self._send_button(wheel, [True, False], _BUTTON_CODES[wheel])
        self.settle()

    def _locate(self, target):
        if isinstance(target, str):
            self.wait_for_text(target)
            self.settle()  # It may have been seen sliding in.
            target = self.wait_for_text(target)
        return target.center if isinstance(target, Box) else tuple(target)

    def _send_button(self, name, transitions, code):
        seen = len(self._pointer_states())
        for down in transitions:  # Sent apart, as one batch would reach the guest as a single report.
            self._send_input(("btn", {"button": name, "down": down}))
        if self._observed():
            self.wait_until(lambda: code in (state[2] for state in self._pointer_states()[seen:]),
                            f"the {name} button to be read")

    def _pointer_states(self):
        """Each (x, y, button code) that the firmware has read, behind one that stands for none."""
        return [(-1, -1, 0)] + [tuple(map(int, state)) for state in _POINTER_STATE.findall(self.log)]

    # The variable store

    def variable_store(self):
        """The non-volatile variables as the chip holds them at this moment."""
        return VariableStore(self.vars_path.read_bytes())

    def variable(self, name, guid=None):
        """A variable's data, or None."""
        found = self.variable_store().find(name, guid)
        return found and found.data

    def boot_options(self):
        """The LoadOptions that BootOrder lists, in its order."""
        store = self.variable_store()
        order = store.find("BootOrder")
        return [LoadOption.parse(number, store.find(f"Boot{number:04X}").data)
                for number in parse_order(order and order.data)]

    # Evidence

    def keep_evidence(self, folder):
        """Saves the screen, the log and the variables."""
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "debug.log").write_text(self._earlier_log + self.log)
        shutil.copyfile(self.vars_path, folder / "vars.fd")
        if self._process and self._process.poll() is None:
            self.screenshot(folder / "screen.png")
