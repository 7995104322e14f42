# Signal building blocks for the module's samples: a deterministic noise
# source, one-pole filters, looped waves built from exact partials and the
# conversion to signed 8-bit data.
#
# A looped wave of L samples is made only of partials with a whole number
# of cycles in L, so the loop joins without a click; the part before the
# loop is the same wave under an envelope that reaches its steady value
# exactly where the loop starts.

import cmath
import math

TWO_PI = 2.0 * math.pi


def noise(count, seed):
    """count values in [-1, 1) from a xorshift32 generator: the same seed
    always gives the same samples, on any machine."""
    state = seed & 0xFFFFFFFF or 1
    out = []
    for _ in range(count):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        out.append(state / 2147483648.0 - 1.0)
    return out


def phase_of(index, seed):
    """A fixed pseudo-random start phase for partial number index."""
    h = (index * 2654435761 + seed * 40503) & 0xFFFFFFFF
    h ^= h >> 15
    return TWO_PI * (h & 0xFFFF) / 65536.0


def lowpass(signal, coefficient):
    """One-pole low-pass; coefficient in (0, 1], 1 passes everything."""
    out = []
    y = 0.0
    for x in signal:
        y += coefficient * (x - y)
        out.append(y)
    return out


def highpass(signal, coefficient):
    """The input minus its one-pole low-pass."""
    return [x - y for x, y in zip(signal, lowpass(signal, coefficient))]


def _inverse_fft(spectrum):
    """Unscaled inverse DFT of a power-of-two-long list of complex values."""
    n = len(spectrum)
    data = list(spectrum)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            data[i], data[j] = data[j], data[i]
    size = 2
    while size <= n:
        step = cmath.exp(2j * math.pi / size)
        half = size // 2
        twiddles = [step ** k for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                a = data[start + k]
                b = data[start + k + half] * twiddles[k]
                data[start + k] = a + b
                data[start + k + half] = a - b
        size *= 2
    return data


def looped_wave(length, partials):
    """One loop of length samples (a power of two) summing
    amp * sin(2 pi cycles t / length + phase) over (cycles, amp, phase);
    every cycles value must lie below length / 2."""
    spectrum = [0j] * length
    for cycles, amp, phase in partials:
        if not 0 < cycles < length // 2:
            raise ValueError(f"partial with {cycles} cycles in {length}")
        spectrum[cycles] += amp * cmath.exp(1j * phase)
    return [v.imag for v in _inverse_fft(spectrum)]


def harmonics(cycles, length, rolloff, seed, limit=None, gain=1.0):
    """Partials of a sawtooth-like tone with cycles fundamental cycles per
    loop: harmonic k has amplitude gain / k / (1 + (k / rolloff)^2)."""
    parts = []
    k = 1
    while k * cycles < length // 2 and (limit is None or k <= limit):
        amp = gain / k / (1.0 + (k / rolloff) ** 2)
        parts.append((k * cycles, amp, phase_of(k, seed)))
        k += 1
    return parts


def tile(loop, count):
    """count samples of the looped wave, starting at its first sample."""
    return [loop[t % len(loop)] for t in range(count)]


def to_int8(signal, peak=126.0):
    """Scales the signal to the given peak and rounds it to signed bytes."""
    top = max(abs(v) for v in signal) or 1.0
    return [max(-128, min(127, int(round(v * peak / top)))) for v in signal]


def soft_clip(signal, drive):
    """tanh saturation that keeps small values at their size."""
    return [math.tanh(v * drive) / drive for v in signal]


def exp_decay(t, seconds):
    return math.exp(-t / seconds)
