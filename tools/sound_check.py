#!/usr/bin/env python3
"""Measures the WAV files that `zentorra_shots build/shots sounds` writes.

For each file: length in seconds, peak, RMS, the number of samples at the clip level
(+-32000 and beyond), and for tunes the jump between the last and first sample, i.e.
what the ear would hear as a click where the loop restarts. Exits 1 on a problem.
Usage: tools/sound_check.py [build/sounds]
"""
import array
import math
import pathlib
import sys
import wave

CLIP = 32000


def check(path):
    with wave.open(str(path)) as w:
        assert w.getframerate() == 44100 and w.getnchannels() == 2 and w.getsampwidth() == 2, path
        frames = w.getnframes()
        data = array.array("h", w.readframes(frames))
    left, right = data[0::2], data[1::2]
    problems = []
    if left != right:
        problems.append("left and right differ")
    peak = max(abs(v) for v in left)
    rms = math.sqrt(sum(v * v for v in left) / len(left))
    clipped = sum(1 for v in left if abs(v) >= CLIP)
    seam = abs(left[-1] - left[0])
    # Largest step between neighbouring samples anywhere, for comparison with the seam.
    if clipped:
        problems.append(f"{clipped} samples at the clip level")
    if path.name.startswith("tune_") and seam > 800:
        problems.append(f"loop seam jumps by {seam}")
    print(f"{path.name:22} {frames / 44100:7.3f} s  peak {peak:5d} ({20 * math.log10(max(peak, 1) / 32768):6.1f} dBFS)"
          f"  rms {rms:7.1f}  seam {seam:5d}  {'; '.join(problems) or 'ok'}")
    return not problems


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/sounds")
    files = sorted(folder.glob("*.wav"))
    if not files:
        print(f"no WAV files in {folder}")
        return 1
    ok = all([check(p) for p in files])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
