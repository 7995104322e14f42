# The module's synthesised instruments and how the score addresses them.
#
# Pitched samples hold a whole number of samples per period, so a sample
# whose period is P samples sounds at rate / P: with libmikmod's 8363 Hz at
# note C-2, a 32-sample period gives C4 there, 64 gives C3, 128 gives C2.
# Drums are rendered for the rate of the one note they are played at.

import functools
import math

from modfile import Sample, libmikmod_rate
from synth import (TWO_PI, exp_decay, harmonics, highpass, looped_wave,
                   lowpass, noise, soft_clip, tile, to_int8)

NOTE_C2 = 12               # note index of C-2 in the period table
NOTE_C3 = 24
NOTE_B3 = 35


def _even(n):
    return n + (n & 1)


def _one_shot(signal):
    """Signed bytes of a sample played once: it starts with two zero bytes
    (the word a ProTracker player repeats after the end) and fades to 0."""
    fade = min(64, len(signal) // 4)
    for i in range(fade):
        signal[len(signal) - 1 - i] *= i / fade
    data = [0, 0] + to_int8(signal)
    if len(data) & 1:
        data.append(0)
    return data


def _looped(name, attack, wave, volume):
    """A sample made of its attack part followed by one loop of the
    periodic wave, taken up where the attack leaves it."""
    start = len(attack)
    loop = [wave[(start + t) % len(wave)] for t in range(len(wave))]
    data = to_int8(attack + loop)
    return Sample(name, data, volume, start, len(loop))


def _crossfade(dark, bright, count, shape):
    """count samples moving from the bright wave to the dark one; the
    weight of the bright wave is (1 - t / count) ** shape, 0 at the end."""
    out = []
    for t in range(count):
        w = (1.0 - t / count) ** shape
        out.append(dark[t % len(dark)] * (1.0 - w) + bright[t % len(bright)] * w)
    return out


def _ramp_in(signal, count):
    for t in range(min(count, len(signal))):
        signal[t] *= t / count
    return signal


# ---- drums ---------------------------------------------------------------

def _kick_wave(rate, seconds):
    n = _even(int(rate * seconds))
    click = lowpass(noise(n, 11), 0.5)
    out = []
    phase = 0.0
    for t in range(n):
        s = t / rate
        freq = 46.0 + 125.0 * exp_decay(s, 0.03)
        phase += TWO_PI * freq / rate
        body = math.sin(phase) * exp_decay(s, 0.22)
        out.append(body + 0.35 * click[t] * exp_decay(s, 0.0025))
    return soft_clip(out, 1.6)


def kick():
    rate = libmikmod_rate(NOTE_C3)
    return Sample("kick", _one_shot(_kick_wave(rate, 0.40)), 64)


def snare():
    rate = libmikmod_rate(NOTE_C3)
    n = _even(int(rate * 0.30))
    hiss = lowpass(highpass(noise(n, 23), 0.25), 0.75)
    out = []
    phase = 0.0
    for t in range(n):
        s = t / rate
        phase += TWO_PI * (175.0 + 60.0 * exp_decay(s, 0.015)) / rate
        tone = math.sin(phase) * exp_decay(s, 0.045)
        out.append(0.8 * tone + 1.1 * hiss[t] * exp_decay(s, 0.09))
    return Sample("snare", _one_shot(soft_clip(out, 1.3)), 64)


def _hat_wave(rate, seconds, decay, seed):
    n = _even(int(rate * seconds))
    # Square partials at inharmonic ratios give the metal; noise the air.
    squares = (317.0, 465.0, 571.0, 807.0, 1163.0, 1521.0)
    hiss = noise(n, seed)
    raw = []
    for t in range(n):
        s = t / rate
        metal = sum(1.0 if math.sin(TWO_PI * f * s) >= 0 else -1.0
                    for f in squares) / len(squares)
        raw.append(0.6 * metal + hiss[t])
    bright = highpass(highpass(raw, 0.55), 0.55)
    return [v * exp_decay(t / rate, decay) for t, v in enumerate(bright)]


def hat_closed():
    rate = libmikmod_rate(NOTE_B3)
    return Sample("hihat", _one_shot(_hat_wave(rate, 0.09, 0.022, 37)), 40)


def hat_open():
    rate = libmikmod_rate(NOTE_B3)
    return Sample("open hihat", _one_shot(_hat_wave(rate, 0.45, 0.14, 41)), 36)


def kick_crash():
    """Kick and crash in one sample, so a section's downbeat costs one
    channel; the crash is cut by the next drum hit."""
    rate = libmikmod_rate(NOTE_B3)
    n = _even(int(rate * 0.9))
    hit = _kick_wave(rate, 0.40)
    wash = highpass(highpass(noise(n, 53), 0.35), 0.35)
    out = []
    for t in range(n):
        body = hit[t] if t < len(hit) else 0.0
        out.append(body + 0.55 * wash[t] * exp_decay(t / rate, 0.35))
    return Sample("kick+crash", _one_shot(out), 64)


# ---- pitched -------------------------------------------------------------

def bass():
    """Period 128 (C2 at C-2): a dark sawtooth that opens bright and
    closes within a quarter of a second."""
    loop_len, cycles = 1024, 8
    dark = looped_wave(loop_len, harmonics(cycles, loop_len, 3.2, 5))
    bright = looped_wave(loop_len, harmonics(cycles, loop_len, 16.0, 5))
    attack = _ramp_in(_crossfade(dark, bright, 2048, 2.5), 8)
    return _looped("bass", attack, dark, 52)


def lead():
    """Period 32 (C4 at C-2): three sawtooths a cycle apart over a
    4096-sample loop, a slow chorus; brighter for its first notes."""
    loop_len, cycles = 4096, 128

    def voices(rolloff):
        parts = harmonics(cycles, loop_len, rolloff, 7)
        parts += harmonics(cycles - 1, loop_len, rolloff, 8, gain=0.45)
        parts += harmonics(cycles + 1, loop_len, rolloff, 9, gain=0.45)
        return looped_wave(loop_len, parts)

    dark = voices(5.0)
    attack = _ramp_in(_crossfade(dark, voices(14.0), 1024, 2.0), 16)
    return _looped("lead", attack, dark, 56)


def _pad(name, intervals, seed):
    """Period 64 at the root (C3 at C-2): a chord of four tones, each three
    slightly detuned sawtooths with soft highs, looped over 16384 samples
    in which every partial makes whole cycles."""
    loop_len, root = 16384, 256
    parts = []
    for v, (semitones, gain) in enumerate(intervals):
        cycles = round(root * 2.0 ** (semitones / 12.0))
        for d, detune_gain in ((-1, 0.7), (0, 1.0), (1, 0.7)):
            parts += harmonics(cycles + d, loop_len, 3.0, seed + 3 * v + d,
                               gain=gain * detune_gain)
    loop = looped_wave(loop_len, parts)
    attack = _ramp_in(tile(loop, 768), 384)
    return _looped(name, attack, loop, 40)


def pad_minor():
    return _pad("pad minor", ((0, 1.0), (3, 0.8), (7, 0.8), (12, 0.45)), 100)


def pad_major():
    return _pad("pad major", ((0, 1.0), (4, 0.8), (7, 0.8), (12, 0.45)), 200)


def bell():
    """Period 32 (C4 at C-2): a struck bar, its upper partials dying first."""
    rate = libmikmod_rate(NOTE_C3)
    n = _even(int(rate * 1.5))
    partials = ((1.0, 1.0, 0.9), (2.0, 0.3, 0.5), (3.0, 0.18, 0.35),
                (4.16, 0.16, 0.22), (5.43, 0.09, 0.15), (6.79, 0.05, 0.1))
    out = []
    for t in range(n):
        s = t / rate
        v = 0.0
        for ratio, amp, decay in partials:
            v += amp * math.sin(TWO_PI * ratio * t / 32.0) * exp_decay(s, decay)
        out.append(v)
    return Sample("bell", _one_shot(_ramp_in(out, 12)), 28)


# name: (builder, real pitch (MIDI) at C-2, note for unpitched samples)
INSTRUMENTS = {
    "kick":       (kick, None, NOTE_C3),
    "snare":      (snare, None, NOTE_C3),
    "hat":        (hat_closed, None, NOTE_B3),
    "open_hat":   (hat_open, None, NOTE_B3),
    "kick_crash": (kick_crash, None, NOTE_B3),
    "bass":       (bass, 36, None),
    "lead":       (lead, 60, None),
    "pad_minor":  (pad_minor, 48, None),
    "pad_major":  (pad_major, 48, None),
    "bell":       (bell, 60, None),
}

INSTRUMENT_ORDER = tuple(INSTRUMENTS)


def sample_number(name):
    return INSTRUMENT_ORDER.index(name) + 1


@functools.cache
def built(name):
    """The instrument's sample, rendered once."""
    return INSTRUMENTS[name][0]()


def build_samples():
    return [built(name) for name in INSTRUMENT_ORDER]
