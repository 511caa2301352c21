"""Finishes the page that emscripten linked in BUILD: puts the manifest and
the icons beside it, writes the service worker that keeps this build's
files (its version made from their content), and a gzip copy of every file
(NAME.gz, served by scripts/serve-web to browsers that take gzip). Prints
the page's size, whole and compressed.

usage: finish_page.py BUILD WEB ICONS
  WEB: the web/ folder (manifest.webmanifest, service_worker.js)
  ICONS: the folder of app_192.png and app_512.png (assets/icons)
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

PROGRAM = ["index.html", "index.js", "index.wasm", "index.data", "index.worker.js"]
ICONS = ["app_192.png", "app_512.png"]
MANIFEST = "manifest.webmanifest"
WORKER = "sw.js"


def write(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    build, web, icons = sys.argv[1:]
    for name in ICONS:
        shutil.copyfile(os.path.join(icons, name), os.path.join(build, name))
    shutil.copyfile(os.path.join(web, MANIFEST), os.path.join(build, MANIFEST))

    kept = PROGRAM + [MANIFEST] + ICONS
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b"\0" + read(os.path.join(build, name)))
    worker = read(os.path.join(web, "service_worker.js")).decode()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
    write(os.path.join(build, WORKER), worker.encode())

    whole = compressed = 0
    for name in kept + [WORKER]:
        data = read(os.path.join(build, name))
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        whole += len(data)
        if len(packed) < len(data):
            write(os.path.join(build, name + ".gz"), packed)
            compressed += len(packed)
        else:
            if os.path.exists(os.path.join(build, name + ".gz")):
                os.remove(os.path.join(build, name + ".gz"))
            compressed += len(data)
        print(f"  {name:22} {len(data):>9} bytes, {min(len(packed), len(data)):>9} compressed")
    print(f"page: {whole} bytes, {compressed} compressed ({compressed / 1e6:.2f} MB)")


if __name__ == "__main__":
    main()
