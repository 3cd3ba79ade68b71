#!/usr/bin/python3
# Debian's python3 on purpose: numpy comes from the python3-numpy package (tools/install-deps.sh).
"""Synthesises Wobbleton's sounds into assets/.

    Jazzy.wav              32 s music loop: walking bass, electric piano comping, vibraphone tune,
                           brushes, ride cymbal (F major, 120 bpm swing, 16 bars)
    BackgroundAmbient.wav  30 s outdoor ambience loop: gusting wind, leaves, distant birds
    sounds/coinSpin.ogg    3.2 s: a coin flicked on a table, spinning faster and faster, settling flat
    sounds/*.wav           the effects of a throw (creak, whoosh, clacks, chime, falling whistle),
                           the end of a match (fanfare, draw phrase) and the menu's click

Everything is deterministic: fixed seeds, no clock, no file input. The two loops are mixed
circularly (a note or reverb tail that runs past the end of the loop is added to its beginning,
and every filter is a circular FFT filter), so the last sample flows into the first one and the
loops repeat without a click.

Usage: tools/make-sounds.py [output-folder]   (default: assets/ beside tools/)
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

LOOP_RATE = 22050  # the two loops: mono, 22.05 kHz, 16 bit
COIN_RATE = 44100  # the coin's metallic ring needs the higher band; Ogg keeps it small


# ---------------------------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------------------------

def rng(seed):
    return np.random.Generator(np.random.PCG64(seed))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Loop:
    """A circular mixing buffer: whatever runs past the end wraps round to the start."""

    def __init__(self, seconds, rate):
        self.rate = rate
        self.n = int(round(seconds * rate))
        self.buf = np.zeros(self.n)

    def add(self, start_seconds, signal, gain=1.0):
        start = int(round(start_seconds * self.rate)) % self.n
        signal = np.asarray(signal) * gain
        while len(signal):
            take = min(len(signal), self.n - start)
            self.buf[start:start + take] += signal[:take]
            signal = signal[take:]
            start = 0


def circular_filter(x, rate, gain_of_hz):
    """Zero-phase filter over the whole (periodic) signal; keeps a loop seamless."""
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    return np.fft.irfft(spectrum * gain_of_hz(freqs), n=len(x))


def lowpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass(lo, hi, order=2):
    lp, hp = lowpass(hi, order), highpass(lo, order)
    return lambda f: lp(f) * hp(f)


def circular_reverb(x, rate, seconds, decay, wet, seed, tone_hz=5000.0):
    """Convolves with a decaying-noise impulse response, circularly (FFT), and mixes it in."""
    r = rng(seed)
    n = int(seconds * rate)
    t = np.arange(n) / rate
    ir = (r.random(n) * 2.0 - 1.0) * np.exp(-t / decay)
    ir[: int(0.012 * rate)] = 0.0  # a short pre-delay keeps the dry attack clear
    ir = circular_filter(np.pad(ir, (0, len(x) - n)), rate, lowpass(tone_hz, 1))
    ir /= np.sqrt(np.sum(ir ** 2))
    wet_signal = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir), n=len(x))
    return x + wet * wet_signal


def rms(x):
    return float(np.sqrt(np.mean(x ** 2)))


def at_rms(x, db):
    return x * (10.0 ** (db / 20.0) / max(rms(x), 1e-12))


def write_wav(path, signal, rate):
    pcm = np.clip(np.round(signal * 32767.0), -32768, 32767).astype('<i2')
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def normalise_peak(x, db):
    return x * (10.0 ** (db / 20.0) / np.max(np.abs(x)))


# ---------------------------------------------------------------------------------------------
# Jazzy.wav: the music loop
# ---------------------------------------------------------------------------------------------

BPM = 120.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 16
SWING = 0.64  # where the off-beat eighth falls, as a fraction of the beat (2/3 = triplet swing)

# Chords, two per bar where given. Voicings are rootless (the bass plays the roots), MIDI numbers,
# chosen to move by small steps from one chord to the next.
VOICINGS = {
    'Fmaj7': [52, 55, 57, 60],   # E G A C     (7 9 3 5)
    'D7': [54, 59, 60, 63],      # F# B C Eb   (3 13 7 b9)
    'D7b': [48, 51, 54, 59],     # C Eb F# B   (7 b9 3 13)
    'Gm7': [53, 57, 58, 62],     # F A Bb D    (7 9 b3 5)
    'C7': [52, 57, 58, 62],      # E A Bb D    (3 13 7 9)
    'Am7': [55, 59, 60, 64],     # G B C E     (7 9 b3 5)
    'Am7b': [48, 52, 55, 59],    # C E G B     (b3 5 7 9)
    'F7': [51, 55, 57, 62],      # Eb G A D    (7 9 3 13)
    'Bbmaj7': [50, 53, 57, 60],  # D F A C     (3 5 7 9)
    'Bbm7': [49, 53, 56, 60],    # Db F Ab C   (b3 5 7 9)
    'Eb7': [49, 53, 55, 60],     # Db F G C    (7 9 3 13)
}
ROOTS = {'F': 29, 'D': 38, 'G': 31, 'C': 36, 'A': 33, 'Bb': 34, 'Eb': 39}
CHORD_ROOT = {'Fmaj7': 'F', 'D7': 'D', 'D7b': 'D', 'Gm7': 'G', 'C7': 'C', 'Am7': 'A', 'Am7b': 'A',
              'F7': 'F', 'Bbmaj7': 'Bb', 'Bbm7': 'Bb', 'Eb7': 'Eb'}
# Chord tones above the root (semitones) the walking bass may use on beats 2 and 3.
CHORD_TONES = {'Fmaj7': [4, 7, 9], 'D7': [4, 7, 10], 'D7b': [4, 7, 10], 'Gm7': [3, 7, 10],
               'C7': [4, 7, 10], 'Am7': [3, 7, 10], 'Am7b': [3, 7, 10], 'F7': [4, 7, 10],
               'Bbmaj7': [4, 7, 9], 'Bbm7': [3, 7, 10], 'Eb7': [4, 7, 10]}

PROGRESSION = [
    ['Fmaj7'], ['D7'], ['Gm7'], ['C7'],
    ['Am7'], ['D7'], ['Gm7'], ['C7'],
    ['Fmaj7'], ['F7'], ['Bbmaj7'], ['Bbm7', 'Eb7'],
    ['Am7b', 'D7b'], ['Gm7', 'C7'], ['Fmaj7', 'D7b'], ['Gm7', 'C7'],
]

# The tune, on vibraphone: (bar, eighth 0..7, MIDI note, length in eighths).
MELODY = [
    (0, 0, 69, 3), (0, 3, 72, 1), (0, 4, 76, 2), (0, 6, 74, 2),
    (1, 0, 72, 2), (1, 2, 69, 1), (1, 3, 66, 4),
    (2, 1, 70, 1), (2, 2, 74, 1), (2, 3, 77, 3), (2, 6, 76, 2),
    (3, 0, 74, 1), (3, 1, 70, 1), (3, 2, 67, 2), (3, 4, 64, 3),
    (4, 1, 76, 1), (4, 2, 79, 2), (4, 4, 76, 1), (4, 5, 72, 3),
    (5, 2, 75, 1), (5, 3, 74, 1), (5, 4, 72, 1), (5, 5, 69, 1), (5, 6, 66, 2),
    (6, 0, 67, 2), (6, 2, 70, 1), (6, 3, 74, 3), (6, 7, 77, 1),
    (7, 0, 76, 3), (7, 3, 74, 1), (7, 4, 72, 2), (7, 6, 70, 2),
    (8, 0, 69, 4), (8, 5, 72, 1), (8, 6, 74, 1), (8, 7, 77, 1),
    (9, 0, 75, 3), (9, 3, 74, 1), (9, 4, 72, 2), (9, 6, 69, 2),
    (10, 0, 74, 3), (10, 4, 77, 2), (10, 6, 81, 2),
    (11, 0, 77, 2), (11, 2, 73, 2), (11, 4, 79, 2), (11, 6, 77, 1), (11, 7, 73, 1),
    (12, 0, 72, 3), (12, 3, 76, 1), (12, 4, 72, 1), (12, 5, 69, 1), (12, 6, 66, 2),
    (13, 0, 70, 2), (13, 2, 74, 1), (13, 3, 70, 1), (13, 4, 64, 2), (13, 6, 67, 2),
    (14, 0, 65, 3), (14, 4, 66, 1), (14, 5, 69, 1), (14, 6, 72, 1), (14, 7, 75, 1),
    (15, 0, 74, 2), (15, 2, 70, 2), (15, 4, 76, 3), (15, 7, 72, 1),
]

# Piano comping, per bar: (eighth, length in eighths, which chord of the bar: 0 or 1, or 2 = the
# next bar's first chord, played early as a push).
COMPING = [
    [(0, 2, 0), (3, 2, 0)],            # Charleston
    [(1, 1, 0), (4, 3, 0)],
    [(0, 3, 0), (7, 1, 2)],            # push into the next bar
    [(2, 1, 0), (5, 2, 0)],
    [(0, 2, 0), (3, 1, 0), (6, 2, 0)],
    [(1, 2, 0), (5, 3, 0)],
    [(0, 2, 0), (3, 2, 0)],
    [(2, 2, 0), (7, 1, 2)],
    [(0, 4, 0), (5, 2, 0)],
    [(1, 1, 0), (3, 3, 0)],
    [(0, 2, 0), (3, 2, 0), (6, 1, 0)],
    [(0, 2, 0), (4, 3, 1)],
    [(0, 2, 0), (3, 1, 0), (4, 2, 1), (7, 1, 1)],
    [(1, 2, 0), (4, 2, 1), (6, 1, 1)],
    [(0, 3, 0), (4, 2, 1)],
    [(1, 2, 0), (4, 2, 1), (7, 1, 2)],
]


def eighth_time(bar, eighth):
    beat, off = divmod(eighth, 2)
    return bar * BAR + (beat + (SWING if off else 0.0)) * BEAT


def eighths_length(bar, eighth, length):
    return eighth_time(bar, eighth + length) - eighth_time(bar, eighth)


def bass_line():
    """Walking bass: roots on each chord change, chord tones between, a chromatic or scale step
    approach into the next root. Octaves chosen for the smallest leap, roots within E1..C3."""
    r = rng(7)
    chords = []  # (start beat, beats, chord)
    for bar, names in enumerate(PROGRESSION):
        beats = 4 // len(names)
        for i, name in enumerate(names):
            chords.append((bar * 4 + i * beats, beats, name))

    def near(pitch_class_note, previous):
        options = [pitch_class_note + 12 * k for k in range(-3, 4)]
        options = [p for p in options if 28 <= p <= 48]
        return min(options, key=lambda p: (abs(p - previous), p))

    notes = []
    previous = 41
    for idx, (start, beats, name) in enumerate(chords):
        nxt = chords[(idx + 1) % len(chords)][2]
        root = near(ROOTS[CHORD_ROOT[name]], previous)
        next_root_pc = ROOTS[CHORD_ROOT[nxt]]
        line = [root]
        if beats == 4:
            tones = CHORD_TONES[name]
            up = r.random() < 0.5 or root < 33
            second = root + (tones[0] if up else tones[1] - 12)
            third = root + (tones[1] if up else tones[0] - 12 + (2 if r.random() < 0.5 else 0))
            if r.random() < 0.35:
                third = root + (tones[2] if up else -2)
            line += [second, third]
        # the approach note: a half step above or below the next root, near the last note
        target = near(next_root_pc, line[-1])
        approach = target + (1 if r.random() < 0.5 else -1)
        if approach == line[-1]:  # never repeat the note just played
            approach = 2 * target - approach
        line.append(approach)
        for i, note in enumerate(line):
            while note > 52:  # fold into the bass's range by octaves, keeping the harmony
                note -= 12
            while note < 28:
                note += 12
            notes.append((start + i, note))
            previous = notes[-1][1]
    return notes


def pluck_bass(freq, length, velocity, rate, noise):
    n = int((length + 0.3) * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    for k in range(1, 14):
        fk = k * freq * (1.0 + 0.0003 * k * k)
        if fk > 4500:
            break
        amp = abs(np.sin(np.pi * k * 0.2)) / k ** 1.05
        tau = 1.1 / (1.0 + 0.7 * (k - 1))
        out += amp * np.exp(-t / tau) * np.sin(2 * np.pi * fk * t + 0.3 * k)
    out *= 1.0 - np.exp(-t / 0.006)
    thump = noise[:n] * np.exp(-t / 0.018) * 0.35
    out = (out + thump) * velocity
    release = np.where(t > length, np.exp(-(t - length) / 0.035), 1.0)
    return out * release


def rhodes(freq, length, velocity, rate):
    n = int((length + 0.5) * rate)
    t = np.arange(n) / rate
    index = (0.6 + 1.6 * velocity) * np.exp(-t / 0.22) + 0.25
    voice = np.zeros(n)
    for detune in (1.0, 1.0017):
        f = freq * detune
        voice += np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t))
    decay = 1.6 * (220.0 / freq) ** 0.35
    env = (1.0 - np.exp(-t / 0.003)) * np.exp(-t / decay)
    env *= np.where(t > length, np.exp(-(t - length) / 0.09), 1.0)
    return voice * env * velocity


def vibraphone(freq, length, velocity, rate, noise):
    n = int((length + 0.9) * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 2.2), (4.0, 0.22, 0.45), (10.0, 0.05, 0.11)):
        f = freq * ratio
        if f < rate / 2 - 500:
            out += amp * np.exp(-t / tau) * np.sin(2 * np.pi * f * t)
    out *= 1.0 - np.exp(-t / 0.002)
    out *= 1.0 - 0.22 * (0.5 + 0.5 * np.sin(2 * np.pi * 5.2 * t - np.pi / 2))  # motor tremolo
    out += noise[:n] * np.exp(-t / 0.004) * 0.25  # mallet
    out *= np.where(t > length, np.exp(-(t - length) / 0.18), 1.0)  # damper
    return out * velocity


def make_music():
    rate = LOOP_RATE
    seconds = BARS * BAR
    r = rng(1913)

    # Noise sources, filtered once, sliced per hit.
    white = r.random(rate * 4) * 2.0 - 1.0
    thump_noise = circular_filter(white, rate, lowpass(180, 2))
    thump_noise /= np.max(np.abs(thump_noise))
    mallet_noise = circular_filter(white, rate, bandpass(1500, 5000, 1))
    mallet_noise /= np.max(np.abs(mallet_noise))
    brush_noise = circular_filter(r.random(rate * 6) * 2.0 - 1.0, rate, bandpass(1800, 8000, 2))
    brush_noise /= np.max(np.abs(brush_noise))
    hat_noise = circular_filter(r.random(rate * 2) * 2.0 - 1.0, rate, highpass(6500, 3))
    hat_noise /= np.max(np.abs(hat_noise))

    def jitter():
        return (r.random() - 0.5) * 0.012

    # --- walking bass
    bass = Loop(seconds, rate)
    for beat, note in bass_line():
        velocity = (0.95 if beat % 2 == 0 else 0.82) + 0.08 * r.random()
        start = beat * BEAT + jitter()
        offset = int(r.random() * rate)
        sig = pluck_bass(midi_hz(note), BEAT * 0.93, velocity, rate,
                         np.roll(thump_noise, offset))
        bass.add(start, sig)

    # --- electric piano comping
    piano = Loop(seconds, rate)
    for bar, hits in enumerate(COMPING):
        for eighth, length, which in hits:
            if which == 2:
                chord = PROGRESSION[(bar + 1) % BARS][0]
            else:
                chord = PROGRESSION[bar][which]
            start = eighth_time(bar, eighth) + jitter()
            dur = eighths_length(bar, eighth, length) * 0.9
            velocity = 0.55 + 0.3 * r.random() + (0.1 if eighth % 2 else 0.0)
            for i, note in enumerate(VOICINGS[chord]):
                roll = i * 0.006  # fingers land a touch apart
                piano.add(start + roll, rhodes(midi_hz(note), dur, velocity * (0.9 + 0.1 * i), rate))

    # --- vibraphone tune
    vibes = Loop(seconds, rate)
    for bar, eighth, note, length in MELODY:
        start = eighth_time(bar, eighth) + jitter()
        dur = eighths_length(bar, eighth, length) * 0.95
        velocity = 0.75 + 0.2 * r.random() + (0.1 if eighth % 2 == 0 and eighth % 4 == 0 else 0.0)
        vibes.add(start, vibraphone(midi_hz(note), dur, velocity, rate,
                                    np.roll(mallet_noise, int(r.random() * rate))))

    # --- drums: brushes on the snare, ride cymbal, hi-hat foot, a feathered bass drum
    drums = Loop(seconds, rate)
    n_total = int(seconds * rate)
    t_all = np.arange(n_total) / rate
    # the left-hand sweep: one circle per beat, loudest as the brush passes the front of the head
    phase = (t_all / BEAT) % 1.0
    sweep_env = 0.35 + 0.65 * np.sin(np.pi * phase) ** 2
    sweep_noise = circular_filter(rng(5).random(n_total) * 2.0 - 1.0, rate, bandpass(1200, 6000, 2))
    sweep = sweep_noise * sweep_env / np.max(np.abs(sweep_noise))
    drums.add(0.0, sweep * 0.05)

    tap_len = int(0.25 * rate)
    t_tap = np.arange(tap_len) / rate
    for bar in range(BARS):
        for beat in range(4):
            base = bar * BAR + beat * BEAT
            # right-hand brush taps: strong on 2 and 4, the swung "a" before 2 and 4 ghosted
            strength = 1.0 if beat % 2 == 1 else 0.45
            off = int(r.random() * rate * 5)
            tap = brush_noise[off:off + tap_len] * np.exp(-t_tap / 0.07) * (1 - np.exp(-t_tap / 0.003))
            body = np.sin(2 * np.pi * 190 * t_tap) * np.exp(-t_tap / 0.035) * 0.3
            drums.add(base + jitter(), (tap + body) * strength * 0.35)
            if beat % 2 == 0:
                off = int(r.random() * rate * 5)
                ghost = brush_noise[off:off + tap_len] * np.exp(-t_tap / 0.05)
                drums.add(base + SWING * BEAT + jitter(), ghost * 0.14)
            # hi-hat foot on 2 and 4
            if beat % 2 == 1:
                off = int(r.random() * rate)
                chick = hat_noise[off:off + tap_len // 4] * np.exp(-t_tap[:tap_len // 4] / 0.012)
                drums.add(base + 0.004, chick * 0.18)
            # feathered bass drum on every beat, barely there
            kick_t = t_tap
            pitch = 55 + 35 * np.exp(-kick_t / 0.02)
            kick = np.sin(2 * np.pi * np.cumsum(pitch) / rate) * np.exp(-kick_t / 0.12)
            drums.add(base, kick * 0.22)

    # ride cymbal, played softly: ding, ding-a ding, ding-a
    ride_len = int(1.6 * rate)
    t_ride = np.arange(ride_len) / rate
    pr = rng(77)
    # a dense, inharmonic cluster of partials reads as metal; a few alone would read as a chord
    partials = [(2600 + 7000 * pr.random() ** 1.3, 0.3 + 0.7 * pr.random(), pr.random() * 6.28)
                for _ in range(60)]
    ride_tone = sum(a * np.sin(2 * np.pi * f * t_ride + p) for f, a, p in partials)
    ride_tone /= np.max(np.abs(ride_tone))
    ride_wash = circular_filter(pr.random(ride_len) * 2.0 - 1.0, rate, bandpass(3500, 9000, 2))
    ride_wash /= np.max(np.abs(ride_wash))
    ride = (0.4 * ride_tone + 0.6 * ride_wash) * np.exp(-t_ride / 0.45)
    ride *= 1.0 - np.exp(-t_ride / 0.002)
    ping = ride_wash * np.exp(-t_ride / 0.012)  # the brush landing on the cymbal
    for bar in range(BARS):
        for beat, off in ((0, 0), (1, 0), (1, 1), (2, 0), (3, 0), (3, 1)):
            start = bar * BAR + (beat + (SWING if off else 0.0)) * BEAT + jitter()
            level = 0.55 if off else (0.8 if beat % 2 else 0.65)
            drums.add(start, (ride + 0.4 * ping) * level * 0.28)

    # --- mix: each part at a set loudness, then a small room
    mix = (at_rms(bass.buf, -17.0) + at_rms(piano.buf, -22.5) + at_rms(vibes.buf, -21.0)
           + at_rms(drums.buf, -25.0))
    mix = circular_filter(mix, rate, lambda f: highpass(35, 2)(f) * lowpass(9000, 2)(f))
    mix = circular_reverb(mix, rate, 1.2, 0.22, 0.22, seed=31, tone_hz=4500)
    mix -= np.mean(mix)
    return normalise_peak(mix, -1.5), rate


# ---------------------------------------------------------------------------------------------
# BackgroundAmbient.wav: wind and distant birds
# ---------------------------------------------------------------------------------------------

def periodic_wobble(n, rate, seconds, r, components, lo, hi):
    """A slow random curve that repeats exactly every `seconds` (whole cycles only)."""
    t = np.arange(n) / rate
    curve = np.zeros(n)
    for _ in range(components):
        cycles = int(r.integers(lo, hi + 1))
        curve += (0.5 + r.random()) / cycles * np.sin(2 * np.pi * cycles * t / seconds + r.random() * 6.283)
    curve -= curve.min()
    return curve / curve.max()


def bird_whistle(rate, r):
    """A two-note clear whistle, 'fee-bee'."""
    parts = []
    f1 = 3600 + 500 * r.random()
    for f_start, f_end, length in ((f1, f1 * 0.98, 0.32), (f1 * 0.84, f1 * 0.82, 0.36)):
        n = int(length * rate)
        t = np.arange(n) / rate
        f = np.linspace(f_start, f_end, n)
        env = np.sin(np.pi * t / length) ** 1.5
        parts.append(np.sin(2 * np.pi * np.cumsum(f) / rate) * env)
        parts.append(np.zeros(int(0.08 * rate)))
    return np.concatenate(parts)


def bird_trill(rate, r):
    """A run of quick falling chirps."""
    count = int(r.integers(7, 13))
    gap = 0.055 + 0.02 * r.random()
    top = 4800 + 800 * r.random()
    out = np.zeros(int((count * gap + 0.2) * rate))
    for i in range(count):
        length = 0.035
        n = int(length * rate)
        t = np.arange(n) / rate
        f = np.linspace(top, top * 0.62, n) * (1.0 - 0.01 * i)
        chirp = np.sin(2 * np.pi * np.cumsum(f) / rate) * np.sin(np.pi * t / length) ** 2
        start = int(i * gap * rate)
        out[start:start + n] += chirp * (0.6 + 0.4 * np.sin(np.pi * (i + 1) / (count + 1)))
    return out


def bird_warble(rate, r):
    """A short song of gliding notes."""
    notes = int(r.integers(4, 7))
    pieces = []
    for _ in range(notes):
        length = 0.08 + 0.1 * r.random()
        n = int(length * rate)
        t = np.arange(n) / rate
        f0 = 2400 + 1600 * r.random()
        f1 = f0 * (0.8 + 0.45 * r.random())
        f = np.linspace(f0, f1, n) + 120 * np.sin(2 * np.pi * 28 * t)
        env = np.sin(np.pi * t / length) ** 2
        tone = np.sin(2 * np.pi * np.cumsum(f) / rate) + 0.15 * np.sin(4 * np.pi * np.cumsum(f) / rate)
        pieces.append(tone * env)
        pieces.append(np.zeros(int((0.03 + 0.06 * r.random()) * rate)))
    return np.concatenate(pieces)


def dove_coo(rate, r):
    """A wood pigeon far off: coo-COO-coo, coo-coo."""
    base = 470 + 60 * r.random()
    pattern = ((0.28, 1.0, 0.9), (0.55, 1.06, 1.0), (0.3, 1.0, 0.8), (0.3, 0.98, 0.7), (0.35, 0.96, 0.6))
    pieces = []
    for length, ratio, level in pattern:
        n = int(length * rate)
        t = np.arange(n) / rate
        f = base * ratio * (1.0 + 0.03 * np.sin(np.pi * t / length))
        ph = 2 * np.pi * np.cumsum(f) / rate
        tone = np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
        env = np.sin(np.pi * t / length) ** 2
        pieces.append(tone * env * level)
        pieces.append(np.zeros(int(0.12 * rate)))
    return np.concatenate(pieces)


def make_ambience():
    rate = LOOP_RATE
    seconds = 30.0
    n = int(seconds * rate)
    r = rng(2024)

    def band(lo, hi, order=2):
        noise = r.random(n) * 2.0 - 1.0
        shaped = circular_filter(noise, rate, lambda f: bandpass(lo, hi, order)(f) / np.sqrt(np.maximum(f, 20.0)))
        return shaped / rms(shaped)

    # Wind in three bands whose loudness rises and falls on their own slow, periodic curves.
    rumble = band(30, 220) * (0.35 + 0.65 * periodic_wobble(n, rate, seconds, r, 5, 2, 9))
    gust_curve = periodic_wobble(n, rate, seconds, r, 6, 2, 12)
    whoosh = band(250, 1100) * (0.1 + 0.9 * gust_curve ** 1.6)
    leaves_curve = np.roll(gust_curve, int(0.4 * rate)) ** 2.2  # leaves follow the gusts a little later
    flutter = 0.6 + 0.4 * periodic_wobble(n, rate, seconds, r, 8, 40, 140)
    leaves = band(2500, 7000, 3) * leaves_curve * flutter
    wind = 1.0 * rumble + 0.55 * whoosh + 0.22 * leaves

    birds = Loop(seconds, rate)
    calls = [(1.2, bird_whistle), (4.9, bird_trill), (7.4, bird_warble), (10.8, dove_coo),
             (13.1, bird_whistle), (16.6, bird_warble), (19.0, bird_trill), (21.7, dove_coo),
             (24.3, bird_warble), (27.6, bird_whistle), (29.2, bird_trill)]
    for start, call in calls:
        level = 0.25 + 0.35 * r.random()
        sig = call(rate, r)
        birds.add(start + 0.3 * r.random(), sig * level)
    # distance: the air takes the top off, the trees and ground give a soft echo
    far_birds = circular_filter(birds.buf, rate, lowpass(6000, 1))
    far_birds = circular_reverb(far_birds, rate, 1.6, 0.3, 0.45, seed=99, tone_hz=3500)

    mix = at_rms(wind, -33.0) + at_rms(far_birds, -41.0)
    mix = circular_filter(mix, rate, highpass(25, 2))
    mix -= np.mean(mix)
    peak = np.max(np.abs(mix))
    if peak > 10 ** (-9.0 / 20):  # a quiet bed: never louder than -9 dBFS
        mix *= 10 ** (-9.0 / 20) / peak
    return mix, rate


# ---------------------------------------------------------------------------------------------
# sounds/coinSpin.ogg: a coin spinning on a table and settling
# ---------------------------------------------------------------------------------------------

def make_coin():
    rate = COIN_RATE
    total = 3.2
    n = int(total * rate)
    r = rng(4242)
    out = np.zeros(n)

    modes = [(2920.0, 1.0), (5050.0, 0.7), (6890.0, 0.45), (8610.0, 0.35), (11800.0, 0.2), (14300.0, 0.12)]

    def ring(start, strength, decay, brightness=1.0):
        length = min(int(decay * 6 * rate), n - int(start * rate))
        if length <= 0:
            return
        t = np.arange(length) / rate
        sig = np.zeros(length)
        for i, (f, a) in enumerate(modes):
            fi = f * (1.0 + 0.002 * (r.random() - 0.5))
            sig += a * brightness ** i * np.exp(-t / (decay / (1 + 0.35 * i))) * np.sin(2 * np.pi * fi * t + r.random() * 6.28)
        sig *= 1.0 - np.exp(-t / 0.0004)
        s = int(start * rate)
        out[s:s + length] += sig * strength

    noise = r.random(n) * 2.0 - 1.0
    table = circular_filter(noise, rate, bandpass(180, 1400, 2))
    table /= np.max(np.abs(table))
    scrape = circular_filter(r.random(n) * 2.0 - 1.0, rate, bandpass(3000, 9000, 2))
    scrape /= np.max(np.abs(scrape))

    # the flick that sets it spinning
    ring(0.02, 0.9, 0.35)
    t = np.arange(n) / rate
    click = np.where(t < 0.004, 1.0, 0.0) * noise * 0.5
    out += click

    # spinning on its edge: the wobble speeds up as the coin leans over (Euler's disk)
    spin_start, settle = 0.12, 2.62
    contacts = []
    time = spin_start
    while time < settle:
        remaining = max(settle - time, 0.004)
        rate_hz = 11.0 * (remaining / (settle - spin_start)) ** -0.55
        contacts.append((time, rate_hz))
        time += 1.0 / rate_hz
    for time, rate_hz in contacts:
        progress = (time - spin_start) / (settle - spin_start)
        loud = (0.22 + 0.35 * progress) * (0.85 + 0.3 * r.random())
        ring(time, loud * 0.35, 0.05 + 0.05 * (1 - progress), brightness=0.9)

    # the rolling whirr under it: table noise pulsing at the wobble rate
    wobble_rate = np.interp(t, [c[0] for c in contacts], [c[1] for c in contacts], left=0.0, right=0.0)
    wobble_phase = 2 * np.pi * np.cumsum(wobble_rate) / rate
    pulse = (0.5 + 0.5 * np.cos(wobble_phase)) ** 3
    spin_env = np.clip((t - spin_start) / 0.1, 0, 1) * np.where(t < settle, 1.0, 0.0)
    spin_env *= 0.5 + 0.8 * np.clip((t - spin_start) / (settle - spin_start), 0, 1)
    out += table * pulse * spin_env * 0.5
    out += scrape * pulse * spin_env * 0.08

    # settling: it drops flat with a clack, chatters a few times, then rests
    ring(settle, 0.8, 0.09, brightness=0.8)
    thud_t = np.arange(int(0.08 * rate)) / rate
    thud = table[: len(thud_t)] * np.exp(-thud_t / 0.015) * 0.9
    s = int(settle * rate)
    out[s:s + len(thud)] += thud
    chatter = settle
    gap = 0.05
    for strength in (0.55, 0.4, 0.28, 0.18, 0.1):
        chatter += gap
        gap *= 0.7
        ring(chatter, strength * 0.6, 0.05, brightness=0.75)
        s = int(chatter * rate)
        out[s:s + len(thud)] += thud * strength * 0.6

    fade = np.clip((total - t) / 0.25, 0, 1)
    out *= fade
    out = circular_filter(out, rate, highpass(60, 2))
    out -= np.mean(out)
    return normalise_peak(out, -3.0), rate

# ---------------------------------------------------------------------------------------------
# The effects: one short sound for each moment of a throw, and the menu's click
# ---------------------------------------------------------------------------------------------

EFFECT_RATE = LOOP_RATE
# Each effect's loudest 100 ms sits this far from the music's level (about -16.5 dBFS RMS), so an
# effect is heard over the music without jumping out of it.
EFFECT_LEVELS_DB = {
    'swingCreak': -24.0, 'releaseWhoosh': -20.0, 'chairClack': -17.0, 'chairClackScore': -16.0,
    'pointChime': -18.0, 'missWhistle': -19.0, 'winFanfare': -16.0, 'drawPhrase': -18.0,
    'menuClick': -20.0,
}


def one_shot(x, rate, seconds, lo=None, hi=None):
    """Filters a one-shot sound with silence around it, so the FFT filter's wrap-round is inaudible."""
    pad = int(0.25 * rate)
    padded = np.pad(x, (0, pad))
    if lo is not None and hi is not None:
        padded = circular_filter(padded, rate, bandpass(lo, hi, 2))
    elif hi is not None:
        padded = circular_filter(padded, rate, lowpass(hi, 2))
    elif lo is not None:
        padded = circular_filter(padded, rate, highpass(lo, 2))
    return padded[: int(seconds * rate)]


