#!/usr/bin/env bash
# Renders the interface's pictures from their SVG sources in assets/interface/
# into web/public/, at twice the size the interface shows them. The PNGs are
# committed, so the build needs no SVG renderer; run this again after changing
# a source. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../.."
rsvg-convert -w 128 -h 128 assets/interface/qlrc-icon.svg -o web/public/qlrc-icon.png
rsvg-convert -w 320 -h 320 assets/interface/quillarc-logo.svg -o web/public/quillarc-logo.png
