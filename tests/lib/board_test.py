#!/usr/bin/env python3
"""The board reader (board.py) on pictures drawn here: a board it must see,
the ways a picture can fail to be one, XWD and PPM alike, a window hanging
over the screen's edge, and the comparison of two pictures."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402

WHITE = b"\xff\xff\xff"


def drawn(ring=True, score=True, snake=True, food=True):
    """A 640x480 frame of a fresh game, drawn as rectangles: the wall ring,
    the score line's block and a square at the centre of each cell lit."""
    pixels = [bytearray(640 * 3) for _ in range(480)]

    def fill(x0, y0, x1, y1):
        for y in range(max(y0, 0), min(y1, 480)):
            pixels[y][3 * max(x0, 0):3 * min(x1, 640)] = WHITE * (min(x1, 640) - max(x0, 0))

    if ring:
        fill(0, 0, 640, 10)
        fill(0, 470, 640, 480)
        fill(0, 0, 10, 480)
        fill(630, 0, 640, 480)
    if score:
        fill(24, 24, 200, 60)
    cells = ([(x, 40) for x in range(50, 60)] if snake else []) + ([(41, 20)] if food else [])
    for x, y in cells:
        column, row = board.cell_centre(x, y)
        fill(column - 2, row - 2, column + 3, row + 3)
    return board.Picture(640, 480, [bytes(row) for row in pixels])


def on_screen(picture, left, top, width, height):
    """The picture placed at left, top of a black screen of width x height
    (cut where it hangs over)."""
    rows = []
    for y in range(height):
        row = bytearray(3 * width)
        if top <= y < top + picture.height:
            part = picture.rows[y - top][:3 * max(0, min(picture.width, width - left))]
            row[3 * left:3 * left + len(part)] = part
        rows.append(bytes(row))
    return board.Picture(width, height, rows)


def as_ppm(picture):
    return b"P6\n# drawn\n%d %d\n255\n" % (picture.width, picture.height) + b"".join(picture.rows)


def as_xwd(picture):
    """A 32-bit little-endian TrueColor XWD picture, as Xvfb's xwd -root."""
    header = [100, 7, 2, 24, picture.width, picture.height, 0, 0, 32, 0, 32, 32, 4 * picture.width, 4,
              0xFF0000, 0xFF00, 0xFF, 8, 256, 0, picture.width, picture.height, 0, 0, 0]
    data = bytearray(struct.pack(">25I", *header))
    for row in picture.rows:
        line = bytearray(4 * picture.width)
        line[0::4], line[1::4], line[2::4] = row[2::3], row[1::3], row[0::3]  # B, G, R, pad
        data += line
    return bytes(data)


class Shown(unittest.TestCase):
    def test_a_fresh_game_is_shown_with_its_snake_and_food(self):
        self.assertEqual(board.board_problems(drawn(), start=True), [])
        self.assertEqual(board.white_cells(drawn()), [(41, 20)] + [(x, 40) for x in range(50, 60)])

    def test_what_keeps_a_picture_from_being_the_board(self):
        cases = [
            ("black", board.Picture(640, 480, [bytes(1920)] * 480), "all black"),
            ("open ring", drawn(ring=False), "no board"),
            ("no score", drawn(score=False), "no score line"),
            ("nothing on it", drawn(snake=False, food=False), "nothing on the board"),
            ("wrong size", board.Picture(320, 240, [bytes(960)] * 240), "not 640x480"),
        ]
        for name, picture, said in cases:
            with self.subTest(name):
                problems = board.board_problems(picture)
                self.assertTrue(any(said in problem for problem in problems), problems)
        gap = drawn()
        gap.rows[475] = gap.rows[475][:3 * 300] + bytes(3) + gap.rows[475][3 * 301:]  # a hole in the bottom wall
        gap.rows[470:480] = [gap.rows[475]] * 10
        self.assertTrue(any("open" in problem for problem in board.board_problems(gap)))
        self.assertIn("no snake where a game starts", " ".join(board.board_problems(drawn(snake=False), start=True)))

    def test_a_window_over_the_screens_edge_is_judged_by_what_is_on_it(self):
        screen = on_screen(drawn(), 100, 60, 640, 480)  # 540x420 of it on the screen
        seen = board.crop(screen, "640x480+100+60")
        self.assertEqual((seen.seen_width, seen.seen_height), (540, 420))
        self.assertEqual(board.board_problems(seen, start=True), [])
        self.assertIn("only", board.board_problems(board.crop(screen, "640x480+400+60"))[0])
        with self.assertRaises(ValueError):
            board.crop(screen, "640x480+640+0")


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def run_board(self, *args):
        return subprocess.run([sys.executable, board.__file__, *args], capture_output=True, text=True)

    def test_xwd_and_ppm_read_the_same(self):
        screen = on_screen(drawn(), 30, 40, 800, 600)
        xwd = board.read_picture(self.write("s.xwd", as_xwd(screen)))
        ppm = board.read_picture(self.write("s.ppm", as_ppm(screen)))
        self.assertEqual((xwd.width, xwd.height), (800, 600))
        self.assertEqual(xwd.rows, ppm.rows)
        shown = self.run_board("shown", self.write("t.xwd", as_xwd(screen)), "640x480+30+40", "start")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        cells = self.run_board("cells", self.write("u.ppm", as_ppm(screen)), "640x480+30+40")
        self.assertEqual(cells.stdout.split(), ["41,20"] + ["%d,40" % x for x in range(50, 60)])

    def test_bad_pictures_are_an_error_not_a_verdict(self):
        for name, data in [("short.xwd", b"\0" * 40), ("cut.ppm", b"P6 640 480 255\n" + bytes(100)),
                           ("deep.ppm", b"P6 2 2 65535\n" + bytes(24))]:
            with self.subTest(name):
                result = self.run_board("shown", self.write(name, data))
                self.assertEqual(result.returncode, 2)
                self.assertIn("board.py:", result.stderr)
        self.assertEqual(self.run_board("shown").returncode, 2)

    def test_two_pictures_compared_outside_the_score_line(self):
        a = drawn()
        b = drawn(score=False)  # only the score line differs
        first, second = self.write("a.ppm", as_ppm(a)), self.write("b.ppm", as_ppm(b))
        same = self.run_board("compare", first, "640x480+0+0", second, "640x480+0+0", self.write("d.ppm", b""))
        self.assertEqual(same.returncode, 0, same.stderr)
        moved = drawn(food=False)
        third = self.write("c.ppm", as_ppm(moved))
        differs = self.run_board("compare", first, "640x480+0+0", third, "640x480+0+0", self.write("e.ppm", b""))
        self.assertEqual(differs.returncode, 1)
        self.assertIn("25 pixels differ", differs.stderr)
        self.assertEqual(self.run_board("differ", first, third, "640x480+0+0").stdout.strip(), "25")
        self.assertEqual(self.run_board("grey", first, "5", "5").stdout.strip(), "255")


if __name__ == "__main__":
    unittest.main()
