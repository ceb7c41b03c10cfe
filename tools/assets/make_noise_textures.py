#!/usr/bin/env python3
"""Writes the dithering filter's noise textures into assets/Textures: blueNoise.png, a 64x64 grey
threshold map made by void-and-cluster (each level's pixels spread as evenly as the toroidal Gaussian
energy allows), and whiteNoise.png, 64x64 uniformly random levels. Fixed seeds, so reruns give the same
files."""

import math
import random
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64
SIGMA = 1.5


def write_grey_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(pixels[y * SIZE:(y + 1) * SIZE]) for y in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                           chunk(b"IEND", b""))


def kernel():
    weights = []
    for dy in range(SIZE):
        for dx in range(SIZE):
            wx = min(dx, SIZE - dx)
            wy = min(dy, SIZE - dy)
            weights.append(math.exp(-(wx * wx + wy * wy) / (2 * SIGMA * SIGMA)))
    return weights


class Energy:
    def __init__(self):
        self.kernel = kernel()
        self.values = [0.0] * (SIZE * SIZE)

    def add(self, index, sign):
        x0, y0 = index % SIZE, index // SIZE
        k = self.kernel
        v = self.values
        for y in range(SIZE):
            row = ((y - y0) % SIZE) * SIZE
            base = y * SIZE
            for x in range(SIZE):
                v[base + x] += sign * k[row + (x - x0) % SIZE]


def tightest_cluster(energy, pattern):
    return max((i for i in range(SIZE * SIZE) if pattern[i]), key=lambda i: energy.values[i])


def largest_void(energy, pattern):
    return min((i for i in range(SIZE * SIZE) if not pattern[i]), key=lambda i: energy.values[i])


def blue_noise():
    count = SIZE * SIZE
    rng = random.Random(7)
    pattern = [False] * count
    energy = Energy()
    for index in rng.sample(range(count), count // 10):
        pattern[index] = True
        energy.add(index, 1)
    # Spread the initial points until the tightest cluster is the largest void.
    while True:
        cluster = tightest_cluster(energy, pattern)
        pattern[cluster] = False
        energy.add(cluster, -1)
        void = largest_void(energy, pattern)
        if void == cluster:
            pattern[cluster] = True
            energy.add(cluster, 1)
            break
        pattern[void] = True
        energy.add(void, 1)
    ranks = [0] * count
    ones = sum(pattern)
    working, working_energy = list(pattern), Energy()
    working_energy.values = list(energy.values)
    for rank in range(ones - 1, -1, -1):
        cluster = tightest_cluster(working_energy, working)
        working[cluster] = False
        working_energy.add(cluster, -1)
        ranks[cluster] = rank
    for rank in range(ones, count):
        void = largest_void(energy, pattern)
        pattern[void] = True
        energy.add(void, 1)
        ranks[void] = rank
    return [rank * 256 // count for rank in ranks]


def white_noise():
    rng = random.Random(11)
    return [rng.randrange(256) for _ in range(SIZE * SIZE)]


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/Textures")
    folder.mkdir(parents=True, exist_ok=True)
    write_grey_png(folder / "blueNoise.png", blue_noise())
    write_grey_png(folder / "whiteNoise.png", white_noise())


if __name__ == "__main__":
    main()
