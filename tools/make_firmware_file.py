"""Wraps a driver, an application or plain data into a firmware file (.ffs)."""

import argparse
import sys
import uuid
from pathlib import Path

from image import ImageError
from image.firmware_file import FileType, FirmwareFile, Section, SectionType, depex_section, guid_for_name, name_section


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--name", required=True)
    parser.add_argument("--guid", type=uuid.UUID, help="the file's GUID; derived from the name if left out")
    content = parser.add_mutually_exclusive_group(required=True)
    content.add_argument("--driver", type=Path)
    content.add_argument("--application", type=Path)
    content.add_argument("--raw", type=Path)
    parser.add_argument("--depex", type=uuid.UUID, nargs="*", metavar="GUID",
                        help="protocols that a driver waits for; without this option, all UEFI services")
    parser.add_argument("--freeform", type=Path, action="append", default=[], metavar="FILE",
                        help="the body of a freeform section: a sub-type GUID, then the data")
    parser.add_argument("--output", type=Path, required=True)
    return parser.parse_args()


def program_section(path):
    program = path.read_bytes()
    if not program.startswith(b"MZ"):
        raise ImageError(f"{path} is not a PE image")
    return Section(SectionType.PE32, program)


def build_file(arguments):
    sections = [] if arguments.depex is None else [depex_section(arguments.depex)]
    if arguments.raw:
        file_type = FileType.FREEFORM
        sections.append(Section(SectionType.RAW, arguments.raw.read_bytes()))
    else:
        file_type = FileType.DRIVER if arguments.driver else FileType.APPLICATION
        sections.append(program_section(arguments.driver or arguments.application))
    sections += [Section(SectionType.FREEFORM_SUBTYPE_GUID, path.read_bytes()) for path in arguments.freeform]
    sections.append(name_section(arguments.name))
    return FirmwareFile.from_sections(arguments.guid or guid_for_name(arguments.name), file_type, sections)


def main():
    arguments = parse_arguments()
    try:
        arguments.output.write_bytes(build_file(arguments).to_bytes())
    except (ImageError, OSError, ValueError) as error:
        sys.exit(f"{arguments.output}: {error}")


if __name__ == "__main__":
    main()
