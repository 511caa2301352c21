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
- every other file as it is, except the READMEs, icons/ (the page's own
  files, beside it) and book.txt, which chess-cli packs into OUT after this
  (see cmake/Web.cmake).
"""
import os
import shutil
import subprocess
import sys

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
            elif name.endswith(".ttf"):
                run([pyftsubset, source, f"--unicodes={FONT_CHARACTERS}", "--no-hinting",
                     f"--output-file={os.path.join(target_folder, name)}"])
            else:
                shutil.copy2(source, target_folder)


if __name__ == "__main__":
    main()
