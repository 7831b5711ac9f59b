#!/usr/bin/env python3
"""Makes the browser build's folder a site that installs and plays offline: beside the game's fangwick.js,
.wasm and .data it writes the page, the web app manifest with its icons (the game's icon at 192 and 512
pixels), the favicon, the notices' texts in every language the package has them, the service worker (its
cache named after a digest of every other file) and the list of the site's files; then a brotli and a gzip
copy of each file worth compressing. A compressed copy newer than its file is kept as it is.
  make_site.py SITE_DIR PAGE_SOURCE_DIR ICON_SVG PACKAGE_DIR RSVG_CONVERT
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

GAME_FILES = ["fangwick.js", "fangwick.wasm", "fangwick.data"]
# Files below this size are sent as they are: a compressed copy would save less than a packet.
COMPRESS_FROM_BYTES = 1400
NOTICE_KEYS = {"Notice.OtherTab": "other_tab", "Notice.SaveFailing": "save_failing"}
BACKGROUND = "#fdf3e1"


def write_if_changed(path, data):
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    with open(path, "wb") as f:
        f.write(data)


def rasterise(rsvg, svg, size, out):
    if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(svg):
        return
    subprocess.run([rsvg, "-w", str(size), "-h", str(size), svg, "-o", out], check=True)


def favicon(png_path, out):
    """An .ico holding one PNG image (every browser reads this form)."""
    png = open(png_path, "rb").read()
    width, height = struct.unpack(">II", png[16:24])
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    write_if_changed(out, header + entry + png)


def find_key(table, key):
    """`key` ("Notice.OtherTab") in a text table, flat or nested by its dotted parts."""
    if not isinstance(table, dict):
        return None
    if isinstance(table.get(key), str):
        return table[key]
    head, _, rest = key.partition(".")
    if rest and head in table:
        found = find_key(table[head], rest)
        if found:
            return found
    for value in table.values():
        if isinstance(value, dict):
            found = find_key(value, key)
            if found:
                return found
    return None


def english_description(package_dir):
    """The game's one line for people, "Desktop.Comment" of the package's English text table, or None."""
    for root, _, files in os.walk(package_dir):
        if os.path.basename(root) == "Texts" and "en.json" in files:
            try:
                return find_key(json.load(open(os.path.join(root, "en.json"), encoding="utf-8")), "Desktop.Comment")
            except (OSError, ValueError):
                return None
    return None


def notices(package_dir):
    """{language code: {notice: text}} from every Texts/<code>.json of the package that has them."""
    found = {}
    for root, _, files in os.walk(package_dir):
        if os.path.basename(root) != "Texts":
            continue
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            try:
                table = json.load(open(os.path.join(root, name), encoding="utf-8"))
            except (OSError, ValueError):
                continue
            texts = {}
            for key, field in NOTICE_KEYS.items():
                text = find_key(table, key)
                if text:
                    texts[field] = text
            if texts:
                found[name[:-5]] = texts
    return found


def compress(path):
    data = None
    for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)), (".br", None)):
        out = path + suffix
        if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            continue
        if pack is None:
            subprocess.run(["brotli", "-q", "11", "-f", "-o", out, path], check=True)
        else:
            data = data if data is not None else open(path, "rb").read()
            write_if_changed(out, pack(data))


def main():
    site, source, icon_svg, package_dir, rsvg = sys.argv[1:6]
    for name in GAME_FILES:
        if not os.path.exists(os.path.join(site, name)):
            sys.exit(f"make_site: {name} is missing in {site}")
    shutil.copyfile(os.path.join(source, "fangwick.html"), os.path.join(site, "fangwick.html"))
    rasterise(rsvg, icon_svg, 192, os.path.join(site, "icon-192.png"))
    rasterise(rsvg, icon_svg, 512, os.path.join(site, "icon-512.png"))
    rasterise(rsvg, icon_svg, 32, os.path.join(site, "favicon-32.png"))
    favicon(os.path.join(site, "favicon-32.png"), os.path.join(site, "favicon.ico"))
    os.remove(os.path.join(site, "favicon-32.png"))
    write_if_changed(os.path.join(site, "notices.json"),
                     json.dumps(notices(package_dir), ensure_ascii=False, sort_keys=True).encode())
    manifest = {
        "name": "Fangwick",
        "short_name": "Fangwick",
        "start_url": "fangwick.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size in (192, 512)],
    }
    # A manifest is in one language: the English line, as the desktop entry's untranslated comment.
    description = english_description(package_dir)
    if description:
        manifest["lang"] = "en"
        manifest["description"] = description
    write_if_changed(os.path.join(site, "manifest.webmanifest"), json.dumps(manifest, indent=1).encode())

    files = ["fangwick.html", *GAME_FILES, "manifest.webmanifest", "icon-192.png", "icon-512.png", "favicon.ico",
             "notices.json"]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    worker = open(os.path.join(source, "service_worker.js"), encoding="utf-8").read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())
    files.append("sw.js")

    served = []
    compressed = []
    for name in files:
        path = os.path.join(site, name)
        served.append(name)
        if os.path.getsize(path) >= COMPRESS_FROM_BYTES and not name.endswith(".png"):
            compressed.append(path)
            served += [name + ".br", name + ".gz"]
    # Brotli's best takes seconds for the WebAssembly and the package: side by side.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(compress, compressed))
    # What a server may send: these files and nothing else of the build folder.
    write_if_changed(os.path.join(site, "site-files.txt"), ("\n".join(served) + "\n").encode())


if __name__ == "__main__":
    main()
