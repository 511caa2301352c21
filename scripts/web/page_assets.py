"""Makes the assets folder the web page packs into its data: the game's
assets/ with the parts a download should not carry made smaller.

usage: page_assets.py ASSETS OUT PYFTSUBSET OGGENC

OUT is made anew. Into it go:
- fonts/*.ttf with only the characters a Latin text can use, without their
  hinting (a phone's screen has pixels too fine for it to matter, and the
  page draws text unhinted: platform/sdl/painter.cpp), which also makes them
  quicker to open;
- sounds/NAME.wav as NAME.ogg where that is smaller (the game looks for
  .ogg first);
- pictures/*.png of 256 colours or fewer as the same pixels in a palette:
  a byte a pixel to inflate and unfilter where there were four, as the page
  decodes them (the first screen's in its first frame);
- every other file as it is, except the READMEs, icons/ (the page's own
  files, beside it) and book.txt, which chess-cli packs into OUT after this
  (see cmake/Web.cmake).
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib

# Latin letters with their accents, punctuation, currency, arrows, maths,
# shapes and symbols (the chess pieces among them).
FONT_CHARACTERS = ("U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-21FF,U+2200-22FF,"
                   "U+25A0-25FF,U+2600-26FF")
# Vorbis quality 5 keeps a loop's seam below hearing.
OGG_QUALITY = "5"


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.exit(f"page_assets: {' '.join(command)} failed:\n{result.stdout}")


def stage_sound(source, folder, oggenc):
    stem = os.path.splitext(os.path.basename(source))[0]
    ogg = os.path.join(folder, stem + ".ogg")
    run([oggenc, "--quiet", "-q", OGG_QUALITY, "-o", ogg, source])
    if os.path.getsize(ogg) >= os.path.getsize(source):
        os.remove(ogg)
        shutil.copy2(source, folder)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    """The (type, body) of each chunk of a PNG file's bytes."""
    at = len(PNG_SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def png_chunk(kind, body):
    return struct.pack(">I4s", len(body), kind) + body + struct.pack(">I", zlib.crc32(kind + body))


def unfilter(filtered, stride, height, pixel_bytes):
    """The rows of a decompressed 8-bit image, each row's filter undone."""
    rows = bytearray(height * stride)
    prior = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = filtered[start], bytearray(filtered[start + 1:start + 1 + stride])
        for x in range(stride):
            a = row[x - pixel_bytes] if x >= pixel_bytes else 0
            b = prior[x]
            c = prior[x - pixel_bytes] if x >= pixel_bytes else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows[y * stride:(y + 1) * stride] = row
        prior = row
    return rows


def palette_png(data):
    """The PNG's pixels as a PNG with a palette, or None when it is not an
    8-bit RGB or RGBA image without interlacing, has over 256 colours or
    cannot be read (the game then reports it as it would any picture)."""
    try:
        chunks = list(png_chunks(data)) if data.startswith(PNG_SIGNATURE) else []
        if not chunks or chunks[0][0] != b"IHDR":
            return None
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
        if depth != 8 or colour not in (2, 6) or interlace != 0:
            return None
        pixel_bytes = 4 if colour == 6 else 3
        filtered = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
        if len(filtered) != height * (width * pixel_bytes + 1):
            return None
    except (struct.error, zlib.error):
        return None
    rows = unfilter(filtered, width * pixel_bytes, height, pixel_bytes)
    pixels = [bytes(rows[i:i + pixel_bytes]) + b"\xff" * (4 - pixel_bytes) for i in range(0, len(rows), pixel_bytes)]
    # The translucent colours first, so that the opaque ones need no entry
    # in the table of alphas.
    colours = sorted(set(pixels), key=lambda c: (c[3] == 255, c))
    if len(colours) > 256:
        return None
    index = {c: i for i, c in enumerate(colours)}
    # Unfiltered: a palette's indices are no quantities a filter could predict.
    indices = b"".join(b"\0" + bytes(index[p] for p in pixels[y * width:(y + 1) * width]) for y in range(height))
    # Never without a table of alphas: the page's decoder would then make an
    # opaque picture 24-bit, and its texture would need a shader of its own.
    alphas = bytes(c[3] for c in colours if c[3] != 255) or b"\xff"
    return (PNG_SIGNATURE + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            png_chunk(b"PLTE", b"".join(c[:3] for c in colours)) + png_chunk(b"tRNS", alphas) +
            png_chunk(b"IDAT", zlib.compress(indices, 9)) + png_chunk(b"IEND", b""))


def stage_picture(source, folder):
    with open(source, "rb") as f:
        indexed = palette_png(f.read())
    if indexed is None:
        shutil.copy2(source, folder)
    else:
        with open(os.path.join(folder, os.path.basename(source)), "wb") as f:
            f.write(indexed)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip())
    assets, out, pyftsubset, oggenc = sys.argv[1:]
    shutil.rmtree(out, ignore_errors=True)
    for folder, subfolders, files in os.walk(assets):
        subfolders[:] = sorted(d for d in subfolders if not (folder == assets and d == "icons"))
        relative = os.path.relpath(folder, assets)
        target_folder = os.path.normpath(os.path.join(out, relative))
        os.makedirs(target_folder, exist_ok=True)
        for name in sorted(files):
            source = os.path.join(folder, name)
            if name == "README.md" or (folder == assets and name == "book.txt"):
                continue
            if relative == "sounds" and name.endswith(".wav"):
                stage_sound(source, target_folder, oggenc)
            elif relative == "pictures" and name.endswith(".png"):
                stage_picture(source, target_folder)
            elif name.endswith(".ttf"):
                run([pyftsubset, source, f"--unicodes={FONT_CHARACTERS}", "--no-hinting",
                     f"--output-file={os.path.join(target_folder, name)}"])
            else:
                shutil.copy2(source, target_folder)


if __name__ == "__main__":
    main()
