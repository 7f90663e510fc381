#!/usr/bin/env python3
"""Assembles the web version into one folder a static server can serve.

    make_site.py --content DIR --game DIR --page DIR --out DIR [--python PY]

  --content  the content folder the desktop build makes (build/content)
  --game     where emscripten wrote shopalong.js/.wasm
  --page     platform/web/page (index.html, prefs_store.js, downloads.js, picture_source.js,
             page.js, sw.js, manifest.webmanifest); the four scripts are written into index.html
  --out      the site folder, rewritten

What lands there: the page, the game, the sound clips the content lists (Ogg Opus, and the
short voice clips as WAV), content.json (every text file of the content in one document,
and the first bytes of the atlas PNG for the loader's header check), the picture atlas in two
lossless WebP files of its full size: atlas-first.webp with the pictures the first screen
shows, needed for the first frame, and atlas-rest.webp with all the others, fetched after it
(the page lays them together), font.woff2 (the label font cut down to the characters the game can
show in any of its languages), two icons, the game's own pages (pages/*.html), the manifest and sw.js, the offline cache
of exactly these files named by a
hash of their bytes. Prints every file's size raw and gzipped, and the total.
"""
import argparse
import base64
import brotli
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

ICON_PICTURE = "shopping_bags"
ICON_BACKGROUND = (0xFF, 0xF3, 0xDC)
ICON_SIZES = (192, 512)
# Besides every character the content's texts hold: printable ASCII, Latin-1 and the usual
# typographic marks, so numbers, prices and small text changes never fall back to another font.
EXTRA_CHARACTERS = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) +
                    [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x20B4,
                     0x00D7, 0x2212])
SHIPPED_TEXT = (".json", ".md", ".po")
# Sent as they are (platform/web/serve.mjs keeps the same list): squeezing them gains nothing.
ALREADY_SQUEEZED = (".webp", ".png", ".woff2", ".opus")
ATLAS_HEADER_BYTES = 64  # the PNG signature and its IHDR chunk, with room to spare
# The content files of what the first frame shows (and the prefabs they use): their pictures
# travel in the first part of the atlas.
FIRST_SCREEN_FILES = ("scenes/boot.json", "screens/mainmenu.json")


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def strings_in(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            strings_in(v, out)
    elif isinstance(value, list):
        for v in value:
            strings_in(v, out)


def content_bundle(content, delivered):
    files, characters = {}, set()
    for root, _, names in os.walk(content):
        for name in sorted(names):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, content).replace(os.sep, "/")
            if not name.endswith(SHIPPED_TEXT) or rel in delivered:
                continue
            with open(full, encoding="utf-8") as f:
                files[rel] = f.read()
            if name.endswith(".po"):
                # The notes for translators stay out of the page: the game reads no comment
                # ("#," flags are kept: a fuzzy entry is left out).
                files[rel] = "".join(line for line in files[rel].splitlines(True)
                                     if not line.startswith("#") or line.startswith("#,"))
                characters.update(files[rel])  # every catalogue's texts, in every script
            elif name.endswith(".json"):
                try:
                    strings_in(json.loads(files[rel]), characters)
                except ValueError:
                    pass  # the game reports broken content itself, with the file's name
    return files, characters


def normal(path):
    parts = []
    for p in path.split("/"):
        if p in ("", "."):
            continue
        if p == "..":
            parts = parts[:-1]
        else:
            parts.append(p)
    return "/".join(parts)


def read_pam(path):
    with open(path, "rb") as f:
        data = f.read()
    header, _, pixels = data.partition(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
    return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), int(fields[b"DEPTH"]), pixels


