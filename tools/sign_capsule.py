"""Wraps a code chip's image into a signed capsule, which the BIOS update tool accepts."""

import argparse
import sys
from pathlib import Path

from image import ImageError, capsule
from image.code_image import CodeImage
from image.firmware_file import FirmwareFile


def with_files(code, paths):
    if not paths:
        return code
    image = CodeImage(code)
    for file in (FirmwareFile.parse(path.read_bytes()) for path in paths):
        image.replace(file.guid, file)
    return image.to_bytes()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("image", type=Path)
    parser.add_argument("--replace", type=Path, action="append", default=[], help="a firmware file to exchange first")
    parser.add_argument("--model", required=True)
    parser.add_argument("--key", type=Path, required=True, help="the private key, as PEM")
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    try:
        key = capsule.load_key(arguments.key)
        image = with_files(arguments.image.read_bytes(), arguments.replace)
        arguments.output.write_bytes(capsule.sign(image, arguments.model, key))
    except (ImageError, OSError) as error:
        sys.exit(f"cannot sign {arguments.image}: {error}")


if __name__ == "__main__":
    main()
