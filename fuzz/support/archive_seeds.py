#!/usr/bin/env python3
"""Writes the seeds of the archive_check target into fuzz/corpus/archive_check/.

Each seed is the GitHub `directory` (empty for the ClawHub check), a line "---8<---" and a
small ZIP archive: good skills of both layouts and one archive for each rule of the checks.
Run it again after changing it; the seeds are kept in the repository.

    python3 fuzz/support/archive_seeds.py
"""

import io
import pathlib
import struct
import zipfile

CORPUS = pathlib.Path(__file__).resolve().parent.parent / "corpus" / "archive_check"
SEPARATOR = b"\n---8<---\n"
UNIX = 3
DOS = 0
NTFS = 10


def entry(name, content=b"", mode=None, system=UNIX, attributes=None, stored=False):
    return {"name": name, "content": content, "mode": mode, "system": system,
            "attributes": attributes, "stored": stored}


def archive(*entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        for e in entries:
            info = zipfile.ZipInfo(e["name"], date_time=(2024, 1, 2, 3, 4, 6))
            info.create_system = e["system"]
            if e["attributes"] is not None:
                info.external_attr = e["attributes"]
            elif e["mode"] is not None:
                info.external_attr = e["mode"] << 16
            elif e["name"].endswith("/"):
                info.external_attr = (0o40755 << 16) | 0x10
            else:
                info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_STORED if e["stored"] else zipfile.ZIP_DEFLATED
            zf.writestr(info, e["content"])
    return bytearray(out.getvalue())


def records(data):
    """(central directory offset, local header offset) of each entry."""
    end = data.rfind(b"PK\x05\x06")
    count = struct.unpack_from("<H", data, end + 10)[0]
    at = struct.unpack_from("<I", data, end + 16)[0]
    found = []
    for _ in range(count):
        name, extra, comment = struct.unpack_from("<HHH", data, at + 28)
        found.append((at, struct.unpack_from("<I", data, at + 42)[0]))
        at += 46 + name + extra + comment
    return found


def patch(data, index, central_field, local_field, fmt, value):
    central, local = records(data)[index]
    struct.pack_into(fmt, data, central + central_field, value)
    struct.pack_into(fmt, data, local + local_field, value)
    return data


def patch_name_byte(data, index, old, new):
    central, local = records(data)[index]
    for start, name_at in ((central, central + 46), (local, local + 30)):
        length_at = start + (28 if start == central else 26)
        length = struct.unpack_from("<H", data, length_at)[0]
        name = data[name_at:name_at + length]
        data[name_at:name_at + length] = name.replace(old, new)
    return data


def seed(name, directory, data):
    (CORPUS / name).write_bytes(directory.encode() + SEPARATOR + bytes(data))


SKILL = entry("SKILL.md", b"# Demo\n\nA skill.\n")


def main():
    CORPUS.mkdir(parents=True, exist_ok=True)
    seed("clawhub-skill", "", archive(
        entry("_meta.json", b'{"slug":"demo","version":"1.0.0"}'), SKILL,
        entry("ref/"), entry("ref/guide.md", b"guide " * 40), entry("ref/_meta.json", b"{}")))
    seed("repo-top-folder", ".", archive(
        entry("demo-0123abc/"), SKILL | {"name": "demo-0123abc/SKILL.md"},
        entry("demo-0123abc/scripts/run.sh", b"#!/bin/sh\n", mode=0o100755),
        entry("stray.txt", b"outside")))
    seed("repo-directory", "skills/pdf", archive(
        entry("demo-0123abc/skills/pdf/SKILL.md", b"# PDF"),
        entry("demo-0123abc/skills/pdf/forms.md", b"forms"),
        entry("demo-0123abc/skills/pdf-tools/SKILL.md", b"# PDF tools")))
    seed("unsafe-names", "", archive(SKILL, entry("a/../../x", b"x")))
    seed("windows-names", "", archive(SKILL, entry("nul.txt", b"x"), entry("C:x", b"x")))
    seed("symbolic-link", "", archive(SKILL, entry("link", b"/etc/passwd", mode=0o120777)))
    seed("fifo", "", archive(SKILL, entry("pipe", b"", mode=0o010644)))
    seed("ntfs-link", "", archive(SKILL, entry("link", b"x", system=NTFS,
                                                attributes=(0o120777 << 16) | 0x20)))
    seed("dos-attributes", "", archive(SKILL, entry("note.txt", b"x", system=DOS,
                                                     attributes=(0o120777 << 16) | 0x21)))
    seed("set-id-bits", "", archive(SKILL, entry("tool", b"x", mode=0o106777)))
    seed("case-collision", "", archive(SKILL, entry("skill.md", b"other")))
    seed("file-and-folder", "", archive(SKILL, entry("a", b"1"), entry("a/b", b"2")))
    seed("cp437-name", "", patch_name_byte(archive(SKILL, entry("X.txt", b"x")), 1, b"X", b"\x81"))
    seed("understated-size", "", patch(
        archive(SKILL, entry("bomb", bytes(65536))), 1, 24, 22, "<I", 10))
    seed("overstated-size", "", patch(
        archive(SKILL, entry("big", b"small", stored=True)), 1, 24, 22, "<I", 20971520))
    seed("unknown-method", "", patch(
        archive(SKILL, entry("a.txt", b"plain", stored=True)), 1, 10, 8, "<H", 19))
    seed("encrypted-flag", "", patch(
        archive(SKILL, entry("a.txt", b"plain", stored=True)), 1, 8, 6, "<H", 1))
    seed("skill-in-subfolder", "", archive(entry("docs/SKILL.md", b"# Demo")))
    seed("folder-entries", "", archive(entry("docs/"), entry("docs\\", stored=True), SKILL))
    seed("not-a-zip", "", b"# Demo\nnot an archive\n")
    seed("unsafe-directory", "skills/../x", archive(SKILL))


if __name__ == "__main__":
    main()
