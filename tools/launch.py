"""Boots the firmware in QEMU, in a window or over VNC, with settings that persist between runs."""

import argparse
import os
import shutil
import socket
import subprocess
import sys
from pathlib import Path

from emulator import command_line
from emulator.demo_disk import make_demo_disk
from emulator.drive_image import MEBIBYTE, DriveError, DriveImage

_VNC_BASE_PORT = 5900
_USB_SPARE_MEBIBYTES = 64


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--firmware", type=Path, required=True, help="the folder with code.fd and vars.fd")
    parser.add_argument("--state", type=Path, required=True, help="the folder that keeps the machine between runs")
    parser.add_argument("--disk", type=Path, help="a raw or qcow2 disk image to attach instead of the demo disk")
    parser.add_argument("--usb", type=Path, help="a folder to attach as the USB drive")
    parser.add_argument("qemu", nargs="*", help="further QEMU arguments, after --")
    arguments = parser.parse_args()
    if arguments.disk and not arguments.disk.is_file():
        sys.exit(f"the disk image {arguments.disk} does not exist")
    if arguments.usb and not arguments.usb.is_dir():
        sys.exit(f"the folder {arguments.usb} does not exist")
    return arguments


def prepare_chips(firmware, state):
    """Copies the chips, since the guest writes to both. An update flashed by the guest lasts until the next build."""
    code, variables = state / "code.fd", state / "vars.fd"
    if not code.exists() or code.stat().st_mtime < (firmware / "code.fd").stat().st_mtime:
        shutil.copyfile(firmware / "code.fd", code)
    if not variables.exists():
        shutil.copyfile(firmware / "vars.fd", variables)
    return code, variables


def disk_arguments(disk, state):
    if not disk:
        return command_line.drive(make_demo_disk(state / "demo.img").path, 0, "sata", model="Demo Disk")
    with disk.open("rb") as image:
        image_format = "qcow2" if image.read(4) == b"QFI\xfb" else "raw"
    return command_line.drive(disk, 0, "sata", image_format=image_format)


def default_usb_folder(firmware, state):
    folder = state / "usb"
    folder.mkdir(exist_ok=True)
    for update in firmware.glob("*.cap"):
        shutil.copy(update, folder)
    return folder


def make_usb_drive(folder, path):
    used = sum(file.stat().st_size for file in folder.rglob("*") if file.is_file())
    drive = DriveImage(path)
    drive.format(2 * used // MEBIBYTE + _USB_SPARE_MEBIBYTES, "USB")
    drive.add_folder(folder)
    return drive


def keep_written_files(drive, before, folder):
    """Copies what the guest wrote (screenshots, profiles) back to the folder. Nothing is ever deleted there."""
    for name, content in drive.read_files().items():
        if before.get(name) != content:
            target = folder / name
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(content)
            print(f"Saved {target}")


def free_vnc_display():
    for display in range(100):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", _VNC_BASE_PORT + display))
                return display
            except OSError:
                continue
    raise OSError("no VNC port is free")


def display_arguments():
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        print("Foyer starts in a window. Press Del at the logo to enter setup; close the window to stop.")
        return ["-display", "gtk,zoom-to-fit=off"]
    display = free_vnc_display()
    print(f"There is no display, so Foyer is shown over VNC at 127.0.0.1:{_VNC_BASE_PORT + display}. "
          "Press Del at the logo to enter setup; Ctrl+C here stops it.")
    return ["-display", "none", "-vnc", f"127.0.0.1:{display}"]


def launch(arguments):
    state = arguments.state
    state.mkdir(parents=True, exist_ok=True)
    usb_folder = arguments.usb or default_usb_folder(arguments.firmware, state)
    usb = make_usb_drive(usb_folder, state / "usb.img")
    usb_files = usb.read_files()
    command = [
        *command_line.board(*prepare_chips(arguments.firmware, state), state / "debug.log"),
        *command_line.pointer(),
        *command_line.network(),
        *disk_arguments(arguments.disk, state),
        *command_line.drive(usb.path, 1, "usb"),
        "-name", "Foyer", *display_arguments(), *arguments.qemu,
    ]
    print(f"The settings (vars.fd) and the log (debug.log) are in {state}; the USB drive is {usb_folder}.", flush=True)
    with subprocess.Popen(command) as qemu:
        try:
            qemu.wait()
        except KeyboardInterrupt:
            qemu.terminate()
    keep_written_files(usb, usb_files, usb_folder)
    return qemu.wait()


def main():
    try:
        sys.exit(launch(parse_arguments()))
    except (DriveError, OSError) as error:
        sys.exit(f"cannot start the machine: {error}")


if __name__ == "__main__":
    main()
