#!/usr/bin/env python3
"""Checks the French manual against the program it describes.

    check_manual.py messages ROOT      every box and status the program can
                                       show has its row in the messages table
    check_manual.py pictures ROOT      the Linux help (Qt resources, the
                                       installed manual) holds every picture
                                       the page names
    check_manual.py chm ROOT CHM PAGE  the compiled help holds every picture
                                       its page names, and the page packed in
                                       Pilkor.exe carries its pictures inline

The texts are read from the sources, not copied here: the text of every
message box and its title, every text written into the status labels, the
reasons a file is listed "Non Copié (...)" and the descriptions a box may add
on its second line. The parts a program fills in at run time (a path, a
number, a drive letter) are left out: each literal piece between them must
stand in the table as the user sees it.
"""
import html
import os
import re
import sys

# Where the program's French texts are written.
TEXT_FOLDERS = ("engine", "actions", "window", "platform", "app")
# Pieces shorter than this are joints ("''", " ? "), not texts a user reads.
SHORTEST_PIECE = 4

LITERAL = r'"(?:[^"\\\n]|\\.)*"'


def sources(root, folders=TEXT_FOLDERS):
    for folder in folders:
        for place, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(place, name)
                    with open(path, encoding="utf-8") as f:
                        yield os.path.relpath(path, root), f.read()


def without_comments(code):
    """The code with its // comments blanked, literals kept."""
    kept = []
    for line in code.split("\n"):
        out, i, in_literal = [], 0, False
        while i < len(line):
            c = line[i]
            if in_literal:
                out.append(c)
                if c == "\\" and i + 1 < len(line):
                    out.append(line[i + 1])
                    i += 1
                elif c == '"':
                    in_literal = False
            elif c == '"':
                in_literal = True
                out.append(c)
            elif c == "'" and i + 2 < len(line) and line[i + 2] == "'":
                out.append(line[i:i + 3])  # a character literal, '"' among them
                i += 2
            elif line.startswith("//", i):
                break
            else:
                out.append(c)
            i += 1
        kept.append("".join(out))
    return "\n".join(kept)


def unquote(literal):
    text = literal[1:-1]
    return (text.replace('\\"', '"').replace("\\n", "\n").replace("\\r", "\r")
            .replace("\\\\", "\\"))


def pieces(expression, constants, functions):
    """The literal pieces of a text expression: adjacent literals joined, a
    named constant or a function of the program's own read through, anything
    else (a path, a number) a cut between pieces."""
    found, current = [], ""
    tokens = re.finditer(LITERAL + r"|\b[A-Za-z_][\w:]*\s*\(|\b[A-Za-z_]\w*\b|\+|\S", expression)
    for token in tokens:
        word = token.group(0)
        if word.startswith('"'):
            current += unquote(word)
            continue
        if word.rstrip("( ").split("::")[-1] in functions and word.endswith("("):
            found.append(current)
            current = ""
            found.extend(functions[word.rstrip("( ").split("::")[-1]])
            continue
        if word in constants:
            current += constants[word]
            continue
        if word == "+":
            continue
        found.append(current)
        current = ""
    found.append(current)
    return [p for p in found if len(p.strip()) >= SHORTEST_PIECE]


def balanced(code, start, opening="(", closing=")"):
    """The text from start (just after an opening bracket) to its closing one."""
    depth, i = 1, start
    while i < len(code):
        literal = re.match(LITERAL, code[i:])
        if literal:
            i += literal.end()
            continue
        if code[i] == opening:
            depth += 1
        elif code[i] == closing:
            depth -= 1
            if depth == 0:
                return code[start:i]
        i += 1
    return code[start:]


def read_program(root):
    files = [(path, without_comments(code)) for path, code in sources(root)]
    constants = {}
    for _, code in files:
        for name, value in re.findall(r"constexpr\s+const\s+char\s*\*\s*(k\w+)\s*=\s*((?:" + LITERAL + r"\s*)+);",
                                      code):
            constants[name] = "".join(unquote(l) for l in re.findall(LITERAL, value))
        for name, value in re.findall(r"const\s+char\s*\*\s*const\s+(k\w+)\s*=\s*((?:" + LITERAL + r"\s*)+);", code):
            constants[name] = "".join(unquote(l) for l in re.findall(LITERAL, value))
    # Functions that make a text a user reads (the status of a run that left
    # files out, the text of a box, how to write a command line): the literal
    # pieces of their body.
    functions = {}
    for _, code in files:
        for match in re.finditer(r"\bstd::string\s+(\w+(?:Status|Text)|Usage)\s*\([^)]*\)\s*\{", code):
            body = balanced(code, match.end(), "{", "}")
            functions[match.group(1)] = [unquote(l) for l in re.findall(LITERAL, body)
                                         if len(unquote(l).strip()) >= SHORTEST_PIECE]
    return files, constants, functions


