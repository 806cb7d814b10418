#!/usr/bin/env python3
"""A keyboard for a headless Wayland compositor, kept connected.

Connects to the compositor in WAYLAND_DISPLAY, makes one virtual keyboard
(the zwp_virtual_keyboard_v1 protocol, which sway offers) on its seat and
keeps it there until standard input ends, so the seat has a keyboard the
whole time and no press is lost while one connects. Reads one command a
line from standard input:

  down KEY    the key goes down
  up KEY      the key comes up
  tap KEY     down, held for a quarter second (across a frame of the game's),
              then up

KEY is one of Escape, Return, F1, Up, Down, Left, Right. Prints "ready" on
standard output once the keyboard is on the seat, and "ok" after each
command has reached the compositor. Exit status 1, with a message, when the
compositor refuses or goes away.
"""
import os
import select
import socket
import struct
import sys
import time

# Linux input key codes (the keymap below numbers keys 8 higher).
KEYS = {"Escape": 1, "Return": 28, "F1": 59, "Up": 103, "Left": 105, "Right": 106, "Down": 108}

KEYMAP = b"""xkb_keymap {
  xkb_keycodes { include "evdev" };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols { include "pc+us+inet(evdev)" };
};
"""

# The client numbers its objects one after another, as the compositor
# requires; the display is 1.
DISPLAY = 1


def fail(message):
    print(f"wayland_keys: {message}", file=sys.stderr)
    sys.exit(1)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ.get("XDG_RUNTIME_DIR", ""), name)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            self.sock.connect(path)
        except OSError as error:
            fail(f'cannot reach the compositor at "{path}": {error}')
        self.pending = b""
        self.last_id = DISPLAY

    def new_id(self):
        self.last_id += 1
        return self.last_id

    def send(self, obj, opcode, payload=b"", fd=None):
        message = struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode) + payload
        if fd is None:
            self.sock.sendall(message)
        else:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("i", fd))])

    def events(self, block):
        """The whole events received so far, as (object, opcode, payload)."""
        if block or select.select([self.sock], [], [], 0)[0]:
            data = self.sock.recv(65536)
            if not data:
                fail("the compositor closed the connection")
            self.pending += data
        while len(self.pending) >= 8:
            obj, word = struct.unpack("<II", self.pending[:8])
            size = word >> 16
            if len(self.pending) < size:
                break
            payload, self.pending = self.pending[8:size], self.pending[size:]
            if obj == DISPLAY and word & 0xFFFF == 0:  # wl_display.error
                who, code = struct.unpack("<II", payload[:8])
                text = payload[12 : 12 + struct.unpack("<I", payload[8:12])[0] - 1].decode(errors="replace")
                fail(f"the compositor refused: object {who}, error {code}: {text}")
            yield obj, word & 0xFFFF, payload

    def roundtrip(self):
        """Waits until the compositor has handled every request sent so far;
        returns the events that came meanwhile."""
        callback = self.new_id()
        self.send(DISPLAY, 0, struct.pack("<I", callback))  # wl_display.sync
        seen = []
        while True:
            for event in self.events(block=True):
                if event[0] == callback:
                    return seen
                seen.append(event)


def main():
    wayland = Connection()
    registry = wayland.new_id()
    wayland.send(DISPLAY, 1, struct.pack("<I", registry))  # wl_display.get_registry
    globals_ = {}
    for obj, opcode, payload in wayland.roundtrip():
        if obj == registry and opcode == 0:  # wl_registry.global
            name, length = struct.unpack("<II", payload[:8])
            interface = payload[8 : 8 + length - 1].decode()
            globals_[interface] = name
    for interface in ("wl_seat", "zwp_virtual_keyboard_manager_v1"):
        if interface not in globals_:
            fail(f"the compositor offers no {interface}")
    bound = {}
    for interface in ("wl_seat", "zwp_virtual_keyboard_manager_v1"):
        # wl_registry.bind: name, then the new object as interface, version, id.
        bound[interface] = wayland.new_id()
        wayland.send(
            registry, 0, struct.pack("<I", globals_[interface]) + string(interface) + struct.pack("<II", 1, bound[interface])
        )
    keyboard = wayland.new_id()
    wayland.send(bound["zwp_virtual_keyboard_manager_v1"], 0, struct.pack("<II", bound["wl_seat"], keyboard))
    keymap = os.memfd_create("keymap")
    os.write(keymap, KEYMAP + b"\0")
    wayland.send(keyboard, 0, struct.pack("<II", 1, len(KEYMAP) + 1), fd=keymap)  # keymap, XKB v1
    os.close(keymap)
    wayland.roundtrip()
    print("ready", flush=True)

    start = time.monotonic()

    def key(code, down):
        millis = int((time.monotonic() - start) * 1000) & 0xFFFFFFFF
        wayland.send(keyboard, 1, struct.pack("<III", millis, code, 1 if down else 0))

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if len(words) != 2 or words[0] not in ("down", "up", "tap") or words[1] not in KEYS:
            fail(f"cannot read the command {line.strip()!r}")
        action, code = words[0], KEYS[words[1]]
        if action in ("down", "tap"):
            key(code, True)
        if action == "tap":
            wayland.roundtrip()
            time.sleep(0.25)
        if action in ("up", "tap"):
            key(code, False)
        wayland.roundtrip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
