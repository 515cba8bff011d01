#!/usr/bin/env bash
# Regenerates the module's pictures, voice prompts and bundled fonts under assets/ (images/, sounds/,
# fonts/). The results are committed; the build and the app only read them, so this runs only when a
# picture, a prompt or a font changes.
#
#   scripts/make-assets.sh            everything
#   scripts/make-assets.sh images     one group: images, sounds or fonts
#
# Tools (Debian packages, installed here when missing): rsvg-convert draws the SVG icons, Pillow
# assembles the animated GIF, espeak-ng speaks the Vietnamese prompts, sox shapes them, lame encodes
# MP3, fontTools renames the open fonts to the family names the screens ask for.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

tools=(librsvg2-bin python3-pil python3-fonttools espeak-ng sox lame
       fonts-manrope fonts-roboto-unhinted fonts-inter)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make-assets: installing ${missing[*]}"
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

groups=("$@"); [ ${#groups[@]} -gt 0 ] || groups=(images sounds fonts)
for g in "${groups[@]}"; do
  case "$g" in
    images|sounds|fonts) ;;
    *) echo "make-assets: unknown group '$g' (images, sounds or fonts)" >&2; exit 2 ;;
  esac
  # Debian's interpreter, which is the one that sees python3-pil and python3-fonttools.
  /usr/bin/python3 "$here/scripts/make-assets-$g.py" "$here/assets"
done
