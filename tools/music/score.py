# "plomvastery": the score, in A minor at about 117 beats a minute, one
# row a sixteenth note, sixteen rows a bar. Channel 1 plays the drums,
# 2 the bass, 3 the pad chords, 4 the melody (lead or bell).
#
# Each section is written for one scene of the show and ends at that
# scene's end: the tempo plan in make_module.py stretches each section by
# a beat a minute or less so its last row falls on the scene change.

from notation import Track, chord_of

# ---- drum bars -------------------------------------------------------------

GROOVE = "K.h.S.h.K.hKS.hh"
GROOVE_B = "K.hhS.hKK.hhS.hO"
CRASH = "C...S.h.K.hKS.hh"
FILL = "K.h.S.h.SsSSRRRR"
HALF_TIME = "K.h.h.h.S.h.h.hs"
HALF_CRASH = "C...h.h.S.h.h.hs"
FLOOR = "K.h.K.h.K.h.K.hh"
SOFT_FLOOR = "k.h.k.h.k.h.k.hh"
DRIVE = "K.hHS.hKK.hHS.hH"
LIGHT = "K.h.h.h.h.hkh.s."
QUIET = "................"

# ---- helpers -----------------------------------------------------------------


def bars(*parts):
    return " | ".join(parts)


def chord_tones(name):
    """MIDI numbers of the chord's root, third and fifth around its pad root."""
    _, root = chord_of(name)
    third = 3 if name.endswith("m") else 4
    return root, root + third, root + 7


def _name(midi):
    names = ("C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B")
    return f"{names[midi % 12]}{midi // 12 - 1}"


def _offset_note(root, token):
    """A pattern token OFFSET[FLAGS]:ROWS made into a note token above root;
    rests and holds pass through."""
    step, rows = token.split(":")
    if step in ("r", "-"):
        return token
    digits = step.rstrip("v>'~<")
    return f"{_name(root + int(digits))}{step[len(digits):]}:{rows}"


def bass_line(chords, pattern, volume=None):
    """One bar of pattern per chord: offsets in semitones above the chord's
    root in the bass register (E1 to D#2), each :rows."""
    out = []
    vol = f"@{volume}" if volume is not None else ""
    for chord in chords.split():
        root = chord_tones(chord)[0] - 24
        for token in pattern.split():
            note = _offset_note(root, token)
            if vol and note[0] not in "r-":
                note = note.replace(":", vol + ":", 1)
            out.append(note)
        out.append("|")
    return " ".join(out)


def arpeggio(chords, order, volume=None):
    """Sixteenth notes through each chord's tones, one bar a chord, the root
    between A3 and G#4; order picks tones by number: 0-2 root, third,
    fifth, 3-5 the same an octave up."""
    out = []
    vol = f"@{volume}" if volume is not None else ""
    for chord in chords.split():
        root, third, fifth = chord_tones(chord)
        shift = 57 + (root - 57) % 12 - root
        tones = [t + shift for t in (root, third, fifth)]
        tones += [t + 12 for t in tones]
        for i, pick in enumerate(order.split()):
            out.append(f"{_name(tones[int(pick)])}{vol if i == 0 else ''}:1")
        out.append("|")
    return " ".join(out)


def whole_bars(chords, volume=None):
    """One chord a bar."""
    vol = f"@{volume}" if volume is not None else ""
    return " ".join(f"{c}{vol}:16" for c in chords.split())


def section(rows, drums, bass, pad, melody):
    """The four channels of one section; melody is a list of
    (text, instrument, volume) pieces written one after another."""
    tracks = [Track(rows).drums(drums),
              Track(rows).line(bass, "bass"),
              Track(rows).line(pad, None),
              Track(rows)]
    for text, instrument, volume in melody:
        tracks[3].line(text, instrument, volume)
    cells = [t.finish() for t in tracks]
    return [list(row) for row in zip(*cells)]


# ---- the melodies ----------------------------------------------------------

THEME_A_FIRST = bars(
    "A4:4 C5:4 E5:6 D5:2", "C5:4 A4:4 F5:6 E5:2",
    "E5:4 G5:4 C5:6 D5:2", "D5v:8 B4:4 G4:4")
THEME_A = bars(
    THEME_A_FIRST,
    "A4:4 C5:4 E5:6 A5:2", "G5:4 F5:4 E5:4 C5:4",
    "D5:6 E5:2 G5:4 E5:4", "D5v:12 r:4")
THEME_A_CHORDS = "Am F C G Am F C G"

THEME_A2 = bars(
    "A5:6 G5:2 F5:4 E5:4", "D5:6 E5:2 G5v:8",
    "B5:6 A5:2 G5:4 E5:4", "A5v:12 E5:4",
    "F5:4 A5:4 B5:6 A5:2", "G5:4 D5:4 B4:4 D5:4",
    "E5:4 G#5:4 B5:6 G#5:2", "A5v:14 r:2")
