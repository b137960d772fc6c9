#!/usr/bin/env python3
"""Writes every sound effect of the game into assets/sounds/.

Standard library only (wave, struct, math, random with a fixed seed), so the
output is the same on every run. The WAV files are the source of truth:
16-bit mono PCM at 22050 Hz. Each is then encoded beside itself as Ogg Vorbis
by oggenc (Debian's vorbis-tools, installed by tools/setup.sh) with a fixed
stream serial, so the encoding too is the same on every run; the Ogg files are
what the scenes name and what ships. Both are committed; the build never runs
this.

Effects peak at about -3 dBFS (the shrill eagle cry at -5) and get a short
fade in/out so they never click.
bgm.wav is an 8 s loop kept quiet (about -12 dBFS); its notes wrap round the
loop point instead of fading, so it repeats without a seam.

Usage: python3 tools/gen_sounds.py [output_dir]
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
rng = random.Random(1234)


# ---------------------------------------------------------------- building blocks
def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Add src into dst starting at `at` seconds (wrapping round the end for loops)."""
    start = n_samples(at)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def env_exp(n, decay, attack=0.002):
    """Fast attack then exponential decay (decay = time to fall to 1/e, in s)."""
    a = max(1, n_samples(attack))
    out = []
    for i in range(n):
        t = i / RATE
        e = math.exp(-t / decay)
        if i < a:
            e *= i / a
        out.append(e)
    return out


def tone(freq, seconds, decay=None, wave_="sine", vib=0.0, vib_rate=5.0, sweep_to=None, attack=0.004, harmonics=None):
    """A single note. freq may sweep (exponentially) to sweep_to; optional vibrato."""
    n = n_samples(seconds)
    out = []
    ph = 0.0
    env = env_exp(n, decay if decay else seconds * 10, attack)
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to:
            f = freq * (sweep_to / freq) ** (t / seconds)
        if vib:
            f *= 1 + vib * math.sin(TAU * vib_rate * t)
        ph += TAU * f / RATE
        if wave_ == "sine":
            v = math.sin(ph)
        elif wave_ == "tri":
            v = 2 / math.pi * math.asin(math.sin(ph))
        elif wave_ == "square":   # band-limited-ish: first odd harmonics only
            v = math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5 + math.sin(7 * ph) / 7
        elif wave_ == "saw":
            v = sum(math.sin(k * ph) / k for k in range(1, 9))
        else:
            raise ValueError(wave_)
        if harmonics:
            v += sum(a * math.sin(k * ph) for k, a in harmonics)
        out.append(v * env[i])
    return out


def partials(freqs_amps_decays, seconds, attack=0.001):
    """Inharmonic struck-metal sound: a list of (freq, amp, decay)."""
    n = n_samples(seconds)
    out = [0.0] * n
    for f, a, d in freqs_amps_decays:
        ph = rng.uniform(0, TAU)
        for i in range(n):
            t = i / RATE
            out[i] += a * math.sin(ph + TAU * f * t) * math.exp(-t / d)
    at = max(1, n_samples(attack))
    for i in range(min(at, n)):
        out[i] *= i / at
    return out


def noise(seconds):
    return [rng.uniform(-1, 1) for _ in range(n_samples(seconds))]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time."""
    out = []
    y = 0.0
    for i, v in enumerate(x):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, centre, q=4.0):
    """RBJ biquad band-pass (constant peak gain); centre may vary with time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        f = centre(i / RATE) if callable(centre) else centre
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, v
        y2, y1 = y1, y
        out.append(y)
    return out


def shape(x, fn):
    """Multiply by an amplitude envelope given as a function of time."""
    return [v * fn(i / RATE) for i, v in enumerate(x)]


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def finish(x, peak_db=-3.0, fade_in=0.005, fade_out=0.03):
    """Remove DC, fade the ends and normalise the peak."""
    if not x:
        return x
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    fi, fo = n_samples(fade_in), n_samples(fade_out)
    n = len(x)
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    peak = max(abs(v) for v in x) or 1.0
    g = 10 ** (peak_db / 20.0) / peak
    return [v * g for v in x]


def write(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x))


# ---------------------------------------------------------------- the sounds
def click_1():
    # dry wooden tick: a short noise burst through a band-pass plus a tiny body tone
    x = silence(0.09)
    b = bandpass(noise(0.03), 1900, q=3)
    mix(x, shape(b, lambda t: math.exp(-t / 0.006)))
    mix(x, tone(900, 0.06, decay=0.012), gain=0.5)
    return finish(x, fade_out=0.01, fade_in=0.001)


