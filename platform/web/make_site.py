#!/usr/bin/env python3
"""Assembles the web version into one folder a static server can serve.

    make_site.py --content DIR --game DIR --page DIR --out DIR [--python PY]

  --content  the content folder the desktop build makes (build/content)
  --game     where emscripten wrote shopalong.js/.wasm and sounds.js/.wasm
  --page     platform/web/page (index.html, prefs_store.js, page.js, sw.js,
             manifest.webmanifest)
  --out      the site folder, rewritten

What lands there: the page, the game, its sound maker (the sounds are synthesised in the page
at start, so no WAV travels), content.json (every text file of the content in one document,
and the first bytes of the atlas PNG for the loader's header check), atlas.webp (the
picture atlas, lossless), font.woff2 (the label font cut down to the characters the game can
show in any of its languages), two icons, the game's own pages (pages/*.html), the manifest and sw.js, the offline cache of exactly these files named by a
hash of their bytes. Prints every file's size raw and gzipped, and the total.
"""
import argparse
import base64
import gzip
import hashlib
import json
import os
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
ATLAS_HEADER_BYTES = 64  # the PNG signature and its IHDR chunk, with room to spare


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


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--page", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--python", default=sys.executable, help="a Python that has fontTools")
    ap.add_argument("--synthesised", help="the clips the page's sound maker makes, a path a line")
    args = ap.parse_args()

    with open(os.path.join(args.content, "game.json"), encoding="utf-8") as f:
        font_path = normal(json.load(f)["font"])
    with open(os.path.join(args.content, "pictures", "atlas.json"), encoding="utf-8") as f:
        atlas_index = json.load(f)
    atlas_path = "pictures/" + atlas_index["image"]
    delivered = {atlas_path: "atlas.webp", font_path: "font.woff2"}

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    for name in ("index.html", "prefs_store.js", "page.js", "manifest.webmanifest"):
        shutil.copy(os.path.join(args.page, name), out)
    for name in ("shopalong.js", "shopalong.wasm", "sounds.js", "sounds.wasm"):
        shutil.copy(os.path.join(args.game, name), out)

    # Clips the content lists that the sound maker does not synthesise (recorded ones) travel
    # as their WAV files; the page fetches them beside the game's start.
    recorded = []
    if args.synthesised:
        with open(args.synthesised, encoding="utf-8") as f:
            synthesised = {line.strip() for line in f if line.strip()}
        with open(os.path.join(args.content, "sounds", "sounds.json"), encoding="utf-8") as f:
            listed = ["sounds/" + normal(v) for v in json.load(f).values() if isinstance(v, str)]
        recorded = sorted(p for p in set(listed) - synthesised
                          if os.path.isfile(os.path.join(args.content, p)))
        for path in recorded:
            os.makedirs(os.path.dirname(os.path.join(out, path)), exist_ok=True)
            shutil.copy(os.path.join(args.content, path), os.path.join(out, path))

    # The game's own pages (the privacy policy) are pages of the site, where the game's links
    # to them point ("pages/privacy.html").
    pages = os.path.join(args.content, "pages")
    if os.path.isdir(pages):
        os.makedirs(os.path.join(out, "pages"))
        for name in sorted(os.listdir(pages)):
            if name.endswith(".html"):
                shutil.copy(os.path.join(pages, name), os.path.join(out, "pages", name))

    files, characters = content_bundle(args.content, delivered)
    # The loader checks the atlas image's size in its header against the picture index; the
    # header travels in the bundle (the pixels as WebP).
    with open(os.path.join(args.content, atlas_path), "rb") as f:
        heads = {atlas_path: base64.b64encode(f.read(ATLAS_HEADER_BYTES)).decode()}
    with open(os.path.join(out, "content.json"), "w", encoding="utf-8") as f:
        json.dump({"files": files, "heads": heads, "delivered": delivered, "recorded": recorded}, f,
                  separators=(",", ":"), ensure_ascii=False)

    run("cwebp", "-quiet", "-lossless", "-exact", "-z", "9", os.path.join(args.content, atlas_path),
        "-o", os.path.join(out, "atlas.webp"))

    codes = sorted(set(EXTRA_CHARACTERS) | {ord(c) for c in characters if ord(c) >= 0x20})
    unicodes = ",".join("U+%04X" % c for c in codes)
    run(args.python, "-m", "fontTools.subset", os.path.join(args.content, font_path),
        "--unicodes=" + unicodes, "--flavor=woff2", "--layout-features=*", "--no-hinting",
        "--desubroutinize", "--output-file=" + os.path.join(out, "font.woff2"))

    with tempfile.TemporaryDirectory() as tmp:
        for size in ICON_SIZES:
            make_icon(os.path.join(args.content, atlas_path), atlas_index["pictures"][ICON_PICTURE],
                      size, os.path.join(out, "icon-%d.png" % size), tmp)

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
    # The page itself is cached as "./" (every navigation is answered with it).
    worker = worker.replace("@FILES@", json.dumps(["./"] + [n for n in names if n != "index.html"]))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    print("web site in %s (version %s):" % (out, digest.hexdigest()[:16]))
    total_raw = total_gz = 0
    for name in names + ["sw.js"]:
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        gz = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += gz
        print("  %-22s %9d bytes  %9d gzip" % (name, len(data), gz))
    print("  %-22s %9d bytes  %9d gzip" % ("total", total_raw, total_gz))


if __name__ == "__main__":
    main()