def program_texts(root):
    """(where, piece) of every text the program can show in a box or a status."""
    files, constants, functions = read_program(root)
    texts = []

    def add(where, expression):
        for piece in pieces(expression, constants, functions):
            texts.append((where, piece))

    def add_request(where, request):
        # {text, buttons, icon, default button, title}
        text, _, rest = request.partition("Buttons::")
        add(where, text.rstrip().rstrip(","))
        add(where, rest.split(",", 3)[-1] if rest.count(",") >= 3 else "")

    for path, code in files:
        # Message boxes: the text, then after the buttons, icon and default
        # button, the title. Input boxes: the prompt and the title.
        for match in re.finditer(r"\bMessageBox\(\s*\{", code):
            add_request(path, balanced(code, match.end(), "{", "}"))
        # A box made by a function of its own: each request it returns.
        for match in re.finditer(r"\bMessageBoxRequest\s+\w+\s*\([^)]*\)\s*\{", code):
            body = balanced(code, match.end(), "{", "}")
            for request_start in re.finditer(r"\breturn\s*\{", body):
                add_request(path, balanced(body, request_start.end(), "{", "}"))
        for match in re.finditer(r"\bInputBox\(", code):
            add(path, balanced(code, match.end()).replace(",", " | "))
        # The status labels: the pair and status line, the current file, the
        # editor's and the picker's messages.
        for match in re.finditer(r"\b(?:Label1|Label5|Label7|Label8)\.caption\s*=([^;]*);", code):
            add(path, match.group(1))
        # The texts those functions make, wherever they are shown, and the
        # box of a command line the program refuses.
        for match in re.finditer(r"\bstd::string\s+(?:\w+(?:Status|Text)|Usage)\s*\([^)]*\)\s*\{", code):
            for literal in re.findall(LITERAL, balanced(code, match.end(), "{", "}")):
                add(path, literal)
        for match in re.finditer(r"\brefusal\s*=([^;]*);", code):
            add(path, match.group(1))
        # A file left out: "Non Copié (" + its reason + ") " + the file.
        for match in re.finditer(r"\bLeaveOut\(", code):
            add(path, balanced(code, match.end()))
    # A box a view shows of its own (the Windows help that cannot open).
    for path, code in sources(root, ("views",)):
        if "/shots/" in path:
            continue
        code = without_comments(code)
        for match in re.finditer(r"\bMessageBoxW\(", code):
            for literal in re.findall(r"\bL(" + LITERAL + ")", balanced(code, match.end())):
                add(path, literal)
    # The reasons the disk's rules give for a name, and the descriptions a
    # backend gives a failure (a file refused, or the second line of "Le
    # disque me semble plein ...").
    for path, code in files:
        if path.startswith("platform"):
            for match in re.finditer(r"\breturn\s+([^;]*);", code):
                if re.search(LITERAL, match.group(1)) or re.search(r"\bk[A-Z]\w*", match.group(1)):
                    expression = match.group(1)
                    if re.fullmatch(r"[\s\S]*" + LITERAL + r"[\s\S]*", expression) or expression.strip() in constants:
                        add(path, expression if re.search(LITERAL, expression) else expression.strip())
            for match in re.finditer(r"\bMakeFailure\(\s*FailureKind::\w+\s*,\s*(" + LITERAL + r"|k\w+)", code):
                add(path, match.group(1))
    return texts


# Descriptions the platform gives that no box shows: an action file with an
# endless line is a corrupt one; a full found list has its own box; a stop is
# no failure a user is told.
NEVER_SHOWN = {"Ligne trop longue", "Mémoire insuffisante", "Interruption par l'utilisateur"}


# What the platform layer returns that is no text a user reads: host paths
# and reasons in the developers' own words.
def is_shown(piece):
    return (piece.strip() not in NEVER_SHOWN and re.search(r"[a-zàâçéèêëîïôûù]{3}", piece) is not None and not re.search(r"[/\\]$", piece)
            and not re.match(r"^[a-z0-9_ .:/-]+$", piece) and not piece.startswith(("pilkor :", "Pilkor:")))


def flat(text):
    """Text as a reader sees it: no tags, entities read, every space one space."""
    text = re.sub(r"<br\s*/?>|</?(?:p|li|td|th|tr|ul|ol|div|h\d|pre|table)\b[^>]*>", " ", text)
    text = re.sub(r"<[^>]+>", "", text)
    text = html.unescape(text).replace("\u00a0", " ").replace("\u202f", " ")
    return " ".join(text.split())


