"""The sound effects. They are mono, because only mono sounds can be placed around the listener."""

import io
import math
import struct
import wave
from random import Random

RATE = 22050
PEAK = 0.8  # Of full scale.


def times(seconds):
    return [i / RATE for i in range(round(seconds * RATE))]


def sweep(time, start, end, speed):
    """A sine whose pitch glides from `start` towards `end` hertz, at `speed` per second."""
    turns = end * time + (start - end) * (1 - math.exp(-speed * time)) / speed
    return math.sin(math.tau * turns)


def noise(random, count, cutoff):
    """Noise without the highs above `cutoff` hertz. Its end leads smoothly into its start."""
    white = [random.uniform(-1, 1) for _ in range(count)]
    share = 1 - math.exp(-math.tau * cutoff / RATE)
    level, samples = 0.0, []
    for value in white + white:
        level += share * (value - level)
        samples.append(level)
    return samples[count:]


def without_clicks(samples):
    """Fades a one-shot sound in over 1 ms and out over 30 ms."""
    last = len(samples) - 1
    return [sample * min(i / (0.001 * RATE), (last - i) / (0.03 * RATE), 1)
            for i, sample in enumerate(samples)]


def handgun():
    clock = times(0.2)
    hiss = noise(Random(1), len(clock), 5000)
    return without_clicks([math.tanh(2 * sweep(t, 1700, 200, 24)) * math.exp(-22 * t)
                           + 0.7 * snap * math.exp(-90 * t) for t, snap in zip(clock, hiss)])


def shotgun():
    clock = times(0.5)
    random = Random(2)
    crack, roar = noise(random, len(clock), 4500), noise(random, len(clock), 600)
    return without_clicks([math.tanh(1.5 * high * math.exp(-30 * t) + 4 * low * math.exp(-9 * t)
                                     + sweep(t, 220, 50, 25) * math.exp(-13 * t))
                           for t, high, low in zip(clock, crack, roar)])


def crackle():
    """A loop: pops that run past its end go on at its start."""
    random = Random(3)
    count = 2 * RATE
    samples = [0.9 * low + 0.03 * high
               for low, high in zip(noise(random, count, 160), noise(random, count, 3000))]
    for _ in range(46):
        start = random.randrange(count)
        strength, decay = 0.12 + 0.8 * random.random() ** 3, random.uniform(15, 90)
        for i, value in enumerate(noise(random, 500, random.uniform(1500, 6000))):
            samples[(start + i) % count] += strength * value * math.exp(-i / decay)
    return samples


def to_wav(samples):
    """A 16-bit WAV file of the samples, scaled to PEAK."""
    gain = PEAK * 32767 / max(map(abs, samples))
    result = io.BytesIO()
    with wave.open(result, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"={len(samples)}h", *(round(gain * s) for s in samples)))
    return result.getvalue()


SOUNDS = {synthesise.__name__: synthesise for synthesise in (handgun, shotgun, crackle)}
