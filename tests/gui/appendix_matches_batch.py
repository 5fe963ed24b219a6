#!/usr/bin/env python3
"""Reads a sweep report's appendix back from its PDF, as pdftotext places its words, and
compares it row by row and field by field with the batch's CSV for the same cases.

A row's notice starts under "notice" and its error under "error", each running on to the
page's edge; no row has both.

Usage: appendix_matches_batch.py REPORT.pdf BATCH.csv
Prints what it found; exit status 0 when every row matches and the header heads every page of
the appendix, 1 otherwise.
"""

import csv
import html
import re
import subprocess
import sys

MARGIN = 15 / 25.4 * 72
FOOTER = 12  # points above the bottom margin that the page's footer line takes


def pages(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                         capture_output=True, text=True).stdout
    result = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S):
        height = float(page.group(2))
        words = []
        for w in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                             r'yMax="([\d.]+)">(.*?)</word>', page.group(3)):
            x0, y0, x1, y1 = (float(w.group(i)) for i in range(1, 5))
            if y0 < height - MARGIN - FOOTER:
                words.append((x0, y0, x1, y1, html.unescape(w.group(5))))
        result.append(words)
    return result


def lines(words):
    """The words by line, top to bottom, each line left to right."""
    by_line = {}
    for word in words:
        by_line.setdefault(round(word[1], 1), []).append(word)
    return [sorted(by_line[y]) for y in sorted(by_line)]


def main():
    report, batch = sys.argv[1], sys.argv[2]
    with open(batch, newline="", encoding="utf-8") as f:
        expected = list(csv.reader(f))
    header, expected = expected[0], expected[1:]
    count = len(header)

    rows = []
    appendix_pages = 0
    started = False
    for number, words in enumerate(pages(report), 1):
        page_lines = lines(words)
        at = next((i for i, line in enumerate(page_lines)
                   if [w[4] for w in line] == header), None)
        if at is None:
            if started:
                print(f"page {number}: no header at the top of the appendix's page")
                return 1
            continue
        started = True
        appendix_pages += 1
        head = page_lines[at]
        # Figures stand right-aligned under their names, the sentences left-aligned.
        rights = [w[2] for w in head[:count - 2]]
        notice_left, error_left = head[count - 2][0], head[count - 1][0]
        for line in page_lines[at + 1:]:
            fields = [[] for _ in range(count)]
            # A row's sentence starts under its column's name and runs on to the page's edge.
            sentence = None
            for x0, _, x1, _, text in line:
                if sentence is None and x0 >= notice_left - 0.5:
                    sentence = count - 1 if x0 >= error_left - 0.5 else count - 2
                if sentence is not None:
                    column = sentence
                else:
                    column = next((j for j, r in enumerate(rights) if x1 <= r + 0.5), None)
                    if column is None:
                        print(f"page {number}: \"{text}\" at {x0} is in no column")
                        return 1
                fields[column].append(text)
            if any(fields[j] for j in range(count - 2)):
                for j in range(count - 2):
                    if len(fields[j]) > 1:
                        print(f"page {number}: column {header[j]} holds {fields[j]}")
                        return 1
                rows.append([" ".join(f) for f in fields])
            elif rows:  # a sentence's next line
                for j in (count - 2, count - 1):
                    if fields[j]:
                        rows[-1][j] = (rows[-1][j] + " " + " ".join(fields[j])).strip()
            else:
                print(f"page {number}: a sentence's line before any row")
                return 1

    if not started:
        print("no appendix: no page has the header")
        return 1
    if len(rows) != len(expected):
        print(f"{len(rows)} rows in the appendix, {len(expected)} in the batch")
        return 1
    for i, (got, want) in enumerate(zip(rows, expected)):
        if got != want:
            for name, g, w in zip(header, got, want):
                if g != w:
                    print(f"row {i + 1}, {name}: the appendix has {g!r}, the batch {w!r}")
            return 1
    print(f"{len(rows)} rows on {appendix_pages} pages, each headed by the batch's columns, "
          "equal to the batch's rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
