#!/usr/bin/env python3
"""Reads the X screen as a player's eye would: what is on it, not what a
program says it drew (XGetImage of the root window, on $DISPLAY).

  screen_rows.py grab                      the whole screen: a line "W H",
                                           then W*H*3 bytes of RGB
  screen_rows.py row X Y WIDTH SECONDS     one row of WIDTH pixels from
                                           (X, Y), read every millisecond
                                           (a picture shows for 40 ms) for
                                           SECONDS;
                                           prints "MS RUNS" whenever the row
                                           changes (MS since the start, RUNS
                                           the white runs "a-b,c-d", pixels
                                           whose darkest channel is over
                                           200), then "samples N"
"""
import ctypes
import ctypes.util
import sys
import time

ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def Open():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    x = ctypes.CDLL(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetSubImage.restype = ctypes.POINTER(XImage)
    x.XGetSubImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(XImage), ctypes.c_int,
                               ctypes.c_int]
    x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("screen_rows: cannot open the display")
    return x, display, x.XDefaultRootWindow(display)


def Pixels(image, width, height):
    """RGB bytes of a 32-bit ZPixmap image (what a 24-bit screen gives)."""
    if image.contents.bits_per_pixel != 32:
        sys.exit("screen_rows: only 32-bit pixels are read")
    stride = image.contents.bytes_per_line
    raw = ctypes.string_at(image.contents.data, stride * height)
    out = bytearray(width * height * 3)
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        out[y * width * 3 + 0:(y + 1) * width * 3:3] = line[2::4]
        out[y * width * 3 + 1:(y + 1) * width * 3:3] = line[1::4]
        out[y * width * 3 + 2:(y + 1) * width * 3:3] = line[0::4]
    return bytes(out)


def Grab():
    x, display, root = Open()
    width, height = x.XDisplayWidth(display, 0), x.XDisplayHeight(display, 0)
    image = x.XGetImage(display, root, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("screen_rows: XGetImage failed")
    sys.stdout.buffer.write(b"%d %d\n" % (width, height) + Pixels(image, width, height))


def Runs(line):
    """The white runs of a row of BGRX pixels."""
    runs, start = [], -1
    count = len(line) // 4
    for i in range(count):
        white = line[4 * i] > 200 and line[4 * i + 1] > 200 and line[4 * i + 2] > 200
        if white and start < 0:
            start = i
        elif not white and start >= 0:
            runs.append("%d-%d" % (start, i - 1))
            start = -1
    if start >= 0:
        runs.append("%d-%d" % (start, count - 1))
    return ",".join(runs)


def Row(left, top, width, seconds):
    x, display, root = Open()
    image = x.XGetImage(display, root, left, top, width, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("screen_rows: XGetImage failed")
    start = time.monotonic()
    last, samples = None, 0
    out = sys.stdout
    while True:
        now = time.monotonic()
        if now - start > seconds:
            break
        x.XGetSubImage(display, root, left, top, width, 1, ALL_PLANES, Z_PIXMAP, image, 0, 0)
        samples += 1
        line = ctypes.string_at(image.contents.data, width * 4)
        if line != last:
            last = line
            out.write("%.2f %s\n" % ((now - start) * 1000, Runs(line)))
        # Leaves the processors to the game and the browser.
        time.sleep(0.001)
    out.write("samples %d\n" % samples)


def Main():
    if len(sys.argv) == 2 and sys.argv[1] == "grab":
        Grab()
    elif len(sys.argv) == 6 and sys.argv[1] == "row":
        Row(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    Main()