def place(out, start_seconds, signal, gain=1.0):
    """Adds signal into out from the given time on, cutting whatever runs past its end."""
    s = int(round(start_seconds * EFFECT_RATE))
    end = min(len(out), s + len(signal))
    out[s:end] += signal[: end - s] * gain


def loudest_window_rms(x, rate, seconds=0.1):
    n = max(1, int(seconds * rate))
    power = np.convolve(x ** 2, np.ones(n) / n, mode='valid') if len(x) >= n else [np.mean(x ** 2)]
    return float(np.sqrt(np.max(power)))


def finish_effect(name, x, rate):
    """Fades the tail, levels the loudest 100 ms to the effect's level and keeps 1 dB of headroom."""
    t = np.arange(len(x)) / rate
    x = x * np.clip((t[-1] - t) / 0.03, 0.0, 1.0)
    x = x - np.mean(x)
    x = x * (10.0 ** (EFFECT_LEVELS_DB[name] / 20.0) / max(loudest_window_rms(x, rate), 1e-12))
    peak = np.max(np.abs(x))
    if peak > 10.0 ** (-1.0 / 20.0):
        x = x * (10.0 ** (-1.0 / 20.0) / peak)
    return x


def wood_modes(rate, seconds, modes, seed):
    """Decaying wooden resonances struck once: (frequency, amplitude, decay) each."""
    r = rng(seed)
    t = np.arange(int(seconds * rate)) / rate
    out = np.zeros(len(t))
    for freq, amp, decay in modes:
        out += amp * np.exp(-t / decay) * np.sin(2 * np.pi * freq * t + r.random() * 6.28)
    return out * (1.0 - np.exp(-t / 0.0005))


