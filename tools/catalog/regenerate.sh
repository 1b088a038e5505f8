#!/bin/sh
# Regenerates data/catalog.json from the public source records and rewrites
# data/staff-picks.json in its shipped form. The build never runs this; commit the results.
#
#   tools/catalog/regenerate.sh BUILD_DIR SOURCES_DIR [GENERATED_AT]
#
# SOURCES_DIR holds github-skills.json, clawhub-skills.json and mcp-servers.json (see their
# SOURCES.md). GENERATED_AT defaults to now, as an RFC 3339 UTC time with six fractional digits.
# A run whose items would carry an id of none of the catalogue's forms stops before writing and
# names those ids.
set -eu

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 BUILD_DIR SOURCES_DIR [GENERATED_AT]" >&2
    exit 2
fi
build=$1
sources=$2
generated_at=${3:-$(date -u +%Y-%m-%dT%H:%M:%S.%6NZ)}
root=$(cd "$(dirname "$0")/../.." && pwd)

cmake --build "$build" --target zuv-catalog-build zuv-picks-format
"$build/tools/catalog/zuv-catalog-build" --sources "$sources" \
    --output "$root/data/catalog.json" --generated-at "$generated_at"
"$build/tools/catalog/zuv-picks-format" "$root/data/staff-picks.json"