def write_png(path, size, rows, height=None, level=9):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", size, height or size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def first_screen_pictures(content, names):
    """The picture names the first screen's files hold as strings, and the files they use.
    Read as text: a fragment with parameters to fill in need not be JSON yet."""
    found, files, seen = set(), list(FIRST_SCREEN_FILES), set()
    while files:
        rel = normal(files.pop())
        if rel in seen or not os.path.isfile(os.path.join(content, rel)):
            continue
        seen.add(rel)
        with open(os.path.join(content, rel), encoding="utf-8") as f:
            for value in re.findall(r'"([^"\\]*)"', f.read()):
                if value in names:
                    found.add(value)
                elif value.endswith(".json"):
                    files.append(value)
    return found


def split_atlas(pictures, first, out, tmp):
    """atlas-first.webp and atlas-rest.webp: the atlas's pixels of the pictures in `first`
    and of the others, each at the atlas's full size, transparent elsewhere."""
    pam = os.path.join(tmp, "atlas.pam")
    run("dwebp", "-quiet", os.path.join(out, "atlas.webp"), "-pam", "-o", pam)
    width, height, depth, pixels = read_pam(pam)
    assert depth == 4, "the atlas has no alpha channel"
    stride = width * 4
    for name, chosen in (("atlas-first", True), ("atlas-rest", False)):
        part = bytearray(len(pixels))
        for picture, r in pictures.items():
            if (picture in first) != chosen:
                continue
            for y in range(r["y"], min(r["y"] + r["h"], height)):
                at = y * stride + r["x"] * 4
                end = y * stride + min(r["x"] + r["w"], width) * 4
                part[at:end] = pixels[at:end]
        png = os.path.join(tmp, name + ".png")
        write_png(png, width, [part[y * stride:(y + 1) * stride] for y in range(height)], height, level=1)
        run("cwebp", "-quiet", "-lossless", "-exact", "-z", "9", png, "-o",
            os.path.join(out, name + ".webp"))
    os.remove(os.path.join(out, "atlas.webp"))


