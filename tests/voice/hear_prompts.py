#!/usr/bin/env python3
"""Listens to every clip of the guiding voice with pocketsphinx and fails on one it does not hear
as its own words.

    hear_prompts.py LINES_TSV SOUNDS_DIR

LINES_TSV is what tools/prompt_clips wrote (clip, text, ...); each clip is the file SOUNDS_DIR's
sounds.json names, as the game ships it, turned by sox into the 16 kHz WAV pocketsphinx wants. The recogniser gets a grammar
whose sentences are the voice's lines, so each clip must be heard as its own line and not as
any of the others ("Find five more!" against "Find nine more!", "Shoes!" against "Shoes and
dresses!", "Two!" against "Find two more!").
"""
import json
import os
import re
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"
DICTIONARY = os.path.join(MODEL, "cmudict-en-us.dict")
ACOUSTIC = os.path.join(MODEL, "en-us")
# With the default beams the search drops a sentence's true path early when many sentences
# start alike (nine start with "find"): "Coins or card?" came out as "find eight more". Wider
# beams keep every sentence alive to its end; the grammar is small, so it costs little.
WIDE_BEAMS = ["-beam", "1e-80", "-wbeam", "1e-60", "-pbeam", "1e-80"]


def words_of(text):
    return re.findall(r"[a-z]+", text.lower())


def read_lines(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for row in f:
            fields = row.rstrip("\n").split("\t")
            if len(fields) >= 2 and fields[0]:
                lines.append((fields[0], fields[1]))
    if not lines:
        sys.exit("hear_prompts: %s lists no clips" % path)
    return lines


def grammar(sentences):
    return ("#JSGF V1.0;\ngrammar prompts;\npublic <said> = %s;\n"
            % " | ".join("( %s )" % s for s in sorted(sentences)))


def as_wav(clip_file, tmp):
    wav = os.path.join(tmp, os.path.basename(clip_file) + ".wav")
    result = subprocess.run(["sox", clip_file, "-r", "16000", "-b", "16", "-c", "1", wav],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit("hear_prompts: sox cannot read %s: %s" % (clip_file, result.stderr[-400:]))
    return wav


def heard(wav, jsgf):
    result = subprocess.run(
        ["pocketsphinx_continuous", "-infile", wav, "-jsgf", jsgf, "-dict", DICTIONARY,
         "-hmm", ACOUSTIC, "-logfn", "/dev/null"] + WIDE_BEAMS,
        capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit("hear_prompts: pocketsphinx failed on %s: %s" % (wav, result.stderr[-400:]))
    return " ".join(result.stdout.split())


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = read_lines(sys.argv[1])
    with open(os.path.join(sys.argv[2], "sounds.json"), encoding="utf-8") as f:
        files = json.load(f)
    sentences = {" ".join(words_of(text)) for _, text in lines}
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        jsgf = os.path.join(tmp, "prompts.jsgf")
        with open(jsgf, "w", encoding="utf-8") as f:
            f.write(grammar(sentences))
        for clip, text in lines:
            expected = " ".join(words_of(text))
            if clip not in files:
                sys.exit("hear_prompts: sounds.json lists no clip %s" % clip)
            got = heard(as_wav(os.path.join(sys.argv[2], files[clip]), tmp), jsgf)
            ok = got == expected
            print("%-4s %-16s said %-24s heard %s" % ("ok" if ok else "FAIL", clip,
                                                     '"' + expected + '"', '"' + got + '"'))
            if not ok:
                failed.append(clip)
    if failed:
        sys.exit("hear_prompts: %d of %d clips not heard as their words: %s"
                 % (len(failed), len(lines), ", ".join(failed)))
    print("hear_prompts: all %d clips heard as their words" % len(lines))


if __name__ == "__main__":
    main()