def click_2():
    # lighter, higher UI click
    x = silence(0.08)
    mix(x, tone(2600, 0.05, decay=0.008, attack=0.0005))
    mix(x, tone(1300, 0.05, decay=0.01, attack=0.0005), gain=0.4)
    mix(x, shape(highpass(noise(0.01), 3000), lambda t: 1 - t / 0.01), gain=0.3)
    return finish(x, fade_out=0.01, fade_in=0.0005)


def wrong():
    # two falling buzzy notes: "uh-uh"
    x = silence(0.6)
    for k, (f, at) in enumerate(((233, 0.0), (185, 0.2))):
        t = tone(f, 0.3, decay=0.25, wave_="square", sweep_to=f * 0.94)
        t = lowpass(t, 1400)
        t = shape(t, lambda tt: 1.0 if tt < 0.2 else max(0.0, 1 - (tt - 0.2) / 0.1))
        mix(x, t, at=at, gain=1.0 if k else 0.9)
    return finish(x)


def pickup():
    # bright rising three-note chime
    x = silence(0.5)
    for k, semi in enumerate((15, 19, 22, 27)):   # C6 E6 G6 C7
        f = note_hz(semi)
        mix(x, tone(f, 0.3, decay=0.09, harmonics=[(2, 0.25), (3, 0.08)]), at=k * 0.055, gain=0.8 + 0.1 * k)
    return finish(x)


def drag():
    # soft scrape of stone/wood being slid, with a little wobble
    x = noise(0.45)
    x = bandpass(x, lambda t: 700 + 250 * math.sin(TAU * 3 * t), q=1.5)
    x = shape(x, lambda t: (0.6 + 0.4 * math.sin(TAU * 11 * t + 1) ** 2) * min(1, t / 0.05) * max(0, 1 - t / 0.45))
    return finish(x, fade_out=0.06)


def door_open():
    # old hinge creak (jittery frequency-modulated saw) ending in a hollow thud
    dur = 1.35
    n = n_samples(dur)
    x = [0.0] * n
    ph = 0.0
    jitter = 0.0
    for i in range(n_samples(1.05)):
        t = i / RATE
        jitter += rng.uniform(-1, 1) * 0.02
        jitter *= 0.995
        f = 210 + 170 * math.sin(TAU * 0.55 * t) ** 2 + 60 * jitter
        ph += TAU * f / RATE
        # stick-slip: pulse-like bursts make the creak
        v = sum(math.sin(k * ph) / k for k in range(1, 7))
        v *= 0.5 + 0.5 * max(0.0, math.sin(TAU * 17 * t))
        x[i] = v * min(1, t / 0.08) * (1 - t / 1.1)
    x = bandpass(x, 900, q=1.2)
    thud = shape(lowpass(noise(0.3), 300), lambda t: math.exp(-t / 0.06))
    mix(x, thud, at=1.0, gain=3.0)
    mix(x, tone(75, 0.3, decay=0.08), at=1.0, gain=0.6)
    return finish(x, fade_out=0.08)


def magic():
    # shimmering upward sweep with a sparkle tail
    dur = 1.3
    x = silence(dur)
    for det in (-0.006, 0.0, 0.007):
        t = tone(440 * (1 + det), 1.0, sweep_to=1760 * (1 + det), vib=0.01, vib_rate=7, attack=0.15)
        mix(x, shape(t, lambda tt: math.sin(math.pi * min(1, tt / 1.0)) ** 1.5), gain=0.35)
    for k in range(16):
        f = rng.uniform(2000, 4200)
        mix(x, tone(f, 0.25, decay=0.05, attack=0.001), at=0.25 + k * 0.055 + rng.uniform(0, 0.02), gain=0.22)
    return finish(x, fade_out=0.1)


def magic_items():
    # twinkling pings from a pentatonic set, like items glinting
    x = silence(1.1)
    scale = [note_hz(s) for s in (15, 17, 19, 22, 24, 27, 29, 31)]
    for k in range(14):
        f = rng.choice(scale)
        mix(x, tone(f, 0.35, decay=0.08, harmonics=[(2, 0.3)]), at=k * 0.055 + rng.uniform(0, 0.02),
            gain=0.5 + 0.5 * math.sin(math.pi * k / 13))
    return finish(x, fade_out=0.12)


