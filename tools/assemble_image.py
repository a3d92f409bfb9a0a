"""Makes the two flash chips: the platform's stock image without its own setup, with our firmware files added."""

import argparse
import dataclasses
import sys
import uuid
from pathlib import Path

from image import ImageError
from image.code_image import CodeImage
from image.firmware_file import FirmwareFile
from image.variable_store import VariableStore

DROPPED_MODULES = ("BdsDxe", "UiApp", "SetupBrowser", "DisplayEngine", "DriverHealthManagerDxe", "LogoDxe")
BUILT_IN_SHELL = uuid.UUID("c57ad6b7-0515-40a8-9d21-551652854e37")


def open_platform(path):
    """The stock image, stripped of its setup, with its shell under the GUID that Foyer starts it by."""
    try:
        image = CodeImage(path.read_bytes())
        for name in DROPPED_MODULES:
            image.remove(name)
        image.replace("Shell", dataclasses.replace(image.find("Shell"), guid=BUILT_IN_SHELL))
    except ImageError as error:
        raise ImageError(f"{path} is not the expected stock image: {error}") from error
    return image


def read_empty_store(path):
    try:
        return VariableStore(path.read_bytes()).to_bytes()
    except ImageError as error:
        raise ImageError(f"{path} is not the expected stock image: {error}") from error


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--stock-code", type=Path, required=True)
    parser.add_argument("--stock-vars", type=Path, required=True)
    parser.add_argument("--code", type=Path, required=True, help="the code chip to write")
    parser.add_argument("--vars", type=Path, required=True, help="the variable chip to write")
    parser.add_argument("files", type=Path, nargs="*", help="firmware files, in the order of their dispatch")
    arguments = parser.parse_args()
    try:
        image = open_platform(arguments.stock_code)
        for path in arguments.files:
            image.add(FirmwareFile.parse(path.read_bytes()))
        code, variables = image.to_bytes(), read_empty_store(arguments.stock_vars)
        arguments.code.write_bytes(code)
        arguments.vars.write_bytes(variables)
    except (ImageError, OSError) as error:
        sys.exit(f"cannot assemble the firmware image: {error}")


if __name__ == "__main__":
    main()
