"""The formats of the two flash chips: firmware files, volumes and the variable store."""


class ImageError(Exception):
    """An image is not as expected, or something does not fit into it."""
