#!/usr/bin/python3
"""Writes a small PDF file for the tests: MakePdf.py OUT 'JSON'.

The JSON has "pages": [{"text": "...", "rotate": 90, "size": [612, 792]}], and may have
"outlines": [{"title": "...", "page": 1, "named": false, "kids": [...]}] and
"fields": [{"name": "...", "page": 1, "value": "..."}] and
"links": [{"page": 1, "to": 2, "named": false}]. Pages count from 1.
"""

import json
import sys


class Pdf:
    def __init__(self):
        self.objects = []

    def reserve(self):
        self.objects.append(None)
        return len(self.objects)

    def set(self, number, body):
        self.objects[number - 1] = body

    def add(self, body):
        number = self.reserve()
        self.set(number, body)
        return number

    def write(self, path, root):
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for number, body in enumerate(self.objects, 1):
            offsets.append(len(out))
            data = body if isinstance(body, bytes) else body.encode("latin-1")
            out += b"%d 0 obj\n" % number + data + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.objects) + 1)
        for offset in offsets:
            out += b"%010d 00000 n \n" % offset
        out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(self.objects) + 1, root, xref)
        with open(path, "wb") as file:
            file.write(out)


def text_string(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def main():
    path, spec = sys.argv[1], json.loads(sys.argv[2])
    pdf = Pdf()
    catalog, pages_node, font = pdf.reserve(), pdf.reserve(), pdf.reserve()
    pdf.set(font, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    page_numbers = []
    for page in spec["pages"]:
        width, height = page.get("size", [612, 792])
        lines = []
        for index, line in enumerate(page.get("text", "").split("\n")):
            lines.append("BT /F1 12 Tf 72 %d Td %s Tj ET" % (height - 144 - 16 * index, text_string(line)))
        content = "\n".join(lines).encode("latin-1")
        stream = pdf.add(b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
        number = pdf.reserve()
        rotate = " /Rotate %d" % page["rotate"] if "rotate" in page else ""
        pdf.set(number, "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d]%s /Contents %d 0 R "
                        "/Resources << /Font << /F1 %d 0 R >> >> ANNOTS%d >>" % (
                            pages_node, width, height, rotate, stream, font, number))
        page_numbers.append(number)
    pdf.set(pages_node, "<< /Type /Pages /Count %d /Kids [%s] >>" % (
        len(page_numbers), " ".join("%d 0 R" % n for n in page_numbers)))

    annotations = {n: [] for n in page_numbers}
    fields = []
    for field in spec.get("fields", []):
        page = page_numbers[field.get("page", 1) - 1]
        widget = pdf.add("<< /Type /Annot /Subtype /Widget /FT /Tx /T %s /V %s /Rect [72 500 272 520] /P %d 0 R "
                         "/F 4 /DA (/Helv 10 Tf 0 g) >>" % (
                             text_string(field["name"]), text_string(field.get("value", "")), page))
        annotations[page].append(widget)
        fields.append(widget)
    named = {}
    for link in spec.get("links", []):
        target = "[%d 0 R /Fit]" % page_numbers[link["to"] - 1]
        if link.get("named"):
            name = "link%d" % (len(named) + 1)
            named[name] = target
            target = "(%s)" % name
        annotations[page_numbers[link["page"] - 1]].append(
            pdf.add("<< /Type /Annot /Subtype /Link /Rect [72 300 272 320] /Border [0 0 0] /Dest %s >>" % target))
    for number in page_numbers:
        refs = " ".join("%d 0 R" % a for a in annotations[number])
        pdf.set(number, pdf.objects[number - 1].replace("ANNOTS%d" % number, "/Annots [%s]" % refs if refs else ""))

    def outline_items(items, parent):
        numbers = [pdf.reserve() for _ in items]
        for index, (item, number) in enumerate(zip(items, numbers)):
            target = "[%d 0 R /XYZ 0 792 0]" % page_numbers[item["page"] - 1]
            if item.get("named"):
                name = "dest%d" % number
                named[name] = target
                destination = "/Dest (%s)" % name
            else:
                destination = "/Dest " + target
            links = "/Parent %d 0 R" % parent
            if index > 0:
                links += " /Prev %d 0 R" % numbers[index - 1]
            if index + 1 < len(numbers):
                links += " /Next %d 0 R" % numbers[index + 1]
            kids = outline_items(item.get("kids", []), number)
            if kids:
                links += " /First %d 0 R /Last %d 0 R /Count %d" % (kids[0], kids[-1], len(kids))
            pdf.set(number, "<< /Title %s %s %s >>" % (text_string(item["title"]), destination, links))
        return numbers

    extra = ""
    if spec.get("outlines"):
        root = pdf.reserve()
        top = outline_items(spec["outlines"], root)
        pdf.set(root, "<< /Type /Outlines /First %d 0 R /Last %d 0 R /Count %d >>" % (top[0], top[-1], len(top)))
        extra += " /Outlines %d 0 R" % root
    if named:
        names = " ".join("(%s) %s" % (name, target) for name, target in sorted(named.items()))
        extra += " /Names << /Dests << /Names [%s] >> >>" % names
    if fields:
        extra += " /AcroForm << /Fields [%s] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv %d 0 R >> >> >>" % (
            " ".join("%d 0 R" % f for f in fields), font)
    pdf.set(catalog, "<< /Type /Catalog /Pages %d 0 R%s >>" % (pages_node, extra))
    pdf.write(path, catalog)


main()
