#!/usr/bin/env python3
"""Writes the HTML Help project of the French manual, for chmcmd.

    make_chm_project.py FOLDER aide.html icon-32.png

FOLDER gets the manual and its picture, Pilkor.hhp (the project, compiled to
Pilkor.chm), Pilkor.hhc (the contents: the manual, then one entry per
chapter) and Pilkor.hhk (the index: the chapters by name).
"""
import html
import os
import re
import shutil
import sys

# Sitemaps are read in the help file's code page: Windows-1252 for French.
CODE_PAGE = "cp1252"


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
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, manual, picture = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(manual, os.path.join(folder, "aide.html"))
    shutil.copyfile(picture, os.path.join(folder, os.path.basename(picture)))
    with open(manual, encoding="utf-8") as f:
        parts = chapters(f.read())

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
                f"{os.path.basename(picture)}\n")


if __name__ == "__main__":
    main()