def swing_creak(rate):
    """A rope and a wooden bar creaking: stick-slip ticks ringing the bar's modes, rising then easing."""
    r = rng(101)
    seconds = 0.55
    n = int(seconds * rate)
    t = np.arange(n) / rate
    ticks = np.zeros(n)
    time = 0.03
    while time < 0.45:
        progress = (time - 0.03) / 0.42
        ticks[int(time * rate)] += (0.4 + 0.6 * np.sin(np.pi * progress)) * (0.7 + 0.6 * r.random())
        time += 1.0 / (95.0 + 70.0 * np.sin(np.pi * progress) + 10.0 * r.random())
    body = wood_modes(rate, 0.05, ((410, 1.0, 0.012), (930, 0.6, 0.008), (1720, 0.35, 0.005)), 102)
    out = np.convolve(ticks, body)[:n]
    out += (r.random(n) * 2.0 - 1.0) * 0.04 * np.sin(np.pi * np.clip(t / 0.48, 0, 1))
    return one_shot(out, rate, seconds, lo=150, hi=4000)


def release_whoosh(rate):
    """Air rushing past a chair let go: noise through a band that sweeps up and back down."""
    r = rng(111)
    seconds = 0.5
    n = int(seconds * rate)
    t = np.arange(n) / rate
    noise = r.random(n) * 2.0 - 1.0
    out = np.zeros(n)
    # the band's centre rides a curve; four overlapping fixed bands crossfaded along it keep it smooth
    centre = 500.0 + 1700.0 * np.sin(np.pi * np.clip(t / 0.42, 0, 1)) ** 1.5
    for lo, hi in ((250, 700), (500, 1300), (1000, 2400), (1800, 4200)):
        band = one_shot(noise, rate, seconds, lo=lo, hi=hi)
        mid = np.sqrt(lo * hi)
        out += band * np.exp(-(np.log(centre / mid) ** 2) / 0.35)
    envelope = np.sin(np.pi * np.clip(t / 0.46, 0, 1)) ** 2
    return out * envelope


