"""What a PDF made by prn2pdf holds, read back with poppler-utils: its text line by line (column
for column), its pages, its fonts, its picture; and the text a printer byte stream should give."""

import re
import subprocess

ESCAPES = re.compile(rb"\x1b~1[01]")


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, check=True, **kwargs).stdout


def _dedented(lines):
    """The lines without trailing blanks, blank lines at either end dropped, each run of blank
    lines made one (pdftotext estimates a tall gap's blank lines, sometimes one short) and the
    margin that all of them share removed."""
    lines = [line.rstrip() for line in lines]
    lines = [line for i, line in enumerate(lines) if line or i == 0 or lines[i - 1]]
    while lines and not lines[0]:
        lines.pop(0)
    while lines and not lines[-1]:
        lines.pop()
    margin = min((len(line) - len(line.lstrip(" ")) for line in lines if line), default=0)
    return [line[margin:] for line in lines]


def column_width(pdf, page=1):
    """The width of one column in points: the longest word's width over its length."""
    xml = run("pdftotext", "-bbox", "-f", str(page), "-l", str(page), str(pdf), "-").decode()
    words = re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">'
                       r"([^<]*)</word>", xml)
    x_min, x_max, word = max(words, key=lambda w: len(w[2]))
    return (float(x_max) - float(x_min)) / len(word.replace("&amp;", "&").replace("&lt;", "<")
                                               .replace("&gt;", ">").replace("&quot;", '"')
                                               .replace("&apos;", "'"))


def pdf_pages_text(pdf):
    """Each page's lines as pdftotext lays them out at the document's own column width."""
    pages = []
    for page in range(1, page_count(pdf) + 1):
        width = column_width(pdf, page) if has_text(pdf, page) else 6.0
        text = run("pdftotext", "-layout", "-fixed", f"{width:.4f}", "-f", str(page), "-l",
                   str(page), str(pdf), "-").decode()
        pages.append(_dedented(text.rstrip("\f").split("\n")))
    return pages


def has_text(pdf, page):
    return bool(run("pdftotext", "-f", str(page), "-l", str(page), str(pdf), "-").strip())


def printed_text(stream):
    """The lines a printer byte stream (CR LF lines, no CR alone) puts on paper, in Unicode."""
    text = ESCAPES.sub(b"", stream).decode("cp437")
    return _dedented(text.replace("\r\n", "\n").split("\n"))


def info(pdf):
    fields = {}
    for line in run("pdfinfo", str(pdf)).decode().splitlines():
        key, _, value = line.partition(":")
        fields[key.strip()] = value.strip()
    return fields


def page_count(pdf):
    return int(info(pdf)["Pages"])


def fonts(pdf):
    """(name, embedded, subset, unicode) of every font."""
    rows = run("pdffonts", str(pdf)).decode().splitlines()[2:]
    result = []
    for row in rows:
        cells = row.split()
        # name type... encoding emb sub uni object ID
        result.append((cells[0], cells[-5] == "yes", cells[-4] == "yes", cells[-3] == "yes"))
    return result
