#!/usr/bin/env bash
# first_launch.sh CMAKE BUILD_DIR WORK_DIR
# Installs the build into WORK_DIR/prefix, starts the installed demo server and runs the
# installed application once with a fresh home: its bundle must be found (the guide shows
# its first page's image) and going through the guide must reach the tab bar shell.
set -euo pipefail
cmake=$1 build=$2 work=$3
prefix=$work/prefix

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

# The server's first line says where it listens; the rest of its output is drained.
mkfifo "$work/server.out"
"$prefix/bin/moravi-demo-server" --state "$work/demo-state.sqlite" >"$work/server.out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
exec 3<"$work/server.out"
first=""
read -r -t 30 -u 3 first || true
cat <&3 >"$work/server.log" &
if [[ "$first" != "listening on "* ]]; then
  echo "first_launch: the installed demo server did not start: $first" >&2
  exit 1
fi

# The start area of the guide's pages on the default phone: each tap turns a page, the
# last one opens the shell on its home tab.
cat >"$work/script.txt" <<'SCRIPT'
screen
tap-at 187 580
tap-at 187 580
tap-at 187 580
tap-at 187 580
screen
SCRIPT
"$prefix/bin/moravi" --home "$work/home" --server "${first#listening on }" --device iphone6 \
  --script "$work/script.txt" >"$work/screens.txt"
cat "$work/screens.txt"

expected=("screen: UserGuideViewController" "  image: userGuide_1-6p" "screen: MoraviViewController" "  text: 我的券")
for line in "${expected[@]}"; do
  if ! grep -qxF -- "$line" "$work/screens.txt"; then
    echo "first_launch: the installed application never showed \"$line\"" >&2
    exit 1
  fi
done
