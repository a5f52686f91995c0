#!/usr/bin/env python3
"""Reads an exported idea with real parsers and prints what a reader gets from it.

    read_export.py md|html FILE

Markdown goes through cmark to HTML first; the HTML is read with the standard library's parser.
Prints one line per heading ("h2 Text"), then "ITEMS n" (list items), "NUMBERS 1 2 ..." (the number
each item shows), "SCRIPTS n", "CHARSET x", "TEXT ..." (all text, whitespace folded) and one
"BLOCK ..." per heading, paragraph or bare list item, its lines (parted by <br>) joined by " <br> ".
"""
import html.parser
import subprocess
import sys


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.headings, self.items, self.scripts, self.charset = [], 0, 0, ""
        self.text, self.heading, self.skip = [], None, 0
        self.numbers, self.lists, self.blocks, self.block = [], [], [], []

    def end_block(self):
        lines = [" ".join(line.split()) for line in "".join(self.block).split("\0")]
        if any(lines):
            self.blocks.append(" <br> ".join(lines))
        self.block = []

    def handle_starttag(self, tag, attrs):
        if tag in ("p", "li", "h1", "h2", "h3", "h4", "h5", "h6"):
            self.end_block()
        if tag == "br":
            self.block.append("\0")
        elif tag == "ol":
            self.lists.append(int(dict(attrs).get("start") or 1))
        elif tag == "li" and self.lists:
            self.numbers.append(self.lists[-1])
            self.lists[-1] += 1
        if tag in ("h1", "h2", "h3", "h4", "h5", "h6"):
            self.heading = (tag, [])
        elif tag == "li":
            self.items += 1
        elif tag in ("script", "style", "title"):
            self.skip += 1
            self.scripts += tag == "script"
        elif tag == "meta":
            self.charset = dict(attrs).get("charset", self.charset)
        if any(name.startswith("on") for name, _ in attrs):
            self.scripts += 1

    def handle_endtag(self, tag):
        if tag in ("p", "li", "h1", "h2", "h3", "h4", "h5", "h6"):
            self.end_block()
        elif tag == "ol" and self.lists:
            self.lists.pop()
        if self.heading and tag == self.heading[0]:
            self.headings.append((tag, " ".join("".join(self.heading[1]).split())))
            self.heading = None
        elif tag in ("script", "style", "title"):
            self.skip -= 1

    def handle_data(self, data):
        if self.skip:
            return
        if self.heading:
            self.heading[1].append(data)
        self.text.append(data)
        self.block.append(data)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    if kind == "md":
        doc = subprocess.run(["cmark"], input=doc, capture_output=True, text=True, check=True).stdout
    r = Reader()
    r.feed(doc)
    r.close()
    for tag, text in r.headings:
        print(tag, text)
    print("ITEMS", r.items)
    print("NUMBERS", " ".join(str(n) for n in r.numbers))
    print("SCRIPTS", r.scripts)
    print("CHARSET", r.charset or "-")
    print("TEXT", " ".join(" ".join(r.text).split()))
    for block in r.blocks:
        print("BLOCK", block)


main()