def chair_clack(rate, scores):
    """A wooden chair landing on another: a knock of the seat's modes over a low thud; a scoring
    landing rings brighter and a little longer."""
    seconds = 0.35
    bright = 1.0 if scores else 0.45
    modes = [(180, 0.9, 0.025), (720, 1.0, 0.035), (1160, 0.7 * bright + 0.2, 0.028),
             (1910, 0.55 * bright, 0.02), (2650, 0.4 * bright, 0.014)]
    if scores:
        modes += [(3480, 0.3, 0.05), (4210, 0.18, 0.04)]
    out = wood_modes(rate, seconds, modes, 121 if scores else 122)
    r = rng(123)
    t = np.arange(len(out)) / rate
    out += (r.random(len(out)) * 2.0 - 1.0) * np.exp(-t / 0.004) * 0.5  # the contact's crack
    # a second, softer knock as the chair settles
    place(out, 0.045, wood_modes(rate, seconds, [(f * 1.02, a * 0.35, d) for f, a, d in modes], 124))
    return one_shot(out, rate, seconds, lo=70, hi=7000 if scores else 4500)


def bell(freq, seconds, rate, seed, decay=0.6):
    """A small bell: inharmonic partials, the higher ones dying faster."""
    r = rng(seed)
    t = np.arange(int(seconds * rate)) / rate
    out = np.zeros(len(t))
    for ratio, amp, tau in ((1.0, 1.0, decay), (2.76, 0.45, decay * 0.5), (5.4, 0.25, decay * 0.25),
                            (8.93, 0.12, decay * 0.15)):
        if freq * ratio < rate / 2 - 500:
            out += amp * np.exp(-t / tau) * np.sin(2 * np.pi * freq * ratio * t + r.random() * 6.28)
    return out * (1.0 - np.exp(-t / 0.001))


