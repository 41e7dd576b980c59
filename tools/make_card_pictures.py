#!/usr/bin/env python3
"""Draws the tower card pictures: small pixel-art scenes, one per tower kind, written as PNG
files under assets/images/Cards/. Standard library only; run it again after changing a picture.

Each picture is drawn on a 40 x 24 grid and scaled up 4 times with nearest-neighbour pixels, so
it matches the pixelated look of the game."""

import math
import os
import struct
import zlib

W, H, SCALE = 40, 24, 4
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "images", "Cards")

SKY_TOP = (52, 96, 150)
SKY_LOW = (120, 172, 210)
SEA = (34, 104, 150)
GRASS = (110, 170, 80)
GRASS_DARK = (78, 130, 60)
STONE = (190, 190, 200)
STONE_DARK = (130, 130, 145)
WOOD = (150, 100, 60)
WOOD_DARK = (105, 70, 45)
WHITE = (245, 245, 240)


def canvas():
    px = [[(0, 0, 0)] * W for _ in range(H)]
    for y in range(H):
        t = y / (H - 1)
        row = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))
        for x in range(W):
            px[y][x] = row
    for y in range(18, H):
        for x in range(W):
            px[y][x] = SEA if (x + y) % 7 else (60, 130, 175)
    for y in range(16, 20):
        for x in range(8, 32):
            px[y][x] = GRASS if y < 18 else GRASS_DARK
    return px


def rect(px, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = color


def disc(px, cx, cy, r, color):
    for y in range(H):
        for x in range(W):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                px[y][x] = color


def tri(px, apex_x, apex_y, base_y, half, color):
    for y in range(apex_y, base_y):
        w = half * (y - apex_y + 1) / (base_y - apex_y)
        rect(px, int(round(apex_x - w)), y, int(round(apex_x + w)), y + 1, color)


def line(px, x0, y0, x1, y1, color):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t))
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = color


def arrow(px):
    rect(px, 17, 7, 23, 16, WOOD)
    rect(px, 16, 6, 24, 8, WOOD_DARK)
    line(px, 14, 5, 26, 5, WHITE)
    tri(px, 27, 4, 7, 1, WHITE)


def beam(px):
    rect(px, 18, 10, 22, 16, STONE_DARK)
    tri(px, 20, 3, 11, 3, (150, 235, 255))
    line(px, 21, 6, 38, 2, (200, 250, 255))
    line(px, 21, 7, 38, 3, (120, 220, 255))


def blast(px):
    disc(px, 20, 15, 6, (200, 120, 60))
    disc(px, 20, 14, 3, (255, 200, 90))
    for r, c in ((9, (255, 170, 80)), (11, (255, 220, 140))):
        for a in range(0, 360, 12):
            x = 20 + r * math.cos(math.radians(a))
            y = 14 + r * 0.6 * math.sin(math.radians(a))
            if y < 16:
                rect(px, int(x), int(y), int(x) + 1, int(y) + 1, c)


def flame(px):
    rect(px, 16, 12, 24, 16, STONE_DARK)
    rect(px, 15, 11, 25, 12, STONE)
    tri(px, 20, 3, 11, 4, (235, 80, 40))
    tri(px, 20, 6, 11, 2, (255, 190, 60))


def mortar(px):
    rect(px, 15, 12, 25, 16, STONE_DARK)
    for i in range(7):
        rect(px, 18 + i, 11 - i, 21 + i, 13 - i, (80, 85, 95))
    disc(px, 31, 3, 1.6, (50, 50, 55))


def frost(px):
    rect(px, 18, 11, 22, 16, STONE)
    for a in range(0, 180, 45):
        dx, dy = 6 * math.cos(math.radians(a)), 6 * math.sin(math.radians(a))
        line(px, 20 - dx, 7 - dy * 0.8, 20 + dx, 7 + dy * 0.8, (190, 240, 255))
    disc(px, 20, 7, 1.5, WHITE)


def totem(px):
    for i, c in enumerate(((150, 90, 190), (110, 70, 150), (150, 90, 190), (110, 70, 150))):
        rect(px, 17, 5 + i * 3, 23, 8 + i * 3, c)
    rect(px, 15, 5, 25, 6, (200, 160, 240))
    for r in (9, 12):
        for a in range(0, 360, 15):
            x = 20 + r * math.cos(math.radians(a))
            y = 15 + r * 0.3 * math.sin(math.radians(a))
            if 0 <= y < 18:
                rect(px, int(x), int(y), int(x) + 1, int(y) + 1, (200, 170, 255))


def sniper(px):
    rect(px, 19, 4, 21, 16, STONE_DARK)
    rect(px, 17, 3, 23, 5, (70, 110, 70))
    line(px, 23, 4, 36, 4, (60, 60, 60))
    disc(px, 37, 4, 1.2, (230, 40, 40))


KINDS = [arrow, beam, blast, flame, mortar, frost, totem, sniper]


def write_png(path, px):
    rows = []
    for y in range(H * SCALE):
        row = bytearray([0])
        for x in range(W * SCALE):
            row.extend(px[y // SCALE][x // SCALE])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W * SCALE, H * SCALE, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, draw in enumerate(KINDS, start=1):
        px = canvas()
        draw(px)
        write_png(os.path.join(OUT, "Tower_%d.png" % kind), px)


if __name__ == "__main__":
    main()
