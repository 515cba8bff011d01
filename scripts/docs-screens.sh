#!/usr/bin/env bash
# Pictures of every screen for the docs, taken by the scripted customers against the sandbox:
# docs/screens/<journey>/NN-name.png and the page docs/screens.md that shows them.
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
for journey in "${journeys[@]}"; do
  bash scripts/run-journey.sh "$build" --journey "$journey" > /dev/null
  mkdir -p "$docs/$journey"
  cp out/journey/*.png "$docs/$journey/"
  { echo; echo "## Journey \`$journey\`"; echo; } >> "$page"
  for picture in "$docs/$journey"/*.png; do
    name=$(basename "$picture" .png)
    echo "<img src=\"screens/$journey/$name.png\" width=\"180\" alt=\"$name\" title=\"$name\">" >> "$page"
  done
done
echo "docs-screens: $(find "$docs" -name '*.png' | wc -l) pictures in $docs, shown by $page"
