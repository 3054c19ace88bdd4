#!/usr/bin/env python3
"""Writes the desktop entry, its translated fields taken from the interface catalogues.

    make-desktop-entry.py LOCALES_DIR OUT_FILE

The generic name is the catalogues' word for sermons; the comment and keywords list the
sections the program holds, in each catalogue's own words.
"""
import json
import pathlib
import sys

# Catalogue codes whose desktop locale names differ. Chinese also gets a plain [zh], which a
# desktop in zh_TW or zh_SG falls back to.
DESKTOP_LOCALES = {"no": ["nb"], "zh": ["zh", "zh_CN"]}


def desktop_locales(code: str) -> list[str]:
    return DESKTOP_LOCALES.get(code, [code])
SECTIONS = ["sermon", "hymns", "church", "biography", "photos", "videos"]


def escape(text: str) -> str:
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace(";", "\\;")


def main() -> None:
    locales, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    catalogues = {p.stem: json.loads(p.read_text("utf-8"))["home"] for p in sorted(locales.glob("*.json"))}
    english = catalogues["en"]
    lines = [
        "[Desktop Entry]",
        "Type=Application",
        "Name=Zevozad Tolmar",
        f"GenericName={escape(english['sermon'])}",
    ]
    translated = {code: home for code, home in catalogues.items() if code != "en"}
    for code, home in translated.items():
        for name in desktop_locales(code):
            lines.append(f"GenericName[{name}]={escape(home['sermon'])}")
    lines.append("Comment=" + escape(" · ".join(english[key] for key in SECTIONS)))
    for code, home in translated.items():
        sections = " · ".join(home[key] for key in SECTIONS)
        for name in desktop_locales(code):
            lines.append(f"Comment[{name}]={escape(sections)}")
    lines.append("Keywords=" + "".join(escape(english[key]) + ";" for key in SECTIONS))
    for code, home in translated.items():
        words = "".join(escape(home[key]) + ";" for key in SECTIONS)
        for name in desktop_locales(code):
            lines.append(f"Keywords[{name}]={words}")
    lines += [
        "Exec=zevozad-tolmar",
        "Icon=com.prophettolmar.org",
        "Terminal=false",
        "Categories=Education;Literature;",
        "StartupNotify=true",
        "StartupWMClass=com.prophettolmar.org",
    ]
    tmp = out.with_suffix(".tmp")
    tmp.write_text("\n".join(lines) + "\n", "utf-8")
    tmp.replace(out)


main()