def victory():
    # little fanfare: arpeggio up, then a held major chord
    x = silence(1.45)
    brass = [(2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)]
    for k, semi in enumerate((3, 7, 10)):             # C5 E5 G5
        mix(x, tone(note_hz(semi), 0.22, decay=0.2, harmonics=brass), at=k * 0.13, gain=0.55)
    for semi in (3, 7, 10, 15):                       # C major chord with C6 on top
        t = tone(note_hz(semi), 1.0, decay=0.6, harmonics=brass, vib=0.004, attack=0.02)
        mix(x, t, at=0.42, gain=0.35)
    return finish(x, fade_out=0.15)


def barrel_hang():
    # hollow wooden knock with a short rattle, as a barrel lid bumps and settles
    x = silence(0.75)
    for at, g in ((0.0, 1.0), (0.16, 0.55), (0.27, 0.3), (0.34, 0.18)):
        body = tone(130, 0.35, decay=0.07) + [0.0]
        wood = shape(bandpass(noise(0.12), 520, q=5), lambda t: math.exp(-t / 0.025))
        mix(x, body, at=at, gain=g)
        mix(x, wood, at=at, gain=g * 2.5)
    return finish(x)


def drop():
    # something landing on a stone floor
    x = silence(0.45)
    mix(x, tone(160, 0.4, decay=0.07, sweep_to=55))
    mix(x, shape(lowpass(noise(0.2), 900), lambda t: math.exp(-t / 0.03)), gain=1.2)
    mix(x, shape(bandpass(noise(0.08), 2500, q=2), lambda t: math.exp(-t / 0.01)), at=0.005, gain=0.5)
    return finish(x)


def key():
    # key turning in a lock: two metallic clicks and a jingle
    x = silence(0.7)
    for at in (0.0, 0.22):
        mix(x, partials([(2150, 0.6, 0.03), (3370, 0.4, 0.025), (4710, 0.3, 0.02), (6100, 0.2, 0.015)], 0.12), at=at)
        mix(x, shape(bandpass(noise(0.02), 3000, q=2), lambda t: 1 - t / 0.02), at=at, gain=0.6)
    mix(x, partials([(1800, 0.3, 0.12), (2730, 0.25, 0.1), (3900, 0.2, 0.08)], 0.4), at=0.3, gain=0.8)
    mix(x, shape(lowpass(noise(0.06), 500), lambda t: math.exp(-t / 0.015)), at=0.22, gain=1.2)
    return finish(x)


def dungeon_open():
    # heavy stone slab grinding open, ending with a boom
    dur = 1.45
    x = lowpass(noise(dur), lambda t: 250 + 250 * math.sin(TAU * 2.3 * t) ** 2)
    x = shape(x, lambda t: min(1, t / 0.2) * (0.6 + 0.4 * math.sin(TAU * 6 * t) ** 2) * (1 if t < 1.05 else max(0.1, 1 - (t - 1.05) / 0.3)))
    rumble = tone(48, dur, harmonics=[(2, 0.4)], attack=0.2)
    mix(x, shape(rumble, lambda t: min(1, t / 0.3) * max(0, 1 - t / dur)), gain=0.25)
    mix(x, tone(62, 0.35, decay=0.1, sweep_to=40), at=1.05, gain=0.7)
    mix(x, shape(lowpass(noise(0.3), 400), lambda t: math.exp(-t / 0.07)), at=1.05, gain=1.2)
    return finish(x, fade_out=0.12)


def telescope():
    # brass tube sliding out: rising filtered whoosh and a click at full length
    x = silence(0.85)
    w = bandpass(noise(0.65), lambda t: 600 * (3000 / 600) ** (t / 0.65), q=3)
    mix(x, shape(w, lambda t: math.sin(math.pi * min(1, t / 0.65)) ** 0.8))
    mix(x, partials([(2900, 0.5, 0.02), (4300, 0.3, 0.015), (1900, 0.3, 0.03)], 0.1), at=0.64, gain=0.9)
    return finish(x)


def metal_clash():
    # two blades striking: bright inharmonic ring plus a noisy hit
    x = silence(1.25)
    mix(x, partials([(523, 0.35, 0.45), (1250, 0.6, 0.3), (1873, 0.5, 0.25), (2710, 0.45, 0.18),
                     (3580, 0.35, 0.12), (4970, 0.25, 0.08)], 1.25))
    mix(x, shape(highpass(noise(0.08), 2000), lambda t: math.exp(-t / 0.015)), gain=1.5)
    return finish(x, fade_out=0.15)


