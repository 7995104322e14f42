# The score's text notation and its translation into module cells.
#
# A melodic line is a run of tokens PITCH[FLAGS][@VOLUME]:ROWS, bars
# separated by "|" for the eye only:
#   A4:4      the note A4 for four rows (middle C is C4)
#   Am:16     on a chord line, the A minor pad chord for a bar
#   r:2       rest: the channel falls silent
#   -:2       hold: nothing new, what sounds goes on
#   @40       set volume 40 (of 64) on the note's first row
# flags:
#   v  vibrato from the note's second row on
#   >  glide: slide from the sounding note into this one, no new attack
#   '  short: sound one row (half a row in a one-row note), then silence
#   ~  fade out over the note's rows
#   <  swell in from silence over the note's rows
#
# A drum line has one character per row: K kick, k soft kick, S snare,
# s ghost snare, R snare roll (three hits in the row), H hat, h soft hat,
# O open hat, C kick with crash, . nothing; spaces and "|" are ignored.

import re

from instruments import INSTRUMENTS, NOTE_C2, built, sample_number
from modfile import (EX_NOTE_CUT, EX_RETRIGGER, FX_EXTENDED, FX_SET_VOLUME,
                     FX_TONE_PORTA, FX_VIBRATO, FX_VOLUME_SLIDE, NOTE_COUNT,
                     Cell)

VIBRATO = 0x52            # 3.7 Hz, a quarter to half a semitone up high
GLIDE_SPEED = 0x06         # period units a tick: a tone in about 4 ticks
TICKS_PER_ROW = 6
SLIDING_TICKS = TICKS_PER_ROW - 1   # a volume slide acts on ticks 1..5

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TOKEN = re.compile(r"^(?P<pitch>[A-Gr\-][#b]?m?\d?)(?P<flags>[v>'~<]*)"
                   r"(?:@(?P<volume>\d+))?:(?P<rows>\d+)$")

# Chord roots sit from E3 to D#4, so the pad stays in one register.
CHORD_ROOT_LOW = 52

DRUM_HITS = {
    "K": ("kick", None), "k": ("kick", 40),
    "S": ("snare", None), "s": ("snare", 22), "R": ("snare", None),
    "H": ("hat", None), "h": ("hat", 22),
    "O": ("open_hat", None), "C": ("kick_crash", None),
}


def midi_of(name):
    """MIDI number of a note name such as C4, F#5 or Bb3."""
    base = PITCH_CLASSES[name[0]]
    rest = name[1:]
    if rest[:1] == "#":
        base += 1
        rest = rest[1:]
    elif rest[:1] == "b":
        base -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def note_index(instrument, midi):
    """Index into the period table at which the instrument sounds midi."""
    index = midi - INSTRUMENTS[instrument][1] + NOTE_C2
    if not 0 <= index < NOTE_COUNT:
        raise ValueError(f"{instrument} cannot play MIDI note {midi}")
    return index


def chord_of(name):
    """(instrument, MIDI root) of a chord name such as Am, F or Bb."""
    minor = name.endswith("m")
    root = name[:-1] if minor else name
    pc = midi_of(root + "0") % 12
    midi = CHORD_ROOT_LOW + (pc - CHORD_ROOT_LOW) % 12
    return ("pad_minor" if minor else "pad_major"), midi


def _slide_plan(volume, rows):
    """(row offset, per-tick step) pairs that move a volume by volume over
    the rows after a note's first, spread evenly so the change is gradual:
    the smallest step that fits, on as few rows as that step needs."""
    span = max(1, rows - 1)
    step = 1
    while step < 15 and step * SLIDING_TICKS * span < volume:
        step += 1
    needed = min(span, -(-volume // (step * SLIDING_TICKS)))
    return [(1 + i * span // needed, step) for i in range(needed)]


class Track:
    """The cells of one channel over one section, written left to right;
    it follows the channel's volume so fades can be sized."""

    def __init__(self, rows):
        self.cells = [Cell() for _ in range(rows)]
        self.row = 0
        self.volume = 0
        self.sounding = False

    def _cell(self, offset=0):
        return self.cells[self.row + offset]

    def _set_effect(self, offset, effect, param):
        cell = self._cell(offset)
        if cell.has_effect():
            raise ValueError(f"row {self.row + offset}: two effects")
        cell.effect, cell.param = effect, param

    def line(self, text, instrument=None, volume=None):
        """Writes a melodic line; instrument None makes it a chord line."""
        for token in text.split():
            if token != "|":
                self._token(token, instrument, volume)
        return self

    def _token(self, token, instrument, line_volume):
        m = TOKEN.match(token)
        if not m:
            raise ValueError(f"bad token {token!r}")
        pitch, flags, rows = m["pitch"], m["flags"], int(m["rows"])
        if self.row + rows > len(self.cells):
            raise ValueError(f"{token!r} runs past the end of the section")
        if pitch == "-":
            self.row += rows
            return
        if pitch == "r":
            if self.sounding:
                self._set_effect(0, FX_SET_VOLUME, 0)
            self.sounding = False
            self.row += rows
            return
        if instrument is None:
            name, midi = chord_of(pitch)
        else:
            name, midi = instrument, midi_of(pitch)
        cell = self._cell()
        cell.note = note_index(name, midi)
        volume = m["volume"] or line_volume
        volume = int(volume) if volume is not None else None
        if ">" in flags:
            self._set_effect(0, FX_TONE_PORTA, GLIDE_SPEED)
        else:
            cell.sample = sample_number(name)
            self.volume = built(name).volume if volume is None else volume
            if "<" in flags:
                self._set_effect(0, FX_SET_VOLUME, 0)
            elif volume is not None:
                self._set_effect(0, FX_SET_VOLUME, volume)
        self.sounding = True
        self._shape(flags, rows)
        self.row += rows

    def _shape(self, flags, rows):
        """Effects on the rows after a note's first."""
        if "'" in flags:
            if rows == 1:
                self._set_effect(0, FX_EXTENDED, EX_NOTE_CUT << 4 | 3)
            else:
                self._set_effect(1, FX_SET_VOLUME, 0)
            self.sounding = False
        elif "~" in flags:
            for r, step in _slide_plan(self.volume, rows):
                self._set_effect(r, FX_VOLUME_SLIDE, step)
        elif "<" in flags:
            for r, step in _slide_plan(self.volume, rows):
                self._set_effect(r, FX_VOLUME_SLIDE, step << 4)
        if ">" in flags:
            for r in range(1, min(rows, 3)):
                self._set_effect(r, FX_TONE_PORTA, 0)
        if "v" in flags:
            for r in range(1, rows):
                if not self._cell(r).has_effect():
                    self._set_effect(r, FX_VIBRATO, VIBRATO)

    def drums(self, text):
        """Writes a drum line, one character a row."""
        for ch in text:
            if ch in " |":
                continue
            if ch != ".":
                name, volume = DRUM_HITS[ch]
                cell = self._cell()
                cell.note = INSTRUMENTS[name][2]
                cell.sample = sample_number(name)
                if volume is not None:
                    self._set_effect(0, FX_SET_VOLUME, volume)
                if ch == "R":
                    self._set_effect(0, FX_EXTENDED, EX_RETRIGGER << 4 | 2)
            self.row += 1
        return self

    def finish(self):
        if self.row != len(self.cells):
            raise ValueError(f"track ends at row {self.row} of "
                             f"{len(self.cells)}")
        return self.cells
