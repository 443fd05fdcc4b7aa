#!/usr/bin/env python3
"""Reads a binary grey picture (PGM, P5, 8 bits) on standard input and prints the mean grey
level of each of its rows, top first, one to a line.

usage: convert PICTURE -colorspace gray -depth 8 pgm:- | row_means.py
"""
import sys


def main():
    data = sys.stdin.buffer.read()
    fields = []
    at = 0
    # The header: magic, width, height and largest value, separated by white space.
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    if fields[0] != b"P5" or int(fields[3]) > 255:
        sys.exit("row_means.py: not an 8-bit PGM picture")
    width, height = int(fields[1]), int(fields[2])
    for row in range(height):
        line = data[at + row * width:at + (row + 1) * width]
        print(f"{sum(line) / width:.2f}")


if __name__ == "__main__":
    main()
