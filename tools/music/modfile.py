# ProTracker "M.K." module writer: 31 sample slots, 4 channels, 64-row
# patterns. The score hands over one long stream of rows; this file cuts
# it into patterns (a section start always opens a new pattern, a short
# pattern ends in a D00 break), shares identical patterns between order
# positions and packs the bytes.

import struct

CHANNELS = 4
ROWS_PER_PATTERN = 64
SAMPLE_SLOTS = 31
MAX_PATTERNS = 64          # "M.K." addresses patterns 0..63
MAX_ORDERS = 128
NOTE_COUNT = 36            # C-1 .. B-3

# Amiga periods of C-1 .. B-3 at finetune 0.
PERIODS = (
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
)

# Effect numbers used by the score.
FX_TONE_PORTA = 0x3
FX_VIBRATO = 0x4
FX_PAN = 0x8
FX_VOLUME_SLIDE = 0xA
FX_SET_VOLUME = 0xC
FX_BREAK = 0xD
FX_EXTENDED = 0xE
FX_SPEED = 0xF

# Extended (Exy) sub-commands used by the score.
EX_RETRIGGER = 0x9
EX_NOTE_CUT = 0xC


def libmikmod_rate(note_index):
    """Playback rate in Hz of a finetune-0 sample at note C-1 + note_index."""
    return 8363.0 * 2.0 ** ((note_index - 12) / 12.0)


class Sample:
    """One sample slot: signed 8-bit data and its header fields."""

    def __init__(self, name, data, volume=64, loop_start=0, loop_length=0):
        if len(data) % 2 or loop_start % 2 or loop_length % 2:
            raise ValueError(f"sample {name}: sizes must be even")
        if len(data) > 2 * 0xFFFF:
            raise ValueError(f"sample {name}: too long")
        if loop_length and loop_start + loop_length > len(data):
            raise ValueError(f"sample {name}: loop past the end")
        self.name = name
        self.data = data
        self.volume = volume
        self.loop_start = loop_start
        self.loop_length = loop_length

    def header(self):
        name = self.name.encode("ascii")[:22].ljust(22, b"\0")
        repeat_words = self.loop_length // 2 if self.loop_length else 1
        return name + struct.pack(">HBBHH", len(self.data) // 2, 0,
                                  self.volume, self.loop_start // 2,
                                  repeat_words)

    def body(self):
        return bytes(v & 0xFF for v in self.data)


class Cell:
    """One channel of one row. note is an index into PERIODS or None."""

    __slots__ = ("note", "sample", "effect", "param")

    def __init__(self, note=None, sample=0, effect=0, param=0):
        self.note = note
        self.sample = sample
        self.effect = effect
        self.param = param

    def has_effect(self):
        return self.effect != 0 or self.param != 0

    def pack(self):
        period = 0
        if self.note is not None:
            if not 0 <= self.note < NOTE_COUNT:
                raise ValueError(f"note index {self.note} out of range")
            period = PERIODS[self.note]
        return bytes((
            (self.sample & 0xF0) | (period >> 8),
            period & 0xFF,
            ((self.sample & 0x0F) << 4) | self.effect,
            self.param,
        ))


def put_effect(row, effect, param, prefer=(3, 2, 1, 0)):
    """Places a global command (break, speed) on a channel whose effect
    column is free on this row; every command of that kind acts on the
    whole song, whichever channel carries it."""
    for channel in prefer:
        if not row[channel].has_effect():
            row[channel].effect = effect
            row[channel].param = param
            return
    raise ValueError("no free effect column for a global command")


def cut_patterns(rows, section_starts):
    """Splits the row stream into pieces of at most 64 rows, opening a new
    piece at every section start; returns lists of rows."""
    starts = sorted(set(section_starts) | {0})
    pieces = []
    for i, start in enumerate(starts):
        end = starts[i + 1] if i + 1 < len(starts) else len(rows)
        for first in range(start, end, ROWS_PER_PATTERN):
            pieces.append(rows[first:min(end, first + ROWS_PER_PATTERN)])
    return pieces


def pack_pattern(piece):
    """64 rows of packed cells; a short piece ends with a pattern break
    (the rows after it are never played)."""
    piece = [[Cell(c.note, c.sample, c.effect, c.param) for c in row]
             for row in piece]
    if len(piece) < ROWS_PER_PATTERN:
        put_effect(piece[-1], FX_BREAK, 0)
    blank = [Cell() for _ in range(CHANNELS)]
    while len(piece) < ROWS_PER_PATTERN:
        piece.append(blank)
    return b"".join(cell.pack() for row in piece for cell in row)


def build_module(title, samples, rows, section_starts):
    """The whole module file as bytes."""
    if len(samples) > SAMPLE_SLOTS:
        raise ValueError("too many samples")
    patterns = []
    orders = []
    for piece in cut_patterns(rows, section_starts):
        packed = pack_pattern(piece)
        if packed not in patterns:
            patterns.append(packed)
        orders.append(patterns.index(packed))
    if len(patterns) > MAX_PATTERNS or len(orders) > MAX_ORDERS:
        raise ValueError(f"{len(patterns)} patterns, {len(orders)} orders")

    slots = list(samples) + [Sample("", b"", volume=0)] * (SAMPLE_SLOTS - len(samples))
    out = bytearray(title.encode("ascii")[:20].ljust(20, b"\0"))
    for sample in slots:
        out += sample.header()
    out += bytes((len(orders), 127))
    out += bytes(orders).ljust(MAX_ORDERS, b"\0")
    out += b"M.K."
    for packed in patterns:
        out += packed
    for sample in slots:
        out += sample.body()
    return bytes(out), orders
