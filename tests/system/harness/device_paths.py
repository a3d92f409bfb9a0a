"""Device path nodes. A path is nodes joined by +, with END last."""

import struct

from emulator.drive_image import MEBIBYTE, PARTITION_START, SECTOR


def node(node_type, subtype, body=b""):
    return struct.pack("<BBH", node_type, subtype, 4 + len(body)) + body


END = node(0x7F, 0xFF)


def partition(drive):
    """The short-form node for the partition of a test drive."""
    sectors = drive.mebibytes * MEBIBYTE // SECTOR - 2 * PARTITION_START
    gpt, guid_signature = 2, 2
    return node(4, 1, struct.pack("<IQQ16sBB", 1, PARTITION_START, sectors, drive.partition_guid.bytes_le, gpt,
                                  guid_signature))


def file(path):
    """The node for a file, given with forward slashes from the root of its volume."""
    return node(4, 4, ("\\" + path.replace("/", "\\") + "\0").encode("utf-16-le"))


def file_on(drive, path):
    """The whole short-form path of a file on a partitioned test drive."""
    return partition(drive) + file(path) + END
