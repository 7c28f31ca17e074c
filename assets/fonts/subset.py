#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build tool: the bundled text font cut down to the characters of Western European languages.

Usage: subset.py IN.ttf OUT.ttf FAMILY

Keeps every outline, hint and layout feature of the characters kept, so text is drawn exactly as
with the whole font. The font's licence (SIL Open Font License 1.1) lets a modified version be
distributed only under a name other than its Reserved Font Names, so the result is renamed to
FAMILY; its copyright and licence entries stay.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1 Supplement, dashes, quotation marks, bullet, ellipsis, euro sign.
UNICODES = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"


def main(source, target, family):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = True
    options.notdef_outline = True
    options.glyph_names = True
    # Qt kerns with the legacy table as well as through the layout features.
    options.legacy_kern = True
    options.drop_tables += ["FFTM"]
    # The same bytes from the same source: no time stamp of its own.
    font = TTFont(source, recalcTimestamp=False)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=subset.parse_unicodes(UNICODES))
    sub.subset(font)

    names = font["name"]
    old = names.getDebugName(1)  # the family
    style = names.getDebugName(2)
    for record in names.names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode()
            if record.nameID == 6:  # PostScript name: no blanks
                text = text.replace(old.replace(" ", ""), family.replace(" ", ""))
            else:
                text = text.replace(old, family)
            record.string = text
    if names.getDebugName(1) != family:
        sys.exit(f"subset.py: renaming {old} ({style}) to {family} failed")
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
