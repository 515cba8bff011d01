#!/usr/bin/env bash
# Pictures of every screen for the docs, taken by the scripted customers against the sandbox:
# docs/screens/<journey>/NN-name.png and the page docs/screens.md that shows them; then the screens
# that carry text again with the system's text 1.3 times larger (docs/screens/large-text/<journey>/).
# Usage: docs-screens.sh BUILD_DIR [JOURNEY...]   (default: the journeys that visit every screen)
set -euo pipefail
build=${1:?build directory}; shift
journeys=("$@")
[ ${#journeys[@]} -gt 0 ] || journeys=(open-account step-four-two-reminder contract-failure partner-id partner-liveness-en)

docs=docs/screens
rm -rf "$docs"; mkdir -p "$docs"
page=docs/screens.md
{
  echo "# The module's screens"
  echo
  echo "Taken by the demo host's scripted customers against the sandbox (\`make docs-screens\`"
  echo "regenerates this page and its pictures; never edit them by hand)."
} > "$page"
# add_journey JOURNEY FOLDER [TEXT_SCALE [SKIP_PATTERN]]: runs the journey and shows its pictures
# (those whose name matches SKIP_PATTERN left out) into FOLDER and onto the page.
add_journey() {
  local journey=$1 folder=$2 scale=${3:-1} skip=${4:-} picture name
  bash scripts/run-journey.sh "$build" --journey "$journey" --text-scale "$scale" > /dev/null
  mkdir -p "$folder"
  for picture in out/journey/*.png; do
    name=$(basename "$picture" .png)
    [ -n "$skip" ] && [[ "$name" =~ $skip ]] && continue
    cp "$picture" "$folder/"
    echo "<img src=\"${folder#docs/}/$name.png\" width=\"180\" alt=\"$name\" title=\"$name\">" >> "$page"
  done
}

for journey in "${journeys[@]}"; do
  { echo; echo "## Journey \`$journey\`"; echo; } >> "$page"
  add_journey "$journey" "$docs/$journey"
done

# Larger text: the screens with text of the account opening and the partner face video. The
# splash and the camera pictures change little with the text size and are left out, to keep the
# pictures few.
{
  echo
  echo "## Texts 1.3 times larger"
  echo
  echo "The same journeys with the system's text-size factor at 1.3 (\`ekyc-demo --text-scale 1.3\`):"
  echo "texts wrap or grow their boxes; the accessibility walk checks that none is cut off."
} >> "$page"
for journey in open-account partner-liveness-en; do
  { echo; echo "### Journey \`$journey\` at 1.3"; echo; } >> "$page"
  add_journey "$journey" "$docs/large-text/$journey" 1.3 'splash|camera|review|liveness_countdown|liveness_recording'
done
echo "docs-screens: $(find "$docs" -name '*.png' | wc -l) pictures in $docs, shown by $page"