def flag():
    # cloth flapping: bursts of filtered noise at an uneven flutter rate
    x = noise(0.85)
    x = bandpass(x, 900, q=0.9)
    x = shape(x, lambda t: (max(0.0, math.sin(TAU * (9 + 3 * math.sin(TAU * 1.3 * t)) * t)) ** 3)
              * min(1, t / 0.05) * max(0, 1 - t / 0.85))
    return finish(x, fade_out=0.06)


def wheel():
    # ratchet wheel turning: clicks that speed up and slow down
    x = silence(1.3)
    t = 0.02
    k = 0
    while t < 1.2:
        gap = 0.045 + 0.04 * math.cos(math.pi * t / 1.2) ** 2
        mix(x, partials([(1500 + 80 * (k % 2), 0.5, 0.012), (3100, 0.3, 0.008)], 0.05), at=t)
        mix(x, shape(bandpass(noise(0.015), 1200, q=2), lambda tt: 1 - tt / 0.015), at=t, gain=0.5)
        t += gap
        k += 1
    mix(x, shape(lowpass(noise(1.25), 200), lambda tt: 0.15), gain=1.0)
    return finish(x)


def eagle():
    # distant raptor cry: high vibrato whistle that falls at the end
    x = silence(1.15)
    for at, dur, f0, f1, g in ((0.0, 0.45, 2600, 3300, 0.7), (0.45, 0.65, 3400, 1900, 1.0)):
        t = tone(f0, dur, sweep_to=f1, vib=0.03, vib_rate=22, attack=0.03, harmonics=[(2, 0.15)])
        t = shape(t, lambda tt, d=dur: math.sin(math.pi * min(1, tt / d)) ** 0.7)
        mix(x, t, at=at, gain=g)
    x = [a + b for a, b in zip(x, shape(bandpass(noise(1.15), 3000, q=2), lambda tt: 0.08 * math.sin(math.pi * min(1, tt / 1.1))))]
    return finish(x, peak_db=-5.0, fade_out=0.08)   # a pure high whistle sounds louder than its peak says


def bgm():
    # 8 s calm loop in A minor: a soft drone and a slow bell-like arpeggio.
    # Every drone frequency fits a whole number of cycles into 8 s and the LFO
    # fits twice, and arpeggio tails wrap round, so the loop point is seamless.
    dur = 8.0
    n = n_samples(dur)
    x = [0.0] * n
    for f, g in ((110.0, 0.5), (165.0, 0.25), (220.0, 0.12), (82.5, 0.2)):
        for i in range(n):
            t = i / RATE
            x[i] += g * math.sin(TAU * f * t) * (0.75 + 0.25 * math.sin(TAU * 0.25 * t + f))
    pattern = [0, 3, 7, 10, 12, 10, 7, 3, 0, 5, 8, 12, 15, 12, 8, 5]   # semitones above A3
    for k, semi in enumerate(pattern):
        f = note_hz(semi - 12)
        bell = tone(f, 1.6, decay=0.45, harmonics=[(2, 0.35), (3, 0.1)], attack=0.01)
        mix(x, bell, at=k * 0.5, gain=0.45 if k % 4 == 0 else 0.3, wrap=True)
    x = lowpass(x[-2000:] + x, 2500)[2000:]   # the loop's own tail warms the filter up
    mean = sum(x) / n
    x = [v - mean for v in x]
    peak = max(abs(v) for v in x)
    g = 10 ** (-12 / 20.0) / peak
    return [v * g for v in x]


SOUNDS = {
    "click_1": click_1, "click_2": click_2, "wrong": wrong, "pickup": pickup, "drag": drag,
    "door_open": door_open, "magic": magic, "magic_items": magic_items, "victory": victory,
    "barrel_hang": barrel_hang, "drop": drop, "key": key, "dungeon_open": dungeon_open,
    "telescope": telescope, "metal_clash": metal_clash, "flag": flag, "wheel": wheel,
    "eagle": eagle, "bgm": bgm,
}


# Vorbis quality 4 (about 64 kbit/s for this mono 22 kHz audio): no audible loss on these
# effects, a tenth of the WAV's size.
OGG_QUALITY = "4"


def encode_ogg(wav, ogg):
    subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", "1", "-o", ogg, wav], check=True)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
    if not shutil.which("oggenc"):
        sys.exit("gen_sounds.py: oggenc is missing (Debian package vorbis-tools; tools/setup.sh installs it)")
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in SOUNDS.items():
        wav = os.path.join(out_dir, name + ".wav")
        write(wav, fn())
        encode_ogg(wav, os.path.join(out_dir, name + ".ogg"))
    print("wrote %d sounds to %s" % (len(SOUNDS), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
