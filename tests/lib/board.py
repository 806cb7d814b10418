#!/usr/bin/env python3
"""The board reader: what a picture of the screen shows of the game, for
every script that asks (the end-to-end tests, the Windows checks under Wine,
the bench).

Pictures are XWD files (xwd -root), binary PPM, or PNG (read through
ImageMagick's convert, which the scripts that take PNGs already use). REGION
is the game's 640x480 client area on the picture, as WxH+X+Y (what
xwininfo tells); left out, the whole picture.

  board.py shown PICTURE [REGION] [start]
      The region shows the game: a closed white wall ring, white pixels of
      the score line at the top inside it, and something on the board. With
      "start", also the snake where a game starts (cells 50-59 of row 40).
  board.py cells PICTURE [REGION]
      The interior cells that are white, "x,y" a line (board cells: 0-108
      across, 0-80 up; the cells along the walls and under the score line
      are not read).
  board.py compare A REGION_A B REGION_B DIFF.ppm
      The two regions are the same picture outside the score line; fails on
      any differing pixel and writes the differing pixels in red to DIFF.ppm.
  board.py differ A B REGION
      Prints how many pixels of REGION differ between two pictures.
  board.py grey PICTURE X Y
      Prints the grey (0-255) of the pixel at X Y.

Exit status 0 when the check holds (or a figure is printed), 1 when it does
not, 2 on bad input.
"""
import struct
import subprocess
import sys

# The score line sits at the top of the client area, inside the top wall:
# rows SCORE_TOP..SCORE_BOTTOM between the side walls. Its text is drawn with
# whatever outline font each system picks, so it is left out of comparisons.
SCORE_TOP, SCORE_BOTTOM = 16, 72
WALL_INSET = 16
WIDTH, HEIGHT = 640, 480


class Picture:
    """Rows of RGB bytes, three a pixel."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows
        self.seen_width, self.seen_height = width, height  # the part on the screen

    def rgb(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def white(self, x, y):
        return self.rows[y][3 * x:3 * x + 3] == b"\xff\xff\xff"

    def brightness(self, x, y):
        """The darkest channel: white things are bright in every one."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return 0
        return min(self.rows[y][3 * x:3 * x + 3])

    def white_mask(self, y):
        """Row y as bytes, 0xff where the pixel is white."""
        row = self.rows[y]
        both = (int.from_bytes(row[0::3], "big") & int.from_bytes(row[1::3], "big") &
                int.from_bytes(row[2::3], "big"))
        return both.to_bytes(self.width, "big")