def point_chime(rate):
    """Two bell notes a fifth apart: A5 then E6."""
    seconds = 1.0
    out = np.zeros(int(seconds * rate))
    place(out, 0.0, bell(midi_hz(81), seconds, rate, 131), 0.8)
    place(out, 0.11, bell(midi_hz(88), seconds, rate, 132))
    return out


def miss_whistle(rate):
    """A slide whistle falling from high to low with a little vibrato, fading as it drops away."""
    seconds = 1.5
    t = np.arange(int(seconds * rate)) / rate
    pitch = 1500.0 * (320.0 / 1500.0) ** (t / 1.4) * (1.0 + 0.012 * np.sin(2 * np.pi * 6.0 * t))
    phase = 2 * np.pi * np.cumsum(pitch) / rate
    tone = np.sin(phase) + 0.12 * np.sin(2 * phase) + 0.04 * np.sin(3 * phase)
    breath = one_shot(rng(141).random(len(t)) * 2.0 - 1.0, rate, seconds, lo=1500, hi=5000) * 0.05
    envelope = np.clip(t / 0.03, 0, 1) * np.exp(-t / 0.55)
    return (tone + breath) * envelope


def brass(freq, length, rate, velocity=1.0):
    """A soft brass note: a few harmonics whose brightness swells with the attack."""
    seconds = length + 0.6
    t = np.arange(int(seconds * rate)) / rate
    attack = 1.0 - np.exp(-t / 0.025)
    bright = 0.35 + 0.5 * np.exp(-t / 0.12)
    out = np.zeros(len(t))
    for k in range(1, 9):
        if freq * k < rate / 2 - 500:
            out += (bright ** (k - 1)) / k * np.sin(2 * np.pi * freq * k * t)
    out *= attack * np.where(t > length, np.exp(-(t - length) / 0.07), 1.0)
    return out * velocity


