#!/usr/bin/env python3
"""Turns the game's scores (tools/sound/scores.json) into one standard MIDI file per clip, for
fluidsynth to play with the General MIDI sound font at build time, and a plan that tells the
finishing step (synth_sounds --rendered) how long each clip is and where the music loops.

    score_midi.py scores.json OUT_DIR      writes OUT_DIR/NAME.mid for every clip, OUT_DIR/plan.json

A track's notes are a line of words: PITCH:BEATS[:VELOCITY], several pitches joined by "+" for
a chord (C4+E4+G4:2), "r:BEATS" for a rest. Pitches are note names with an octave (C4 is middle
C, MIDI 60; sharps as C#4, flats as Bb3). A track may bend its pitch: "bend": [[beat,
semitones], ...] (the sound font bends two semitones either way at most; more is clamped).
The music is written out three times over; the finishing step keeps the middle pass, whose
start hears the end's ringing notes as a loop would, so the loop has no seam.
"""
import json
import os
import struct
import sys

INSTRUMENTS = {  # General MIDI programs, counted from 0
    "piano": 0, "celesta": 8, "glockenspiel": 9, "music_box": 10, "vibraphone": 11,
    "marimba": 12, "xylophone": 13,
}
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TICKS = 480  # per beat
MUSIC_PASSES = 3


def fail(message):
    sys.exit("score_midi: " + message)


def pitch(name, where):
    try:
        step = NOTE_STEPS[name[0].upper()]
        rest = name[1:]
        if rest[:1] == "#":
            step, rest = step + 1, rest[1:]
        elif rest[:1] == "b":
            step, rest = step - 1, rest[1:]
        midi = 12 * (int(rest) + 1) + step
    except (KeyError, ValueError, IndexError):
        fail(f"{where}: '{name}' is not a note name such as C4, F#5 or Bb3")
    if not 21 <= midi <= 108:
        fail(f"{where}: {name} is outside the piano's range")
    return midi


def parse_notes(text, velocity, where):
    """[(start_beat, beats, [midi...], velocity)], total beats"""
    notes, at = [], 0.0
    for word in text.split():
        parts = word.split(":")
        if len(parts) not in (2, 3):
            fail(f"{where}: '{word}' is not PITCH:BEATS[:VELOCITY]")
        try:
            beats = float(parts[1])
            vel = int(parts[2]) if len(parts) == 3 else velocity
        except ValueError:
            fail(f"{where}: '{word}' has a length or velocity that is not a number")
        if beats <= 0 or not 1 <= vel <= 127:
            fail(f"{where}: '{word}' needs a length above 0 and a velocity from 1 to 127")
        if parts[0] != "r":
            notes.append((at, beats, [pitch(p, where) for p in parts[0].split("+")], vel))
        at += beats
    return notes, at


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events, end_tick):
    """events: [(tick, order, bytes)]; ends with end-of-track at end_tick"""
    data, last = bytearray(), 0
    for tick, _, payload in sorted(events, key=lambda e: (e[0], e[1])):
        data += var_len(tick - last) + payload
        last = tick
    data += var_len(max(0, end_tick - last)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_midi(path, bpm, tracks, passes, pass_beats, tail_beats):
    chunks = []
    tempo = round(60_000_000 / bpm)
    end_tick = round((passes * pass_beats + tail_beats) * TICKS)
    chunks.append(track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))], end_tick))
    for channel, track in enumerate(tracks):
        if channel >= 9:
            channel += 1  # channel 10 is the drum kit
        events = [(0, 0, bytes([0xC0 | channel, track["program"]])),
                  (0, 0, bytes([0xB0 | channel, 7, track.get("volume", 100)])),
                  (0, 0, bytes([0xB0 | channel, 91, track.get("reverb", 40)]))]
        for p in range(passes):
            offset = p * pass_beats
            for start, beats, midis, vel in track["notes"]:
                on = round((offset + start) * TICKS)
                off = round((offset + start + beats) * TICKS) - 1
                for m in midis:
                    events.append((on, 2, bytes([0x90 | channel, m, vel])))
                    events.append((off, 1, bytes([0x80 | channel, m, 0])))
            for beat, semitones in track.get("bend", []):
                value = 8192 + round(max(-2.0, min(2.0, semitones)) / 2 * 8191)
                events.append((round((offset + beat) * TICKS), 0,
                               bytes([0xE0 | channel, value & 0x7F, value >> 7])))
        chunks.append(track_chunk(events, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: score_midi.py scores.json OUT_DIR")
    with open(sys.argv[1], encoding="utf-8") as f:
        scores = json.load(f)
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    plan = {}
    for clip in scores["clips"]:
        name = clip["name"]
        bpm = clip.get("bpm", 120)
        tracks, longest = [], 0.0
        for i, t in enumerate(clip["tracks"]):
            where = f"{name}: track {i + 1}"
            if t["instrument"] not in INSTRUMENTS:
                fail(f"{where}: unknown instrument '{t['instrument']}'; one of "
                     + ", ".join(sorted(INSTRUMENTS)))
            notes, beats = parse_notes(t["notes"], t.get("velocity", 80), where)
            longest = max(longest, beats)
            tracks.append({**t, "program": INSTRUMENTS[t["instrument"]], "notes": notes})
        if "loopBars" in clip:
            pass_beats = clip["loopBars"] * clip.get("beatsPerBar", 4)
            if longest > pass_beats:
                fail(f"{name}: the notes run {longest} beats, longer than the loop")
            loop_seconds = pass_beats * 60 / bpm
            write_midi(os.path.join(out, name + ".mid"), bpm, tracks, MUSIC_PASSES, pass_beats,
                       2 * bpm / 60)
            plan[name] = {"loopStart": loop_seconds, "loopSeconds": loop_seconds,
                          "peakDb": clip["peakDb"]}
        else:
            seconds = clip["seconds"]
            write_midi(os.path.join(out, name + ".mid"), bpm, tracks, 1, longest,
                       max(0.0, seconds * bpm / 60 - longest) + 0.25 * bpm / 60)
            plan[name] = {"seconds": seconds, "peakDb": clip["peakDb"]}
    with open(os.path.join(out, "plan.json"), "w", encoding="utf-8") as f:
        json.dump(plan, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