def messages_table(page):
    match = re.search(r'<h2><a name="messages"></a>.*?</h2>(.*?)(?=<h2>)', page, re.S)
    if not match:
        sys.exit("the manual has no chapter <a name=\"messages\">")
    return flat(match.group(1))


def check_messages(root):
    with open(os.path.join(root, "views/common/help/aide.html"), encoding="utf-8") as f:
        table = messages_table(f.read())
    texts = program_texts(root)
    if len(texts) < 30:
        sys.exit(f"only {len(texts)} texts read from the sources: the reading of them is broken")
    missing = sorted({(where, piece) for where, piece in texts if is_shown(piece) and flat(piece) not in table})
    for where, piece in missing:
        print(f"{where}: {flat(piece)!r} is not in the manual's messages table")
    if missing:
        sys.exit(1)
    print(f"{len(texts)} pieces of texts, each in the messages table")


def named_pictures(page):
    return sorted(set(re.findall(r'<img\s[^>]*src="([^"]+)"', page)))


def check_pictures(root):
    with open(os.path.join(root, "views/common/help/aide.html"), encoding="utf-8") as f:
        pictures = named_pictures(f.read())
    failures = []
    with open(os.path.join(root, "views/qt/help.qrc"), encoding="utf-8") as f:
        packed = set(re.findall(r'alias="([^"]+)"', f.read()))
    with open(os.path.join(root, "packaging/linux/CMakeLists.txt"), encoding="utf-8") as f:
        installed = f.read()
    for picture in pictures:
        # The views' own pictures, or the pictures of the window in docs/.
        if os.path.exists(os.path.join(root, "views/common/pictures", picture)):
            where = "${pictures}/"
        elif os.path.exists(os.path.join(root, "docs", picture)):
            where = "${CMAKE_SOURCE_DIR}/docs/"
        else:
            failures.append(f"{picture}: in neither views/common/pictures nor docs")
            continue
        if picture not in packed:
            failures.append(f"{picture}: not in views/qt/help.qrc (F1 on Linux)")
        if where + picture not in installed:
            failures.append(f"{picture}: not installed with the manual (packaging/linux/CMakeLists.txt)")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{len(pictures)} pictures, each packed for F1 and installed: {', '.join(pictures)}")


def chm_names(chm):
    """The file names a .chm holds, from the directory chunks (PMGL) of its
    listing: each entry is a length (a variable-length integer) and the name,
    then three integers."""
    with open(chm, "rb") as f:
        data = f.read()
    if not data.startswith(b"ITSF"):
        sys.exit(f"{chm} is no compiled help (ITSF) file")
    names = set()
    for chunk in re.finditer(rb"PMGL", data):
        start = chunk.start()
        free = int.from_bytes(data[start + 4:start + 8], "little")
        end = start + 4096 - free  # chm directory chunks are 4096 bytes
        i = start + 20
        while i < end:
            length, i = encint(data, i)
            if length <= 0 or i + length > len(data):
                break
            names.add(data[i:i + length].decode("utf-8", "replace"))
            i += length
            for _ in range(3):
                _, i = encint(data, i)
    return names


def encint(data, i):
    value = 0
    while i < len(data):
        byte = data[i]
        i += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            break
    return value, i


def check_chm(root, chm, page_path):
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    names = chm_names(chm)
    failures = []
    with open(os.path.join(os.path.dirname(page_path), "aide.html"), encoding="utf-8") as f:
        windows_page = f.read()
    if "/aide.html" not in names:
        failures.append(f"{chm} holds no aide.html: {sorted(names)}")
    for picture in named_pictures(windows_page):
        if "/" + picture not in names:
            failures.append(f"{picture}: named by the page, not in {chm}")
    if 'class="linux"' in windows_page:
        failures.append("the Windows help keeps paragraphs of Linux only")
    # The page packed in Pilkor.exe, opened in a browser when there is no
    # Pilkor.chm: every picture inside it.
    for source in re.findall(r'<img\s[^>]*src="([^"]+)"', page):
        if not source.startswith("data:image/png;base64,"):
            failures.append(f"the page packed in Pilkor.exe names {source[:40]}, a file it does not carry")
    if not re.search(r"<img\s", page):
        failures.append("the page packed in Pilkor.exe shows no picture")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    shown = ", ".join(sorted(n for n in names if n.endswith(".png")))
    print(f"{chm}: aide.html and {shown}; the packed page carries its pictures")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "messages":
        check_messages(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "pictures":
        check_pictures(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "chm":
        check_chm(*sys.argv[2:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "list":
        for where, piece in program_texts(sys.argv[2]):
            print(f"{where}: {flat(piece)}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