THEME_A2_CHORDS = "F G Em Am F G E Am"

THEME_B = bars(
    "D5:3 D5:3 F5:2 A5:4 G5:4", "F5:3 D5:3 Bb4:2 D5:8",
    "E5:3 G5:3 C5:2 E5:4 G5:4", "A5:6 G5:2 E5:8",
    "D5:3 D5:3 F5:2 A5:4 Bb5:4", "A5:3 F5:3 D5:2 F5:8",
    "G5:3 E5:3 C5:2 E5:4 G5:4", "A5>v:16",
    "A5:2 F5:2 D5:2 F5:2 A5:2 F5:2 D5:2 F5:2",
    "Bb5:2 F5:2 D5:2 F5:2 Bb5:2 F5:2 D5:2 F5:2",
    "G5:2 E5:2 C5:2 E5:2 G5:2 E5:2 C5:2 E5:2",
    "A5:4 E5:4 C5:4 E5:4", "E5:4 G#5:4 B5v:8")
THEME_B_CHORDS = "Dm Bb C Am Dm Bb C Am Dm Bb C Am E"

# ---- the sections ------------------------------------------------------------


def intro():
    """Glow particles and the title logo: the pad swells, a bell spells the
    chords, hats creep in, a snare pickup leads into the groove."""
    bell = bars(
        "A4:2 C5:2 E5:2 A5:2 G5:2 E5:2 C5:2 E5:2",
        "A4@32:2 C5:2 E5:2 A5:2 B5:2 A5:2 E5:2 C5:2",
        "F4@36:2 A4:2 C5:2 F5:2 E5:2 C5:2 A4:2 C5:2",
        "F4@40:2 A4:2 C5:2 F5:2 G5:2 F5:2 C5:2 A4:2",
        "G4@44:2 B4:2 D5:2 G5:2 D5:2 B4:2 G4:2 B4:2",
        "E4@48:2 G#4:2 B4:2 E5:2 G#5:4 B5~:4", "r:4")
    return section(
        100,
        QUIET * 4 + "h...h...h...h..." + "h.h.h.h.h.h.h.hh" + "sSSR",
        bars("r:32", "F2@36:32", "G2@40:16", "E2@44:16", "r:4"),
        bars("r:1 Am<:31", "F:32", "G:16", "E~:16", "r:4"),
        [(bell, "bell", None)])


S1_BASS = "0:3 0:1 12:2 0:2 r:2 0:2 12:2 7:2"


def textured_cylinder():
    """The cylinder over the particles: the groove, then the main theme and
    its answer."""
    drums = (CRASH + GROOVE * 2 + GROOVE_B
             + CRASH + GROOVE * 6 + GROOVE_B
             + CRASH + GROOVE * 6 + FILL)
    counter = bars("E5:8 C5:8", "A4:8 C5:8", "G4:8 E5:8", "D5:8 B4~:8")
    return section(
        320, drums,
        bars(bass_line("Am F C G", S1_BASS, 44),
             bass_line(THEME_A_CHORDS + " " + THEME_A2_CHORDS, S1_BASS)),
        bars(whole_bars("Am F C G", 32),
             whole_bars(THEME_A_CHORDS + " " + THEME_A2_CHORDS)),
        [(counter, "bell", 30), (THEME_A, "lead", None),
         (THEME_A2, "lead", None)])


def tunnel():
    """The polar tunnel and the chrome sphere: octave bass, pad stabs and
    the second theme, climbing to an E major turn."""
    drums = CRASH + DRIVE * 3 + CRASH + DRIVE * 3 + CRASH + DRIVE * 3 + FILL
    stabs = " ".join(f"{c}:3 {c}:3 {c}:2 {c}~:8" for c in THEME_B_CHORDS.split())
    return section(
        208, drums,
        bass_line(THEME_B_CHORDS, "0:2 12:2 0:2 12:2 0:2 12:2 0:2 12:2"),
        stabs,
        [(THEME_B, "lead", None)])


S3_CHORDS = "C G Am Em F C Dm E"
S3_ARP = "0 1 2 3 2 1 2 1 0 1 2 4 3 2 1 2"


def rotozoom():
    """The rotozoomer: half-time drums under sixteenth arpeggios, then the
    bell takes a slow line over the same chords."""
    bell = bars("E5:8 G5:8", "D5:8 B4:8", "C5:8 E5:8", "B4:12 G#4:4")
    drums = (HALF_CRASH + HALF_TIME * 7 + HALF_CRASH + HALF_TIME * 2
             + HALF_TIME + FILL)
    chords = S3_CHORDS + " F G Am E Am"
    return section(
        208, drums,
        bass_line(chords, "0:6 0:2 12:4 7:4"),
        whole_bars(chords),
        [(arpeggio(S3_CHORDS, S3_ARP, 34), "lead", None),
         (bell, "bell", 40), ("A4v@40:8 r:8", "lead", None)])


