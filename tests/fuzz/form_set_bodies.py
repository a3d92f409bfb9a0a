#!/usr/bin/env python3
"""Writes the body of every form set in some forms packages or package lists, as the forms fuzzer takes its
input: the opcodes inside the form set's scope, without the form set's own opcode and end."""
import argparse
import pathlib
import struct

FORMS_PACKAGE = 0x02
END_OF_LIST = 0xDF
FORM_SET = 0x0E
END = 0x29
LIST_HEADER = 20  # GUID and length
PACKAGE_HEADER = 4
SCOPE_BIT = 0x80
LENGTH_BITS = 0x7F


def packages(data):
    """The packages of a package list, or the one package that the file is."""
    if len(data) >= LIST_HEADER and struct.unpack_from("<I", data, 16)[0] == len(data):
        at = LIST_HEADER
        while at + PACKAGE_HEADER <= len(data):
            length = int.from_bytes(data[at:at + 3], "little")
            if length < PACKAGE_HEADER or data[at + 3] == END_OF_LIST:
                return
            yield data[at:at + length]
            at += length
    else:
        yield data


def form_set_bodies(package):
    if len(package) < PACKAGE_HEADER or package[3] != FORMS_PACKAGE:
        return
    at, depth, start = PACKAGE_HEADER, 0, None
    while at + 2 <= len(package):
        op, length = package[at], package[at + 1] & LENGTH_BITS
        if length < 2:
            return
        if op == FORM_SET and depth == 0:
            start = at + length
        if package[at + 1] & SCOPE_BIT:
            depth += 1
        elif op == END:
            depth -= 1
            if depth == 0 and start is not None:
                yield package[start:at]
                start = None
        at += length


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("inputs", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    args.output.mkdir(parents=True, exist_ok=True)
    for path in args.inputs:
        bodies = [body for package in packages(path.read_bytes()) for body in form_set_bodies(package)]
        for number, body in enumerate(bodies):
            (args.output / f"{path.stem}-{number}").write_bytes(body)


if __name__ == "__main__":
    main()
