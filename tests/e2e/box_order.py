"""The order in which a window's message boxes open and close, against the one recorded for
every window (tests/shell/box_order/won_replay.txt): the game to play, then "open TEXT" and
"close TEXT" lines.

A slow reader keeps each box open longer than a watch tick and then closes the topmost,
writing down what opened and closed; the window tells it which boxes are open (their texts,
bottom first) and closes its top box when asked.
"""
import os
import time

RECORDING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "box_order",
                         "won_replay.txt")


def recorded():
    """(moves, events) of the recording: the poles played, and the box events in order."""
    moves, events = [], []
    with open(RECORDING) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("moves "):
                moves = [tuple(int(v) for v in pole.split(",")) for pole in line.split()[1:]]
            else:
                events.append(line)
    return moves, events


def read_slowly(open_boxes, close_top, until, hold=3.0, timeout=60.0, poll=0.1):
    """The box events seen until `until` events are written down (or the time is up)."""
    events, shown, opened_at = [], [], []
    deadline = time.monotonic() + timeout
    while len(events) < until and time.monotonic() < deadline:
        boxes = open_boxes()
        while len(shown) < len(boxes):
            shown.append(boxes[len(shown)])
            opened_at.append(time.monotonic())
            events.append("open " + shown[-1])
        if shown and len(boxes) == len(shown) and time.monotonic() - opened_at[-1] > hold:
            close_top()
            events.append("close " + shown.pop())
            opened_at.pop()
            # The box under it has been up all along: it waits its own time from now.
            if opened_at:
                opened_at[-1] = max(opened_at[-1], time.monotonic() - hold + 1.0)
        time.sleep(poll)
    return events
