#!/usr/bin/env python3
# Writes assets/plomvastery.mod, the show's music, from the score in
# score.py and the instruments in instruments.py. Standard library only;
# the same sources always give the same bytes.
#
#   python3 tools/music/make_module.py            write the module
#   python3 tools/music/make_module.py --check    compare with the file
#
# The tempo plan gives every section a tempo (at most two, a beat a
# minute apart, switched on a bar line) so that, with libmikmod's tick
# length, the section ends as close as it can to its scene's end.

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

from modfile import FX_PAN, FX_SPEED, build_module, put_effect
from score import SECTIONS
from instruments import build_samples

TITLE = "plomvastery"
TICKS_PER_ROW = 6
MIX_RATE = 44100
BAR_ROWS = 16
TEMPO_RANGE = range(100, 141)
# libmikmod places a module's channels half left, half right, half right,
# half left; the drums and the bass are drawn to the middle, and the lead,
# louder than the pad, a little towards it.
CHANNEL_PANNING = {0: 0x78, 1: 0x88, 2: 0xC8, 3: 0x58}
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "..", "..", "assets", "plomvastery.mod")


def row_ms(bpm):
    """One row's length as libmikmod plays it: a tick is a whole number
    of output frames, rate * 125 / (bpm * 50) rounded down."""
    return TICKS_PER_ROW * (MIX_RATE * 125 // (bpm * 50)) * 1000.0 / MIX_RATE


def plan_tempo(start_ms, rows, end_ms):
    """(bpm, rows at bpm, bpm after) that ends the section nearest end_ms;
    the split is a bar line, and a single tempo wins a tie."""
    best = None
    for bpm in TEMPO_RANGE:
        for split in sorted(set(range(0, rows, BAR_ROWS)) | {rows},
                            reverse=True):
            later = bpm + 1
            end = start_ms + split * row_ms(bpm) + (rows - split) * row_ms(later)
            key = (round(abs(end - end_ms), 3), split != rows)
            if best is None or key < best[0]:
                best = (key, (bpm, split, later), end)
    return best[1], best[2]


def set_panning(rows):
    """Puts each channel's pan command on the first row, before or on its
    first note, whose effect column is free."""
    for channel, pan in CHANNEL_PANNING.items():
        for row in rows:
            cell = row[channel]
            if not cell.has_effect():
                cell.effect, cell.param = FX_PAN, pan
                break
            if cell.note is not None:
                raise ValueError(f"channel {channel}: no room for its pan")


def assemble():
    """The song's rows, section starts and a timing report."""
    rows, starts, report = [], [], []
    now = 0.0
    for name, end_ms, build in SECTIONS:
        section = build()
        (bpm, split, later), end = plan_tempo(now, len(section), end_ms)
        # The song's first row also leaves the pad and the melody room
        # for their pan commands; drums and bass take theirs a row later.
        prefer = (0, 1, 2, 3) if not rows else (3, 2, 1, 0)
        put_effect(section[0], FX_SPEED, bpm, prefer)
        if split < len(section):
            put_effect(section[split], FX_SPEED, later)
        if not rows:
            put_effect(section[0], FX_SPEED, TICKS_PER_ROW, prefer)
        starts.append(len(rows))
        rows += section
        report.append(f"{name:18s} {now / 1000:8.3f} s .. {end / 1000:8.3f} s"
                      f"  (scene ends {end_ms / 1000:8.3f} s,"
                      f" {end - end_ms:+6.0f} ms)  bpm {bpm}"
                      + (f"/{later} from row {split}" if split < len(section)
                         else ""))
        now = end
    set_panning(rows)
    return rows, starts, report


def main(argv):
    rows, starts, report = assemble()
    data, orders = build_module(TITLE, build_samples(), rows, starts)
    if "--check" in argv:
        with open(OUTPUT, "rb") as f:
            same = f.read() == data
        print("up to date" if same else "differs from the score")
        return 0 if same else 1
    with open(OUTPUT, "wb") as f:
        f.write(data)
    print("\n".join(report))
    print(f"{len(rows)} rows, {len(orders)} orders, "
          f"{len(set(orders))} patterns, {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
