#!/usr/bin/env python3
"""The web page's build steps after the compiler.

  site.py font SOURCE_DIR FONT OUT
      cuts FONT down to the characters the game can draw: printable ASCII and every other character
      written in the game's sources (SOURCE_DIR/src), so a text added there keeps its glyphs.

  site.py site BUILD WEB ICONS OUT [FILE...]
      puts the page together in OUT: the compiler's lane-defence.js, .wasm and .data from BUILD under
      names that carry a hash of their content, WEB/index.html naming them, the service worker that
      keeps them for offline play, the manifest, the icons from ICONS and the FILEs it links to; then a
      gzip and a brotli copy beside every file worth compressing, for servers that send those.
      The other languages' files, BUILD/data/locale/<code>.mo and BUILD/languages/fonts/*-<code>.*,
      go to OUT/locale/ and OUT/fonts/ under hashed names too, named to the page and the worker, which
      fetch and keep them only for a player of that language; the manifests in every language,
      BUILD/manifests/manifest.<code>.webmanifest, beside the English one.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# The compiler's output, each placed under a name with its content's hash.
HASHED = ["lane-defence.js", "lane-defence.wasm", "lane-defence.data"]
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".ico", ".txt", ".css", ".json", ".svg", ".mo", ".ttf",
              ".otf"}


def characters_in_sources(source_dir):
    found = set()
    escape = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
    for root, _, files in os.walk(os.path.join(source_dir, "src")):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            found.update(c for c in text if ord(c) > 0x7E)
            for m in escape.finditer(text):
                found.add(chr(int(m.group(1) or m.group(2), 16)))
    return found


def cut_font(source_dir, font, out):
    codes = set(range(0x20, 0x7F)) | {ord(c) for c in characters_in_sources(source_dir)}
    unicodes = ",".join("U+%04X" % c for c in sorted(codes))
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    # The names (the copyright and licence among them) stay with the font.
    subprocess.run(["pyftsubset", font, "--unicodes=" + unicodes, "--layout-features=*", "--name-IDs=*",
                    "--name-legacy", "--name-languages=*", "--output-file=" + out], check=True)


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def compress_beside(path):
    data = read(path)
    packed = gzip.compress(data, 9, mtime=0)
    if shutil.which("zopfli"):
        subprocess.run(["zopfli", "-c", path], check=True, stdout=open(path + ".gz.tmp", "wb"))
        packed = read(path + ".gz.tmp")
        os.remove(path + ".gz.tmp")
    # Kept only where it saves something worth a second file.
    if len(packed) < 0.9 * len(data):
        write(path + ".gz", packed)
    brotli = subprocess.run(["brotli", "-c", "-q", "11", path], check=True, stdout=subprocess.PIPE).stdout
    if len(brotli) < 0.9 * len(data):
        write(path + ".br", brotli)


def shrink_png(path):
    """The same picture in fewer bytes (only unseen colours under full transparency change): a browser
    fetches the home-screen icons on a first visit."""
    if not shutil.which("zopflipng"):
        return
    subprocess.run(["zopflipng", "-y", "-m", "--lossy_transparent", path, path + ".tmp"], check=True,
                   stdout=subprocess.DEVNULL)
    if os.path.getsize(path + ".tmp") < os.path.getsize(path):
        os.replace(path + ".tmp", path)
    else:
        os.remove(path + ".tmp")


def language_files(build, out):
    """Each language's files, copied into OUT under hashed names: {code: [{path, url, bytes}]}, path
    being where the game reads the file under its data folder."""
    languages = {}
    for folder, source in (("locale", os.path.join(build, "data", "locale")),
                           ("fonts", os.path.join(build, "languages", "fonts"))):
        if not os.path.isdir(source):
            continue
        for name in sorted(os.listdir(source)):
            stem, ext = os.path.splitext(name)
            code = stem if folder == "locale" else stem.rsplit("-", 1)[1]
            data = read(os.path.join(source, name))
            url = "%s/%s.%s%s" % (folder, stem, content_hash(data), ext)
            os.makedirs(os.path.join(out, folder), exist_ok=True)
            write(os.path.join(out, url), data)
            languages.setdefault(code, []).append({"path": folder + "/" + name, "url": url, "bytes": len(data)})
    return languages


def make_site(build, web, icons, out, extra):
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    files = {}
    for name in HASHED:
        data = read(os.path.join(build, name))
        stem, ext = os.path.splitext(name)
        hashed = "%s.%s%s" % (stem, content_hash(data), ext)
        write(os.path.join(out, hashed), data)
        files[name] = {"name": hashed, "bytes": len(data)}

    languages = language_files(build, out)
    manifest_dir = os.path.join(build, "manifests")
    manifests = sorted(m for m in os.listdir(manifest_dir) if m.endswith(".webmanifest")) if os.path.isdir(manifest_dir) else []
    for name in manifests:
        shutil.copy(os.path.join(manifest_dir, name), out)
    manifest_languages = [m.split(".")[1] for m in manifests]

    page = read(os.path.join(web, "index.html")).decode("utf-8")
    for placeholder in ("@GAME_FILES@", "@LANGUAGE_FILES@", "@MANIFEST_LANGUAGES@"):
        if placeholder not in page:
            sys.exit("site.py: web/index.html has no %s to fill in" % placeholder)
    page = page.replace("@GAME_FILES@", json.dumps(files, sort_keys=True))
    page = page.replace("@LANGUAGE_FILES@", json.dumps(languages, sort_keys=True))
    page = page.replace("@MANIFEST_LANGUAGES@", json.dumps(manifest_languages))
    write(os.path.join(out, "index.html"), page.encode("utf-8"))

    # The home-screen icons are fetched by the browser when it installs the game, online: kept
    # ahead are only the manifest and the favicon. The worker keeps the others once fetched.
    plain = ["favicon.ico", "manifest.webmanifest"]
    shutil.copy(os.path.join(web, "manifest.webmanifest"), out)
    for name in sorted(os.listdir(icons)):
        shutil.copy(os.path.join(icons, name), out)
        if name.endswith(".png"):
            shrink_png(os.path.join(out, name))
    # Pages the game links to are served beside it but not kept ahead: the worker keeps one once
    # it has been opened.
    for path in extra:
        shutil.copy(path, out)

    # What a start needs offline. The version is every one of them, and every language's files and
    # manifest, so any change is a new one.
    kept = ["./"] + [files[n]["name"] for n in HASHED] + sorted(plain)
    version = hashlib.sha256()
    later = [f["url"] for code in sorted(languages) for f in languages[code]] + manifests
    for name in kept + later:
        version.update(name.encode())
        version.update(read(os.path.join(out, "index.html" if name == "./" else name)))
    worker = read(os.path.join(web, "service-worker.js")).decode("utf-8")
    version.update(worker.encode())
    worker_languages = {code: [f["url"] for f in languages[code]] for code in languages}
    worker = worker.replace("@VERSION@", version.hexdigest()[:12]).replace("@FILES@", json.dumps(kept))
    worker = worker.replace("@LANGUAGE_FILES@", json.dumps(worker_languages, sort_keys=True))
    write(os.path.join(out, "service-worker.js"), worker.encode("utf-8"))

    for folder, _, names in os.walk(out):
        for name in names:
            if os.path.splitext(name)[1] in COMPRESSED:
                compress_beside(os.path.join(folder, name))


def main(argv):
    if len(argv) == 5 and argv[1] == "font":
        cut_font(argv[2], argv[3], argv[4])
    elif len(argv) >= 6 and argv[1] == "site":
        make_site(argv[2], argv[3], argv[4], argv[5], argv[6:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
