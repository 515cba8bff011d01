#!/usr/bin/python3
"""Copies open fonts with full Vietnamese coverage into assets/fonts/, renamed to the family names
the screens ask for ("svn_gilroy_medium", ...), so that a plain `font.family` finds them once the
module has registered its fonts and no font of the machine is ever picked by chance.

Manrope (a geometric sans close to the look the screens were drawn with) stands in for the
"svn_gilroy" families, Roboto for "roboto_medium" and Inter for "sf_pro_medium". Every face is
checked against the Vietnamese alphabet before it is written.
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

MANROPE = Path("/usr/share/fonts/truetype/manrope")
ROBOTO = Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
INTER = Path("/usr/share/fonts/opentype/inter")

# family -> [(source file, style name)]; a family may hold several weights, and each keeps its own
# OS/2 weight class, so `font.weight` picks the nearest real face instead of a synthetic one.
FAMILIES = {
    "svn_gilroy": [(MANROPE / "Manrope-Regular.ttf", "Regular"),
                   (MANROPE / "Manrope-Medium.ttf", "Medium"),
                   (MANROPE / "Manrope-SemiBold.ttf", "SemiBold"),
                   (MANROPE / "Manrope-Bold.ttf", "Bold")],
    "svn_gilroy_medium": [(MANROPE / "Manrope-Medium.ttf", "Medium"),
                          (MANROPE / "Manrope-Bold.ttf", "Bold")],
    "svn_gilroy_semibold": [(MANROPE / "Manrope-SemiBold.ttf", "SemiBold"),
                            (MANROPE / "Manrope-Bold.ttf", "Bold")],
    "svn_gilroy_bold": [(MANROPE / "Manrope-Bold.ttf", "Bold"),
                        (MANROPE / "Manrope-ExtraBold.ttf", "ExtraBold")],
    "roboto_medium": [(ROBOTO / "Roboto-Medium.ttf", "Medium"),
                      (ROBOTO / "Roboto-Bold.ttf", "Bold")],
    "sf_pro_medium": [(INTER / "Inter-Medium.otf", "Medium"),
                      (INTER / "Inter-Bold.otf", "Bold")],
}

LICENCES = {
    "OFL-Manrope.txt": [Path("/usr/share/doc/fonts-manrope/copyright")],
    "OFL-Inter.txt": [Path("/usr/share/doc/fonts-inter/copyright")],
    "Apache-2.0-Roboto.txt": [Path("/usr/share/doc/fonts-roboto-unhinted/copyright"),
                              Path("/usr/share/common-licenses/Apache-2.0")],
}

NOTICE = """# Bundled fonts

Open fonts with the whole Vietnamese alphabet, renamed to the family names the screens use. Only
the names in each font's name table were changed (the copyright notice, name ID 0, is kept); the
glyphs are the originals. Made by scripts/make-assets.sh (scripts/make-assets-fonts.py).

| Family | Faces | Original | Licence |
|---|---|---|---|
| svn_gilroy | Regular, Medium, SemiBold, Bold | Manrope | SIL Open Font License 1.1 (OFL-Manrope.txt) |
| svn_gilroy_medium | Medium, Bold | Manrope | SIL Open Font License 1.1 |
| svn_gilroy_semibold | SemiBold, Bold | Manrope | SIL Open Font License 1.1 |
| svn_gilroy_bold | Bold, ExtraBold | Manrope | SIL Open Font License 1.1 |
| roboto_medium | Medium, Bold | Roboto | Apache License 2.0 (Apache-2.0-Roboto.txt) |
| sf_pro_medium | Medium, Bold | Inter | SIL Open Font License 1.1 (OFL-Inter.txt) |

None of the originals declares a Reserved Font Name, so the renamed versions may be distributed under
the same licences, which they are.
"""

VIETNAMESE = ("ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯưẠạẢảẤấẦầẨẩẪẫẬậẮắẰằẲẳẴẵẶặẸẹẺẻẼẽẾếỀềỂểỄễỆệỈỉỊịỌọỎỏỐốỒồỔổỖỗỘộỚớỜờỞởỠỡỢợỤụỦủỨứỪừỬửỮữỰựỲỳỴỵỶỷỸỹ"
              "₫•…–“”")


def rename(font: TTFont, family: str, style: str) -> None:
    """Gives the face the family `family`; the style stays in the typographic subfamily."""
    postscript = f"{family}-{style}"
    # One family name for every weight: Qt and fontconfig then tell the faces apart by their OS/2
    # weight class alone, which is the one thing `font.weight` asks for.
    names = {1: family, 2: style, 3: f"{postscript};ekyc", 4: f"{family} {style}", 6: postscript}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    if "CFF " in font:  # OpenType/CFF keeps its own copy of the names
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = f"{family} {style}"
        top.FamilyName = family


def main() -> int:
    out = Path(sys.argv[1]) / "fonts"
    out.mkdir(parents=True, exist_ok=True)
    for stale in out.glob("*"):
        if stale.is_file():
            stale.unlink()
    for family, faces in FAMILIES.items():
        for source, style in faces:
            # the original timestamps keep regenerated files identical to the committed ones
            font = TTFont(source, recalcTimestamp=False)
            cmap = font.getBestCmap()
            missing = [c for c in VIETNAMESE if ord(c) not in cmap]
            if missing:
                raise SystemExit(f"{source.name} lacks {''.join(missing)}")
            rename(font, family, style)
            target = out / f"{family}-{style}{source.suffix}"
            font.save(target)
            print("font", target.name)
    for name, sources in LICENCES.items():
        (out / name).write_text("\n\n".join(p.read_text(encoding="utf-8") for p in sources), encoding="utf-8")
    (out / "README.md").write_text(NOTICE, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