S4_CHORDS = "F Em Dm Am F Em Dm Am F Em Dm Am E"


def julia():
    """The Julia set and the dot cube: a bell tune and a slow lead over
    light drums; a roll climbs out of it."""
    bell = bars("C5:4 A4:4 F5:8", "E5:4 B4:4 G5:8", "F5:4 D5:4 A5:8",
                "E5:16", "A5:4 G5:4 F5:4 C5:4", "B4:4 E5:4 G5:8",
                "A5:6 F5:2 D5:8", "C5:4 E5:4 A4:8")
    lead = bars("A4v:16", "B4v:16", "D5v:12 F5:4", "E5v:16", "G#4:8 B4:8")
    drums = (QUIET + LIGHT * 3 + LIGHT * 4 + FLOOR * 4
             + "K.S.K.S.RRRRRRRR")
    return section(
        208, drums,
        bass_line(S4_CHORDS, "0:12 7:2 12:2", 40),
        whole_bars(S4_CHORDS, 30),
        [(bell, "bell", 44), (lead, "lead", 44)])


S5_BASS = "0:2 0:2 12:2 0:2 0:2 12:2 0:2 7:2"


def plasma_mesh():
    """The plasma and the large mesh: a four-on-the-floor build, then both
    themes in full, and a two-bar break."""
    drums = ("C.h.k.h.k.h.k.hh" + SOFT_FLOOR * 2 + FILL + FLOOR * 3 + FILL
             + CRASH + DRIVE * 7 + CRASH + DRIVE * 6 + FILL
             + HALF_CRASH + FILL)
    build_chords = "Am F C G Am F C G"
    theme_chords = THEME_A_CHORDS + " " + THEME_A2_CHORDS
    hint = bars("r:64", arpeggio("Am F C G", "0 2 3 2 4 3 2 1 0 2 3 2 4 3 2 1",
                                 30))
    stab = "r:2 {0}':2 r:2 {0}':2 r:2 {0}':2 r:2 {0}':2"
    pad = bars(whole_bars(build_chords, 32),
               " ".join(stab.format(c) for c in
                        theme_chords.split()),
               whole_bars("F E"))
    return section(
        416, drums,
        bars(bass_line(build_chords, S5_BASS, 44),
             bass_line(theme_chords + " F E", S5_BASS)),
        pad,
        [(hint, "lead", None), (THEME_A, "lead", None),
         (THEME_A2, "lead", None), ("F5v:16 G#5:8 B5~:8", "lead", None)])


def finale():
    """The plasma cube: the theme's last word, high and driving."""
    lead = bars("A5:4 G5:4 E5:4 C5:4", "F5:4 E5:4 C5:4 A4:4",
                "G5:4 E5:4 C5:4 E5:4", "D5:4 G5:4 B5:8",
                "A5:4 F5:4 C5:4 A5:4", "G#5:4 B5>:4 E5~:8")
    chords = "Am F C G F E"
    return section(
        96, CRASH + DRIVE * 3 + DRIVE + FILL,
        bass_line(chords, "0:2 12:2 0:2 12:2 0:2 12:2 0:2 12:2"),
        whole_bars(chords),
        [(lead, "lead", 64)])


def credits():
    """The closing credits: pad and bell alone, the theme once more, soft
    hats under the names, a last A minor that dies before the screen goes
    black."""
    drums = "C" + "." * 15 + QUIET * 3 + "h...h...h...h..." * 4 + "h.h.h.h.h.h.h.h." * 3 + QUIET * 3
    bell = bars("E5:8 C5:8", "A4:8 C5:8", "G4:8 E5:8", "D5:8 B4:8")
    return section(
        224, drums,
        bars(bass_line("Am F C G Am F C G F G E", "0:16", 40),
             "A1~@40:32", "r:16"),
        bars(whole_bars("Am F C G Am F C G F G E"), "Am~:32", "r:16"),
        [(bell, "bell", 36), (THEME_A_FIRST, "bell", 44),
         ("F5:8 E5:8 D5:8 B4:8 G#4:8 B4:8", "bell", 40),
         ("A4~@44:32 r:16", "bell", None)])


# (scene, where the section must end in ms of song time, builder)
SECTIONS = (
    ("intro", 12928, intro),
    ("textured cylinder", 53376, textured_cylinder),
    ("tunnel", 80000, tunnel),
    ("rotozoom", 106816, rotozoom),
    ("julia", 133440, julia),
    ("plasma mesh", 186689, plasma_mesh),
    ("finale", 198978, finale),
    ("credits", 227755, credits),
)