def make_icon(atlas_png, rect, size, out_path, tmp):
    """The picture, enlarged to 80 % of the icon, on a warm rounded square."""
    x, y, w, h = rect["x"], rect["y"], rect["w"], rect["h"]
    scale = 0.8 * size / max(w, h)
    pw, ph = round(w * scale), round(h * scale)
    webp, pam = os.path.join(tmp, "icon.webp"), os.path.join(tmp, "icon.pam")
    run("cwebp", "-quiet", "-lossless", "-exact", "-crop", str(x), str(y), str(w), str(h),
        "-resize", str(pw), str(ph), atlas_png, "-o", webp)
    run("dwebp", "-quiet", webp, "-pam", "-o", pam)
    width, height, depth, pixels = read_pam(pam)
    radius = size * 0.22
    left, top = (size - width) // 2, (size - height) // 2
    rows = []
    for j in range(size):
        row = bytearray(size * 4)
        for i in range(size):
            # rounded-square background, its edge softened over one pixel
            dx = max(radius - i - 0.5, i + 0.5 - (size - radius), 0)
            dy = max(radius - j - 0.5, j + 0.5 - (size - radius), 0)
            inside = max(0.0, min(1.0, radius - (dx * dx + dy * dy) ** 0.5 + 0.5))
            r, g, b = ICON_BACKGROUND
            a = inside
            px, py = i - left, j - top
            if 0 <= px < width and 0 <= py < height:
                k = (py * width + px) * depth
                sr, sg, sb = pixels[k], pixels[k + 1], pixels[k + 2]
                sa = pixels[k + 3] / 255 if depth == 4 else 1.0
                r, g, b = (sr * sa + r * (1 - sa), sg * sa + g * (1 - sa), sb * sa + b * (1 - sa))
                a = max(a, sa)
            row[i * 4:i * 4 + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(row)
    write_png(out_path, size, rows)


def inline_scripts(page, page_dir):
    """The page's own scripts written into it: on a slow network each script of its own would
    cost a round trip before the game's files are even asked for."""
    def script(match):
        with open(os.path.join(page_dir, match.group(1)), encoding="utf-8") as f:
            code = f.read()
        assert "</script" not in code.lower(), match.group(1) + " would end its script element"
        return "<script>\n" + code + "</script>"
    own = r"prefs_store\.js|downloads\.js|picture_source\.js|page\.js"
    return re.sub(r'<script src="(' + own + r')"></script>', script, page)


def first_language(content):
    with open(os.path.join(content, "game.json"), encoding="utf-8") as f:
        languages = json.load(f).get("languages") or ["en"]
    return languages[0]


def spoken_clips(sound_index, first, files):
    """The clips each language speaks, by language: a clip named "uk/voice_home" is Ukrainian's,
    and the clip of its plain name ("voice_home") the first language's. The page fetches only the
    shown language's."""
    voices = {}
    for clip, path in sound_index.items():
        if "/" not in clip or path not in files:
            continue
        code, plain = clip.split("/", 1)
        voices.setdefault(code, set()).add(path)
        if sound_index.get(plain) in files:
            voices.setdefault(first, set()).add(sound_index[plain])
    return {code: sorted(paths) for code, paths in sorted(voices.items())}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--page", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--python", default=sys.executable, help="a Python that has fontTools")
    args = ap.parse_args()

    with open(os.path.join(args.content, "game.json"), encoding="utf-8") as f:
        font_path = normal(json.load(f)["font"])
    with open(os.path.join(args.content, "pictures", "atlas.json"), encoding="utf-8") as f:
        atlas_index = json.load(f)
    atlas_path = "pictures/" + atlas_index["image"]
    delivered = {atlas_path: "atlas-first.webp", font_path: "font.woff2"}

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    for name in ("index.html", "manifest.webmanifest"):
        shutil.copy(os.path.join(args.page, name), out)
    for name in ("shopalong.js", "shopalong.wasm"):
        shutil.copy(os.path.join(args.game, name), out)

    # Every clip the content's sound index lists travels as its file (the build compressed the
    # music and the effects); the page fetches them beside the game's start.
    with open(os.path.join(args.content, "sounds", "sounds.json"), encoding="utf-8") as f:
        sound_index = {k: "sounds/" + normal(v) for k, v in json.load(f).items() if isinstance(v, str)}
    recorded = sorted(p for p in set(sound_index.values())
                      if os.path.isfile(os.path.join(args.content, p)))
    voices = spoken_clips(sound_index, first_language(args.content), set(recorded))
    voiced = {p for files in voices.values() for p in files}
    for path in recorded:
        os.makedirs(os.path.dirname(os.path.join(out, path)), exist_ok=True)
        shutil.copy(os.path.join(args.content, path), os.path.join(out, path))

    # The game's own pages (the privacy policy) are pages of the site, where the game's links
    # to them point ("pages/privacy.html").
    pages = os.path.join(args.content, "pages")
    if os.path.isdir(pages):
        os.makedirs(os.path.join(out, "pages"))
        for name in sorted(os.listdir(pages)):
            if name.endswith((".html", ".css")):
                shutil.copy(os.path.join(pages, name), os.path.join(out, "pages", name))

    files, characters = content_bundle(args.content, delivered)
    first_frame_files = ("content.json", "atlas-first.webp", "font.woff2", "shopalong.wasm")
    # The loader checks the atlas image's size in its header against the picture index; the
    # header travels in the bundle (the pixels as WebP).
    with open(os.path.join(args.content, atlas_path), "rb") as f:
        heads = {atlas_path: base64.b64encode(f.read(ATLAS_HEADER_BYTES)).decode()}
    with open(os.path.join(out, "content.json"), "w", encoding="utf-8") as f:
        json.dump({"files": files, "heads": heads, "delivered": delivered,
                   "recorded": [p for p in recorded if p not in voiced], "voices": voices}, f,
                  separators=(",", ":"), ensure_ascii=False)

    run("cwebp", "-quiet", "-lossless", "-exact", "-z", "9", os.path.join(args.content, atlas_path),
        "-o", os.path.join(out, "atlas.webp"))
    first = first_screen_pictures(args.content, set(atlas_index["pictures"]))

    codes = sorted(set(EXTRA_CHARACTERS) | {ord(c) for c in characters if ord(c) >= 0x20})
    unicodes = ",".join("U+%04X" % c for c in codes)
    run(args.python, "-m", "fontTools.subset", os.path.join(args.content, font_path),
        "--unicodes=" + unicodes, "--flavor=woff2", "--layout-features=*", "--no-hinting",
        "--desubroutinize", "--output-file=" + os.path.join(out, "font.woff2"))

    with tempfile.TemporaryDirectory() as tmp:
        split_atlas(atlas_index["pictures"], first, out, tmp)
        for size in ICON_SIZES:
            make_icon(os.path.join(args.content, atlas_path), atlas_index["pictures"][ICON_PICTURE],
                      size, os.path.join(out, "icon-%d.png" % size), tmp)

    # The page's own words in each language: a table in the page, and a manifest per language
    # with its description.
    with open(os.path.join(args.page, "words.json"), encoding="utf-8") as f:
        words = json.load(f)
    with open(os.path.join(args.page, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    for code, said in words.items():
        if code != "en":
            with open(os.path.join(out, "manifest-%s.webmanifest" % code), "w", encoding="utf-8") as f:
                json.dump(dict(manifest, description=said["description"], lang=code.replace("_", "-")),
                          f, ensure_ascii=False, indent=2)

    # The loading cart fills with the bytes of the first frame's files as they arrive.
    first_bytes = sum(os.path.getsize(os.path.join(out, n)) for n in first_frame_files)
    with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
        page = f.read().replace("@FIRST_BYTES@", str(first_bytes))
        # the manifests' descriptions are not the page's to show
        shown = {code: {k: v for k, v in said.items() if k != "description"} for code, said in words.items()}
        page = page.replace("@WORDS@", json.dumps(shown, ensure_ascii=False, separators=(",", ":")))
        page = inline_scripts(page, args.page)
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    names = sorted(os.path.relpath(os.path.join(root, n), out).replace(os.sep, "/")
                   for root, _, found in os.walk(out) for n in found)
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode())
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    # The page itself is cached as "./" (every navigation is answered with it). The recorded
    # clips are fetched only when the game asks for them, and kept then; so is the manifest of
    # the language the page chose.
    # the policy's translations ("pages/privacy-uk.html") too, where the language shown opens one
    on_demand = recorded + sorted(n for n in names if n.startswith("manifest-") or
                                  re.match(r"pages/[a-z0-9_]+-[a-z_]+\.html$", n))
    worker = worker.replace("@FILES@", json.dumps(["./"] + [n for n in names
                                                            if n != "index.html" and n not in on_demand]))
    worker = worker.replace("@ON_DEMAND@", json.dumps(on_demand))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    # Beside each file that squeezes, its brotli form (NAME.br), which a host sends a browser
    # that takes it; the others go as they are.
    print("web site in %s (version %s):" % (out, digest.hexdigest()[:16]))
    total_raw = total_gz = total_br = 0
    for name in names + ["sw.js"]:
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        gz, br = len(gzip.compress(data, 9)), len(data)
        if not name.endswith(ALREADY_SQUEEZED):
            squeezed = brotli.compress(data, quality=11)
            br = len(squeezed)
            with open(os.path.join(out, name + ".br"), "wb") as f:
                f.write(squeezed)
        total_raw += len(data)
        total_gz += gz
        total_br += br
        print("  %-22s %9d bytes  %9d gzip  %9d brotli" % (name, len(data), gz, br))
    print("  %-22s %9d bytes  %9d gzip  %9d brotli" % ("total", total_raw, total_gz, total_br))


if __name__ == "__main__":
    main()
