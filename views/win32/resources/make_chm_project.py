#!/usr/bin/env python3
"""Writes the Windows help from the French manual: the HTML Help project, for
chmcmd, and the page packed in Pilkor.exe.

    make_chm_project.py FOLDER aide.html PICTURES_FOLDER...

FOLDER gets the Windows page, aide.html (the manual without its paragraphs of
Linux only, the blocks <div class="linux">), every picture that page names,
taken from the first of the PICTURES_FOLDERs that holds it; Pilkor.hhp (the
project, compiled to Pilkor.chm, packing the page and each of its pictures),
Pilkor.hhc (the contents: the manual, then one entry per chapter) and
Pilkor.hhk (the index: the chapters by name). It also gets
aide-autonome.html, the same page with its pictures inside it (data:
addresses): Pilkor.exe carries it and opens it in the browser when there is
no Pilkor.chm beside the program.
"""
import base64
import html
import os
import re
import shutil
import sys

# Sitemaps are read in the help file's code page: Windows-1252 for French.
CODE_PAGE = "cp1252"


def windows_page(page):
    """The manual without its paragraphs of Linux only."""
    return re.sub(r'\n?<div class="linux">.*?</div>\n?', "\n", page, flags=re.S)


def pictures_named(page):
    """Each picture the page shows, once, in the order of the page."""
    return list(dict.fromkeys(re.findall(r'<img\s[^>]*src="([^"]+)"', page)))


def find_picture(name, folders):
    for folder in folders:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            return path
    sys.exit(f"the manual shows {name}, which is in none of {', '.join(folders)}")


def with_pictures_inside(page, paths):
    def inline(match):
        with open(paths[match.group(2)], "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        return f'{match.group(1)}data:image/png;base64,{data}"'
    return re.sub(r'(<img\s[^>]*src=")([^"]+)"', inline, page)


def chapters(page):
    """(anchor, title) of each chapter heading: <h2><a name="x"></a>Title</h2>."""
    found = []
    for anchor, title in re.findall(r'<h2><a name="([^"]+)"></a>(.*?)</h2>', page, re.S):
        text = html.unescape(re.sub(r"<[^>]+>", "", title)).replace("\u00a0", " ")
        found.append((anchor, " ".join(text.split())))
    return found


def entry(name, local):
    shown = html.escape(name, quote=False).replace('"', "&quot;")
    return ('<LI><OBJECT type="text/sitemap">\n'
            f'<param name="Name" value="{shown}">\n'
            f'<param name="Local" value="{local}">\n'
            '</OBJECT>\n')


def sitemap(body):
    return ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML><HEAD></HEAD><BODY>\n'
            '<OBJECT type="text/site properties"><param name="Window Styles" value="0x800025"></OBJECT>\n'
            f"{body}</BODY></HTML>\n")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    folder, manual, picture_folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(folder, exist_ok=True)
    with open(manual, encoding="utf-8") as f:
        page = windows_page(f.read())
    pictures = pictures_named(page)
    paths = {name: find_picture(name, picture_folders) for name in pictures}

    with open(os.path.join(folder, "aide.html"), "w", encoding="utf-8") as f:
        f.write(page)
    for name, path in paths.items():
        shutil.copyfile(path, os.path.join(folder, name))
    with open(os.path.join(folder, "aide-autonome.html"), "w", encoding="utf-8") as f:
        f.write(with_pictures_inside(page, paths))

    parts = chapters(page)
    contents = entry("Aide de Pilkor", "aide.html") + "<UL>\n"
    contents += "".join(entry(title, f"aide.html#{anchor}") for anchor, title in parts) + "</UL>\n"
    index = "".join(entry(re.sub(r"^\d+\.\s*", "", title), f"aide.html#{anchor}")
                    for anchor, title in sorted(parts, key=lambda p: re.sub(r"^\d+\.\s*", "", p[1]).lower()))
    with open(os.path.join(folder, "Pilkor.hhc"), "w", encoding=CODE_PAGE) as f:
        f.write(sitemap(f"<UL>\n{contents}</UL>\n"))
    with open(os.path.join(folder, "Pilkor.hhk"), "w", encoding=CODE_PAGE) as f:
        f.write(sitemap(f"<UL>\n{index}</UL>\n"))
    with open(os.path.join(folder, "Pilkor.hhp"), "w", encoding=CODE_PAGE) as f:
        f.write("[OPTIONS]\n"
                "Compatibility=1.1 or later\n"
                "Compiled file=Pilkor.chm\n"
                "Contents file=Pilkor.hhc\n"
                "Index file=Pilkor.hhk\n"
                "Default topic=aide.html\n"
                "Default Window=principale\n"
                "Display compile progress=No\n"
                "Full-text search=Yes\n"
                "Language=0x40c French (France)\n"
                "Title=Aide de Pilkor\n"
                "\n[WINDOWS]\n"
                'principale="Aide de Pilkor","Pilkor.hhc","Pilkor.hhk","aide.html","aide.html",,,,,'
                "0x63520,240,0x10184e,[80,60,900,720],,,,,,,0\n"
                "\n[FILES]\n"
                "aide.html\n"
                + "".join(f"{name}\n" for name in pictures))


if __name__ == "__main__":
    main()
