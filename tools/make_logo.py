"""Renders the POST logo from SVG to the 24-bit BMP that the firmware reads."""

import argparse
import io
import subprocess

from PIL import Image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("svg")
    parser.add_argument("bmp")
    arguments = parser.parse_args()
    png = subprocess.run(["rsvg-convert", "--background-color=black", arguments.svg], stdout=subprocess.PIPE,
                         check=True)
    Image.open(io.BytesIO(png.stdout)).convert("RGB").save(arguments.bmp, "BMP")


if __name__ == "__main__":
    main()
