#!/usr/bin/env python3
"""Synthesise every sound effect and the background music of Nightpaw.

Nothing is sampled: each file is built from oscillators (sine, square, saw,
triangle, noise), envelopes, pitch sweeps, one-pole filters and mixing.
The noise generators use fixed seeds, so running the script again rewrites
byte-identical files.

    python3 tools/make_audio.py            # write into the repo's assets/
    python3 tools/make_audio.py --out DIR  # write DIR/assets/sounds, DIR/assets/music

Effects: 16-bit mono, 44100 Hz, assets/sounds/sfx<id>_<name>.wav, where <id> is
the number passed to Sound::PlaySound.
Music: 16-bit mono, 22050 Hz, assets/music/night_run.wav, a sample-exact loop.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

TAU = 2.0 * math.pi

SFX_RATE = 44100
MUSIC_RATE = 22050


# ---------------------------------------------------------------------------
# Oscillators
# ---------------------------------------------------------------------------

def _polyblep(t, dt):
    """Correction that removes most aliasing at a waveform's jump.

    t is the phase (0..1) measured from the jump, dt the phase step per sample.
    """
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def oscillator(kind, freq, n, rate, pulse_width=0.5, phase=0.0):
    """Render n samples of a waveform.

    freq is a constant in Hz or a per-sample list (pitch sweeps, vibrato), so
    the phase is accumulated rather than computed from time: a changing pitch
    never jumps.
    kind: "sine", "square", "saw", "triangle".
    """
    out = [0.0] * n
    const = not isinstance(freq, list)
    f = freq
    p = phase % 1.0
    if kind == "triangle":
        # Integrated band-limited square would be overkill here: triangles
        # have weak harmonics and sound clean enough drawn directly.
        for i in range(n):
            if not const:
                f = freq[i]
            out[i] = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
            p += f / rate
            p -= math.floor(p)
        return out
    if kind == "sine":
        for i in range(n):
            if not const:
                f = freq[i]
            out[i] = math.sin(TAU * p)
            p += f / rate
            p -= math.floor(p)
        return out
    if kind == "saw":
        for i in range(n):
            if not const:
                f = freq[i]
            dt = f / rate
            out[i] = 2.0 * p - 1.0 - _polyblep(p, dt)
            p += dt
            p -= math.floor(p)
        return out
    if kind == "square":
        for i in range(n):
            if not const:
                f = freq[i]
            dt = f / rate
            v = 1.0 if p < pulse_width else -1.0
            v += _polyblep(p, dt)
            v -= _polyblep((p - pulse_width) % 1.0, dt)
            out[i] = v
            p += dt
            p -= math.floor(p)
        return out
    raise ValueError("unknown oscillator kind %r" % kind)


def noise(n, rng):
    """White noise in -1..1 from the given seeded generator."""
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# ---------------------------------------------------------------------------
# Envelopes and pitch curves
# ---------------------------------------------------------------------------

def adsr(n, rate, attack, decay, sustain, release, gate=None):
    """Linear attack, exponential-looking decay to sustain, linear release.

    gate (seconds) is when the key is let go; by default the release ends
    exactly at the last sample, so the envelope always lands on zero.
    """
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    r = max(1, int(release * rate))
    g = n - r if gate is None else min(n - r, int(gate * rate))
    g = max(g, 0)
    env = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < g:
            if i < a:
                level = i / a
            elif i < a + d:
                x = (i - a) / d
                # Curved decay: fast at first, like a plucked string.
                level = sustain + (1.0 - sustain) * (1.0 - x) ** 2
            else:
                level = sustain
            env[i] = level
        else:
            start = env[g - 1] if g > 0 else 0.0
            x = (i - g) / r
            env[i] = max(0.0, start * (1.0 - x))
    return env


def exp_decay(n, rate, tau, attack=0.002):
    """Short linear attack, then exp(-t/tau); the tail is forced to zero."""
    a = max(1, int(attack * rate))
    env = [0.0] * n
    for i in range(n):
        t = i / rate
        lvl = math.exp(-t / tau)
        if i < a:
            lvl *= i / a
        env[i] = lvl
    return env


def sweep(n, f0, f1, curve="exp"):
    """Per-sample frequency list going from f0 to f1 over n samples."""
    if n <= 1:
        return [f0] * n
    out = [0.0] * n
    for i in range(n):
        x = i / (n - 1)
        if curve == "exp":
            out[i] = f0 * (f1 / f0) ** x
        else:
            out[i] = f0 + (f1 - f0) * x
    return out


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------------------
# Filters and mixing
# ---------------------------------------------------------------------------

def _coef(cutoff, rate):
    return 1.0 - math.exp(-TAU * cutoff / rate)


def lowpass(x, cutoff, rate, state=0.0):
    """One-pole low pass; cutoff is a constant or a per-sample list."""
    out = [0.0] * len(x)
    y = state
    if isinstance(cutoff, list):
        for i, v in enumerate(x):
            y += _coef(cutoff[i], rate) * (v - y)
            out[i] = y
    else:
        k = _coef(cutoff, rate)
        for i, v in enumerate(x):
            y += k * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff, rate):
    """One-pole high pass: the input minus its low-passed self."""
    low = lowpass(x, cutoff, rate)
    return [a - b for a, b in zip(x, low)]


def lowpass_loop(x, cutoff, rate):
    """Low pass for a looping buffer.

    A first pass settles the filter state to where the loop's end leaves it;
    the second pass starts from that state, so the filtered loop joins its
    own start without a step.
    """
    settle = lowpass(x, cutoff, rate)
    return lowpass(x, cutoff, rate, state=settle[-1])


def highpass_loop(x, cutoff, rate):
    low = lowpass_loop(x, cutoff, rate)
    return [a - b for a, b in zip(x, low)]


def mul(a, b):
    return [p * q for p, q in zip(a, b)]


def scale(x, gain):
    return [v * gain for v in x]


def mix_into(dst, src, offset=0, gain=1.0, wrap=False):
    """Add src into dst at offset; with wrap the overhang folds to the start."""
    n = len(dst)
    for i, v in enumerate(src):
        j = offset + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def peak(x):
    return max(abs(v) for v in x) if x else 0.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def normalise(x, target_peak):
    p = peak(x)
    if p == 0.0:
        return list(x)
    return scale(x, target_peak / p)


def fade_edges(x, rate, fade_in=0.002, fade_out=0.008):
    """Raised-cosine fades so the file starts and ends on silence."""
    out = list(x)
    n = len(out)
    fi = min(n // 2, max(1, int(fade_in * rate)))
    fo = min(n // 2, max(1, int(fade_out * rate)))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def remove_dc(x):
    mean = sum(x) / len(x)
    return [v - mean for v in x]


def to_pcm16(x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        s = 32767 if s > 32767 else (-32768 if s < -32768 else s)
        frames += struct.pack("<h", s)
    return bytes(frames)


def write_wav(path, x, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(x))


# ---------------------------------------------------------------------------
# Effects (44100 Hz). Each function returns raw float samples; finish_sfx
# removes DC, normalises and fades the edges.
# ---------------------------------------------------------------------------

def sfx_click():
    """UI click: a soft, very short tick."""
    r = SFX_RATE
    n = int(0.05 * r)
    rng = random.Random(1000)
    body = mul(oscillator("sine", sweep(n, 2400.0, 1500.0), n, r), exp_decay(n, r, 0.006, 0.0005))
    grit = mul(lowpass(highpass(noise(n, rng), 1500.0, r), 5000.0, r), exp_decay(n, r, 0.002, 0.0003))
    out = [0.0] * n
    mix_into(out, body, gain=0.8)
    mix_into(out, grit, gain=0.6)
    # Round off the top so the tick stays soft rather than sharp.
    return lowpass(out, 6000.0, r)


def _bell(freq, n, rate, tau):
    """Bright chime: a fundamental with inharmonic partials that die faster."""
    partials = ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.01, 0.25, 0.4), (4.2, 0.12, 0.25))
    out = [0.0] * n
    for ratio, amp, life in partials:
        tone = oscillator("sine", freq * ratio, n, rate)
        mix_into(out, mul(tone, exp_decay(n, rate, tau * life, 0.002)), gain=amp)
    return out


def sfx_coin():
    """Coin or crystal pickup: two quick rising chime notes (B5 then E6)."""
    r = SFX_RATE
    total = int(0.42 * r)
    out = [0.0] * total
    first = int(0.075 * r)
    # The first note rings under the second and dies out on its own.
    mix_into(out, _bell(midi_hz(83), total, r, 0.04), gain=0.7)
    mix_into(out, _bell(midi_hz(88), total - first, r, 0.11), offset=first, gain=1.0)
    return out


def sfx_hit():
    """Hit: a low thump under a short crunch of distorted noise."""
    r = SFX_RATE
    n = int(0.32 * r)
    rng = random.Random(2000)
    thump = mul(oscillator("sine", sweep(n, 160.0, 42.0), n, r), exp_decay(n, r, 0.07, 0.001))
    # Crunch: band-limited noise, hard-clipped and quantised for grit.
    crunch = lowpass(highpass(noise(n, rng), 300.0, r), 3500.0, r)
    crunch = [max(-0.35, min(0.35, 3.0 * v)) for v in crunch]
    crunch = [round(v * 12.0) / 12.0 for v in crunch]
    crunch = lowpass(mul(crunch, exp_decay(n, r, 0.045, 0.001)), 6000.0, r)
    out = [0.0] * n
    mix_into(out, thump, gain=1.0)
    mix_into(out, crunch, gain=1.1)
    return [math.tanh(1.4 * v) for v in out]


def sfx_health():
    """Health pickup: a warm rising major arpeggio (C5 E5 G5 C6)."""
    r = SFX_RATE
    total = int(0.55 * r)
    out = [0.0] * total
    step = int(0.075 * r)
    for k, note in enumerate((72, 76, 79, 84)):
        start = k * step
        n = total - start
        f = midi_hz(note)
        env = adsr(n, r, 0.008, 0.12, 0.35, 0.12, gate=0.12 + 0.03 * k)
        tone = [0.0] * n
        mix_into(tone, oscillator("triangle", f, n, r), gain=0.7)
        mix_into(tone, oscillator("sine", f * 0.5, n, r), gain=0.3)
        mix_into(tone, oscillator("sine", f * 2.0, n, r), gain=0.08)
        mix_into(out, mul(lowpass(tone, 3000.0, r), env), offset=start, gain=0.8)
    return out


def sfx_bad():
    """Speed / bad-control / reverse pickup: a wobbly, falling zap."""
    r = SFX_RATE
    n = int(0.45 * r)
    base = sweep(n, 700.0, 160.0)
    freq = [base[i] * (1.0 + 0.22 * math.sin(TAU * 17.0 * i / r)) for i in range(n)]
    zap = oscillator("square", freq, n, r, pulse_width=0.35)
    buzz = oscillator("saw", [f * 1.01 for f in freq], n, r)
    tone = [0.6 * a + 0.4 * b for a, b in zip(zap, buzz)]
    # The filter opens and closes with the wobble so it sounds rubbery.
    cutoff = [900.0 + 2200.0 * (0.5 + 0.5 * math.sin(TAU * 17.0 * i / r + 1.0)) for i in range(n)]
    tone = lowpass(lowpass(tone, cutoff, r), 5000.0, r)
    return mul(tone, adsr(n, r, 0.004, 0.08, 0.6, 0.15))


def sfx_powerup():
    """Magnet / shield / slow-time: a shimmering upward sweep."""
    r = SFX_RATE
    n = int(0.58 * r)
    base = sweep(n, 280.0, 1500.0)
    out = [0.0] * n
    # Three detuned voices beat against each other: the shimmer.
    for detune, kind, gain in ((1.0, "saw", 0.45), (1.007, "saw", 0.35), (2.003, "triangle", 0.3)):
        mix_into(out, oscillator(kind, [f * detune for f in base], n, r), gain=gain)
    cutoff = sweep(n, 1200.0, 7000.0)
    out = lowpass(out, cutoff, r)
    tremolo = [0.75 + 0.25 * math.sin(TAU * 22.0 * i / r) for i in range(n)]
    sparkle = oscillator("sine", sweep(n, 2200.0, 5200.0), n, r)
    mix_into(out, mul(sparkle, tremolo), gain=0.12)
    return mul(mul(out, tremolo), adsr(n, r, 0.05, 0.2, 0.7, 0.2))


def sfx_shot():
    """Gun shot: a laser "pew", a bright square diving down in pitch."""
    r = SFX_RATE
    n = int(0.2 * r)
    freq = sweep(n, 2200.0, 220.0)
    tone = [0.0] * n
    mix_into(tone, oscillator("square", freq, n, r, pulse_width=0.3), gain=0.6)
    mix_into(tone, oscillator("sine", [f * 0.5 for f in freq], n, r), gain=0.5)
    tone = lowpass(tone, sweep(n, 8000.0, 1200.0), r)
    return mul(tone, exp_decay(n, r, 0.06, 0.001))


SFX = (
    # (id, name, builder, peak in full scale)
    (0, "click", sfx_click, 0.6),
    (1, "coin", sfx_coin, 0.89),
    (2, "hit", sfx_hit, 0.89),
    (3, "health", sfx_health, 0.89),
    (4, "bad", sfx_bad, 0.85),
    (5, "powerup", sfx_powerup, 0.85),
    (6, "shot", sfx_shot, 0.85),
)


def finish_sfx(x, target_peak):
    x = remove_dc(x)
    x = fade_edges(x, SFX_RATE, 0.001, 0.01)
    return normalise(x, target_peak)


# ---------------------------------------------------------------------------
# Music (22050 Hz): "night run", A minor, 120 BPM, 16 bars of 4/4 = 32 s.
# Every voice is rendered into a circular buffer, so notes ringing past the
# last bar fold into the first one and the loop point is seamless.
# ---------------------------------------------------------------------------

BPM = 120
BEATS_PER_BAR = 4
BARS = 16
BEAT = MUSIC_RATE * 60 // BPM          # 11025 samples, exact
LOOP = BEAT * BEATS_PER_BAR * BARS     # 705600 samples = 32 s

# One chord per two bars: root (bass, MIDI) and pad voicing (MIDI).
CHORDS = (
    (33, (57, 60, 64, 69)),  # Am
    (29, (57, 60, 65, 69)),  # F
    (36, (55, 60, 64, 67)),  # C
    (31, (55, 59, 62, 67)),  # G
    (33, (57, 60, 64, 69)),  # Am
    (29, (57, 60, 65, 69)),  # F
    (38, (57, 62, 65, 69)),  # Dm
    (28, (56, 59, 64, 68)),  # E (its G sharp pulls back to Am at the loop)
)

# Lead motif over the second half: (start beat, length in beats, MIDI).
LEAD = (
    (32.0, 1.5, 69), (33.5, 0.5, 72), (34.0, 1.0, 76), (35.0, 1.0, 74),
    (36.0, 2.0, 72), (38.0, 1.0, 71), (39.0, 1.0, 69),
    (40.0, 1.5, 69), (41.5, 0.5, 72), (42.0, 1.0, 77), (43.0, 1.0, 76),
    (44.0, 3.0, 72),
    (48.0, 1.5, 74), (49.5, 0.5, 77), (50.0, 1.0, 81), (51.0, 1.0, 79),
    (52.0, 2.0, 77), (54.0, 1.0, 76), (55.0, 1.0, 74),
    (56.0, 1.5, 76), (57.5, 0.5, 80), (58.0, 1.0, 83), (59.0, 1.0, 80),
    (60.0, 3.0, 76),
)


def at_beat(beat):
    """Sample index of a (possibly fractional) beat, rounded to a sample."""
    return int(round(beat * BEAT))


def chord_at(beat):
    return CHORDS[int(beat // (2 * BEATS_PER_BAR)) % len(CHORDS)]


def music_bass():
    r = MUSIC_RATE
    buf = [0.0] * LOOP
    octave_up = (0, 0, 12, 0, 0, 0, 12, 0)  # per eighth note of a bar
    gate = 0.2
    n = int((gate + 0.03) * r)
    for k in range(BARS * BEATS_PER_BAR * 2):
        beat = k * 0.5
        root, _ = chord_at(beat)
        f = midi_hz(root + octave_up[k % 8])
        tone = [0.0] * n
        mix_into(tone, oscillator("saw", f, n, r), gain=0.6)
        mix_into(tone, oscillator("square", f * 0.5, n, r), gain=0.35)
        # Each pulse opens the filter and lets it fall: the "pump".
        cutoff = [250.0 + 1100.0 * math.exp(-i / (0.05 * r)) for i in range(n)]
        tone = lowpass(lowpass(tone, cutoff, r), 2000.0, r)
        accent = 1.0 if k % 2 == 0 else 0.8
        env = adsr(n, r, 0.003, 0.08, 0.7, 0.03, gate=gate)
        mix_into(buf, mul(tone, env), offset=at_beat(beat), gain=accent, wrap=True)
    return buf


def music_pad():
    r = MUSIC_RATE
    buf = [0.0] * LOOP
    span = 2 * BEATS_PER_BAR * BEAT
    release = 1.2
    n = span + int(release * r)
    for c, (_, voicing) in enumerate(CHORDS):
        for v, note in enumerate(voicing):
            f = midi_hz(note)
            tone = [0.0] * n
            # Two saws a few cents apart plus a sine body: a soft, slow chorus.
            mix_into(tone, oscillator("saw", f * 1.004, n, r, phase=0.13 * v), gain=0.35)
            mix_into(tone, oscillator("saw", f * 0.996, n, r, phase=0.57 * v), gain=0.35)
            mix_into(tone, oscillator("sine", f, n, r), gain=0.4)
            env = adsr(n, r, 0.9, 0.5, 0.8, release, gate=span / r)
            mix_into(buf, mul(tone, env), offset=c * span, gain=0.25, wrap=True)
    # Breathing filter: the cutoff drifts once every two bars.
    cutoff = [700.0 + 500.0 * (0.5 - 0.5 * math.cos(TAU * i / span)) for i in range(LOOP)]
    settle = lowpass(buf, cutoff, r)
    buf = lowpass(buf, cutoff, r, state=settle[-1])
    return lowpass_loop(buf, 1800.0, r)


def music_arp():
    r = MUSIC_RATE
    buf = [0.0] * LOOP
    pattern = (0, 1, 2, 3, 2, 1, 2, 3)  # indices into the pad voicing, +12
    n = int(0.16 * r)
    for k in range(BARS * BEATS_PER_BAR * 4):
        beat = k * 0.25
        _, voicing = chord_at(beat)
        note = voicing[pattern[k % len(pattern)]] + 12
        tone = oscillator("square", midi_hz(note), n, r, pulse_width=0.25)
        tone = lowpass(tone, 2200.0, r)
        env = exp_decay(n, r, 0.035, 0.003)
        tail = int(0.01 * r)
        for i in range(tail):
            env[n - 1 - i] *= i / tail
        # Quiet first four bars, then fuller: the loop breathes in.
        level = 0.5 if beat < 16 else 0.8
        accent = 1.0 if k % 4 == 0 else 0.7
        mix_into(buf, mul(tone, env), offset=at_beat(beat), gain=0.22 * level * accent, wrap=True)
    # Dotted-eighth echo, folded around the loop.
    delay = at_beat(0.75)
    out = list(buf)
    for tap in range(1, 4):
        mix_into(out, buf, offset=delay * tap, gain=0.4 ** tap, wrap=True)
    return out


def music_lead():
    r = MUSIC_RATE
    buf = [0.0] * LOOP
    for start, length, note in LEAD:
        dur = length * 60.0 / BPM
        n = int((dur + 0.25) * r)
        f = midi_hz(note)
        # Vibrato fades in after the attack, like a held synth note.
        freq = [f * (1.0 + 0.006 * min(1.0, i / (0.3 * r)) * math.sin(TAU * 5.5 * i / r)) for i in range(n)]
        tone = [0.0] * n
        mix_into(tone, oscillator("triangle", freq, n, r), gain=0.7)
        mix_into(tone, oscillator("saw", freq, n, r), gain=0.18)
        tone = lowpass(tone, 2600.0, r)
        env = adsr(n, r, 0.02, 0.2, 0.7, 0.25, gate=dur * 0.9)
        mix_into(buf, mul(tone, env), offset=at_beat(start), gain=0.3, wrap=True)
    # Darker echo than the arpeggio's, so the motif stays in front.
    delay = at_beat(0.75)
    echo = lowpass_loop(buf, 1800.0, r)
    out = list(buf)
    for tap in range(1, 4):
        mix_into(out, echo, offset=delay * tap, gain=0.35 ** tap, wrap=True)
    return out


def music_drums():
    r = MUSIC_RATE
    rng = random.Random(3000)
    buf = [0.0] * LOOP
    # Soft kick on beats 1 and 3: keeps the run moving without a thud.
    nk = int(0.3 * r)
    kick = mul(oscillator("sine", sweep(nk, 110.0, 42.0), nk, r), exp_decay(nk, r, 0.08, 0.002))
    kick = fade_edges(kick, r, 0.0, 0.02)
    for b in range(0, BARS * BEATS_PER_BAR, 2):
        mix_into(buf, kick, offset=at_beat(b), gain=0.45, wrap=True)
    # Hi-hat ticks on every eighth, the off-beats a little louder and longer.
    for k in range(BARS * BEATS_PER_BAR * 2):
        off = k % 2 == 1
        nh = int((0.06 if off else 0.03) * r)
        hat = highpass(highpass(noise(nh, rng), 6000.0, r), 6000.0, r)
        hat = mul(hat, exp_decay(nh, r, 0.018 if off else 0.008, 0.0005))
        hat = fade_edges(hat, r, 0.0, 0.005)
        mix_into(buf, hat, offset=at_beat(k * 0.5), gain=0.36 if off else 0.2, wrap=True)
    return buf


def make_music():
    out = [0.0] * LOOP
    for voice, gain in ((music_bass, 0.42), (music_pad, 0.9), (music_arp, 1.2),
                        (music_lead, 0.9), (music_drums, 0.9)):
        mix_into(out, voice(), gain=gain)
    # Gentle high cut over the whole mix to keep the night mood soft; the
    # loop-aware filter keeps the join seamless.
    out = lowpass_loop(out, 7000.0, MUSIC_RATE)
    out = remove_dc(out)
    return normalise(out, 10.0 ** (-6.0 / 20.0))


# ---------------------------------------------------------------------------
# Output and report
# ---------------------------------------------------------------------------

def report(path, x, rate):
    dur = len(x) / rate
    p = peak(x)
    pdb = 20.0 * math.log10(p) if p > 0 else float("-inf")
    rdb = 20.0 * math.log10(rms(x)) if rms(x) > 0 else float("-inf")
    print("%-34s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  %8d bytes"
          % (path, dur, pdb, rdb, os.path.getsize(path)))


def loop_join(x):
    """Largest step across the loop point versus the largest step inside."""
    inner = max(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    return abs(x[0] - x[-1]), inner


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.dirname(here),
                    help="root folder that receives assets/sounds and assets/music")
    ap.add_argument("--no-music", action="store_true", help="write only the effects (quick)")
    args = ap.parse_args(argv)

    sounds = os.path.join(args.out, "assets", "sounds")
    music = os.path.join(args.out, "assets", "music")

    for sid, name, build, target in SFX:
        x = finish_sfx(build(), target)
        path = os.path.join(sounds, "sfx%d_%s.wav" % (sid, name))
        write_wav(path, x, SFX_RATE)
        report(os.path.relpath(path, args.out), x, SFX_RATE)

    if not args.no_music:
        x = make_music()
        path = os.path.join(music, "night_run.wav")
        write_wav(path, x, MUSIC_RATE)
        report(os.path.relpath(path, args.out), x, MUSIC_RATE)
        join, inner = loop_join(x)
        print("loop join step %.4f (largest step inside the loop %.4f)" % (join, inner))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