def read_xwd(data, path):
    """A 24-bit TrueColor ZPixmap XWD picture (24 or 32 bits a pixel)."""
    if len(data) < 100:
        raise ValueError(f"{path}: too short for an XWD picture")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or depth != 24 or bits_per_pixel not in (24, 32):
        raise ValueError(f"{path}: not a 24-bit colour ZPixmap XWD picture")
    pixel_bytes = bits_per_pixel // 8  # Xvfb's pictures pack 24-bit pixels in 3 bytes
    start = header_size + ncolors * 12
    if len(data) < start + bytes_per_line * height:
        raise ValueError(f"{path}: pixel data cut short")
    # Each channel is one byte of the pixel; which one follows from its mask
    # and the byte order.
    offsets = []
    for mask in masks:
        shift = (mask & -mask).bit_length() - 1
        if mask >> shift != 0xFF or shift % 8:
            raise ValueError(f"{path}: a colour channel is not a whole byte")
        offsets.append(shift // 8 if byte_order == 0 else pixel_bytes - 1 - shift // 8)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * pixel_bytes]
        row = bytearray(3 * width)
        for channel, offset in enumerate(offsets):
            row[channel::3] = line[offset::pixel_bytes]
        rows.append(bytes(row))
    return Picture(width, height, rows)


def read_ppm(data, path):
    """A binary (P6) PPM picture of 8-bit channels."""
    fields, at = [], 2
    while len(fields) < 3:
        while at < len(data) and data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while end < len(data) and data[end:end + 1].isdigit():
            end += 1
        if end == at:
            raise ValueError(f"{path}: a broken PPM header")
        fields.append(int(data[at:end]))
        at = end
    width, height, maximum = fields
    if maximum != 255:
        raise ValueError(f"{path}: not 8 bits a channel")
    at += 1
    if len(data) < at + 3 * width * height:
        raise ValueError(f"{path}: pixel data cut short")
    rows = [data[at + 3 * width * y:at + 3 * width * (y + 1)] for y in range(height)]
    return Picture(width, height, rows)


def read_picture(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"P6":
        return read_ppm(data, path)
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        try:
            ppm = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"], check=True,
                                 capture_output=True).stdout
        except (OSError, subprocess.CalledProcessError) as error:
            raise ValueError(f"{path}: ImageMagick's convert cannot read it ({error})")
        return read_ppm(ppm, path)
    return read_xwd(data, path)


def crop(picture, region):
    """The part of the picture in REGION, "WxH+X+Y"; the whole one for None.
    A region that hangs over the picture's right or bottom edge (a window
    larger than a small screen) keeps its size: what lies off the picture is
    black and not seen (`seen_width`, `seen_height`)."""
    if region is None:
        return picture
    try:
        size, x, y = region.split("+")
        width, height = (int(v) for v in size.split("x"))
        x, y = int(x), int(y)
    except ValueError:
        raise ValueError(f"bad region {region!r}: want WxH+X+Y")
    if x < 0 or y < 0 or width <= 0 or height <= 0 or x >= picture.width or y >= picture.height:
        raise ValueError(f"region {region} is not on the {picture.width}x{picture.height} picture")
    seen_width, seen_height = min(width, picture.width - x), min(height, picture.height - y)
    pad = bytes(3 * (width - seen_width))
    rows = [row[3 * x:3 * (x + seen_width)] + pad for row in picture.rows[y:y + seen_height]]
    rows += [bytes(3 * width)] * (height - seen_height)
    cropped = Picture(width, height, rows)
    cropped.seen_width, cropped.seen_height = seen_width, seen_height
    return cropped


def in_score_line(x, y, picture):
    return SCORE_TOP <= y < SCORE_BOTTOM and WALL_INSET <= x < picture.width - WALL_INSET


# ---------------------------------------------------------------- the cells
def cell_centre(x, y):
    """Where the centre of cell x, y's front face lands in the 640x480 frame
    (rows from the top): the camera at (-54, -40, -100), 45 degrees of view,
    the face at z = 0.5."""
    import math
    f = 1 / math.tan(math.radians(22.5))
    column = math.floor((((x - 54) * f) / (WIDTH / HEIGHT) / 99.5 + 1) / 2 * WIDTH)
    row = HEIGHT - 1 - math.floor((((y - 40) * f) / 99.5 + 1) / 2 * HEIGHT)
    return column, row


def under_score(column, row):
    return column < 300 and row < 80


def cell_white(picture, x, y):
    column, row = cell_centre(x, y)
    return picture.brightness(column, row) > 200


def white_cells(picture):
    """The interior cells that are white. The cells along the walls are left
    out: near the edges of the view a wall cube's side, seen in perspective,
    reaches over their centres."""
    return [(x, y) for y in range(2, 79) for x in range(2, 107)
            if not under_score(*cell_centre(x, y)) and cell_white(picture, x, y)]


# ---------------------------------------------------------------- the board
def board_problems(picture, start=False):
    """What keeps the picture from showing the game; empty when it does."""
    if (picture.width, picture.height) != (WIDTH, HEIGHT):
        return [f"the client area is {picture.width}x{picture.height}, not {WIDTH}x{HEIGHT}"]
    # The wall ring: the bounding box of all white pixels, whose outermost
    # rows and columns are white all along.
    masks = [picture.white_mask(y) for y in range(picture.height)]
    rows = [y for y, mask in enumerate(masks) if 0xFF in mask]
    if not rows:
        return ["the picture is all black"]
    top, bottom = rows[0], rows[-1]
    left = min(masks[y].index(0xFF) for y in rows)
    right = max(masks[y].rindex(0xFF) for y in rows)
    # Walls off the screen cannot be seen: only the walls on it are checked.
    right_seen = picture.seen_width == picture.width
    bottom_seen = picture.seen_height == picture.height
    if picture.seen_width < 480 or picture.seen_height < 360:
        return [f"only {picture.seen_width}x{picture.seen_height} of the client area is on the screen"]
    problems = []
    if (right_seen and right - left < 400) or (bottom_seen and bottom - top < 300):
        problems.append(f"no board: the white pixels span only {left}..{right} x {top}..{bottom}")
    for y in (top, bottom) if bottom_seen else (top,):
        if 0 in masks[y][left:right + 1]:
            problems.append(f"the wall ring is open at column {left + masks[y][left:right + 1].index(0)}")
            break
    for y in range(top, bottom + 1):
        if not (masks[y][left] and (masks[y][right] or not right_seen)):
            problems.append(f"the wall ring is open at row {y}")
            break
    score = sum(masks[y][WALL_INSET:picture.width - WALL_INSET].count(0xFF) for y in range(SCORE_TOP, SCORE_BOTTOM))
    if score < 50:
        problems.append(f"no score line: {score} white pixels at the top inside the walls")
    inside = sum(masks[y][left + WALL_INSET:right - WALL_INSET + 1].count(0xFF)
                 for y in range(SCORE_BOTTOM, bottom - WALL_INSET + 1))
    if inside == 0:
        problems.append("nothing on the board: no snake and no food")
    if start:
        missing = [x for x in range(50, 60) if not cell_white(picture, x, 40)]
        if missing:
            problems.append(f"no snake where a game starts: cells {missing} of row 40 are not white")
    return problems


# ---------------------------------------------------------------- two pictures
def differing(a, b):
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError(f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
    return [(x, y) for y in range(a.height) if a.rows[y] != b.rows[y]
            for x in range(a.width) if a.rows[y][3 * x:3 * x + 3] != b.rows[y][3 * x:3 * x + 3]]


def compare(a, b, diff_path):
    if (a.width, a.height) != (b.width, b.height):
        return [f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}"], 0
    found = [(x, y) for x, y in differing(a, b) if not in_score_line(x, y, a)]
    marked = set(found)
    with open(diff_path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (a.width, a.height))
        for y in range(a.height):
            row = bytearray()
            for x in range(a.width):
                if (x, y) in marked:
                    row += b"\xff\x00\x00"
                elif in_score_line(x, y, a):
                    row += b"\x20\x20\x40"
                else:
                    row += a.rows[y][3 * x:3 * x + 3]
            f.write(row)
    problems = []
    if found:
        xs = [x for x, _ in found]
        ys = [y for _, y in found]
        problems.append(f"{len(found)} pixels differ outside the score line, within "
                        f"{min(xs)}..{max(xs)} x {min(ys)}..{max(ys)} (first at {found[0]})")
    score = sum(1 for y in range(a.height) for x in range(a.width) if in_score_line(x, y, a))
    return problems, a.width * a.height - score


def grey(picture, x, y):
    r, g, b = picture.rgb(x, y)
    return int(0.2126 * r + 0.7152 * g + 0.0722 * b + 0.5)


def main(args):
    try:
        command = args[0] if args else ""
        if command == "shown" and 2 <= len(args) <= 4:
            start = args[-1] == "start"
            rest = args[2:len(args) - (1 if start else 0)]
            problems = board_problems(crop(read_picture(args[1]), rest[0] if rest else None), start)
            summary = "the walled board and the score are shown" + (", the snake where a game starts" if start else "")
        elif command == "cells" and 2 <= len(args) <= 3:
            picture = crop(read_picture(args[1]), args[2] if len(args) == 3 else None)
            if (picture.width, picture.height) != (WIDTH, HEIGHT):
                raise ValueError(f"the client area is {picture.width}x{picture.height}, not {WIDTH}x{HEIGHT}")
            for x, y in white_cells(picture):
                print(f"{x},{y}")
            return 0
        elif command == "compare" and len(args) == 6:
            problems, compared = compare(crop(read_picture(args[1]), args[2]), crop(read_picture(args[3]), args[4]),
                                         args[5])
            summary = f"the same picture outside the score line ({compared} pixels compared)"
        elif command == "differ" and len(args) == 4:
            print(len(differing(crop(read_picture(args[1]), args[3]), crop(read_picture(args[2]), args[3]))))
            return 0
        elif command == "grey" and len(args) == 4:
            picture = read_picture(args[1])
            x, y = int(args[2]), int(args[3])
            if not (0 <= x < picture.width and 0 <= y < picture.height):
                raise ValueError(f"{x},{y} is not on the {picture.width}x{picture.height} picture")
            print(grey(picture, x, y))
            return 0
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (OSError, ValueError) as error:
        print(f"board.py: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(f"board.py: {problem}", file=sys.stderr)
    if not problems:
        print(f"board.py: {summary}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