def win_fanfare(rate):
    """A short fanfare in F: C5 F5 A5 up quickly, then C6 held over an F major chord."""
    seconds = 1.9
    out = np.zeros(int(seconds * rate))
    for start, note, length, velocity in ((0.0, 72, 0.12, 0.8), (0.14, 77, 0.12, 0.85), (0.28, 81, 0.12, 0.9),
                                          (0.42, 84, 1.1, 1.0), (0.42, 77, 1.1, 0.45), (0.42, 69, 1.1, 0.4)):
        place(out, start, brass(midi_hz(note), length, rate, velocity))
    return one_shot(circular_reverb(np.pad(out, (0, int(0.3 * rate))), rate, 0.8, 0.25, 0.25, 151),
                    rate, seconds, hi=6000)


def draw_phrase(rate):
    """A gentler phrase for a draw: three soft bell notes that go up and settle back, unresolved."""
    seconds = 1.7
    out = np.zeros(int(seconds * rate))
    for start, note, velocity in ((0.0, 77, 0.8), (0.22, 81, 0.75), (0.44, 79, 0.9)):
        place(out, start, bell(midi_hz(note), seconds, rate, 160 + note, decay=0.7), velocity)
    return one_shot(out, rate, seconds, hi=4000)


def menu_click(rate):
    """A light tick: a click through a resonance near 2 kHz."""
    seconds = 0.08
    out = wood_modes(rate, seconds, ((2100, 1.0, 0.008), (3300, 0.5, 0.005), (900, 0.4, 0.01)), 171)
    return one_shot(out, rate, seconds, lo=300, hi=8000)


def make_effects():
    rate = EFFECT_RATE
    made = {
        'swingCreak': swing_creak(rate), 'releaseWhoosh': release_whoosh(rate),
        'chairClack': chair_clack(rate, scores=False), 'chairClackScore': chair_clack(rate, scores=True),
        'pointChime': point_chime(rate), 'missWhistle': miss_whistle(rate), 'winFanfare': win_fanfare(rate),
        'drawPhrase': draw_phrase(rate), 'menuClick': menu_click(rate),
    }
    return {name: finish_effect(name, signal, rate) for name, signal in made.items()}, rate


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    os.makedirs(folder, exist_ok=True)

    music, rate = make_music()
    write_wav(os.path.join(folder, 'Jazzy.wav'), music, rate)

    ambience, rate = make_ambience()
    write_wav(os.path.join(folder, 'BackgroundAmbient.wav'), ambience, rate)

    os.makedirs(os.path.join(folder, 'sounds'), exist_ok=True)
    coin, rate = make_coin()
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, 'coin.wav')
        write_wav(raw, coin, rate)
        # -R: repeatable (fixed seeds inside sox), so the Ogg file is the same on every run
        subprocess.run(['sox', '-R', raw, '-C', '5', os.path.join(folder, 'sounds', 'coinSpin.ogg')],
                       check=True)

    effects, rate = make_effects()
    for name, signal in effects.items():
        write_wav(os.path.join(folder, 'sounds', name + '.wav'), signal, rate)


if __name__ == '__main__':
    main()
