#!/bin/sh
# Starts the real editor, waits for its main window, answers the start-up boxes
# (no MIDI device here), then chooses Exit from the menu and expects a clean end.
# With a library maker as second argument, the editor is given a saved library as
# the desktop would, and the window title must name it.
editor="$1"
mklibrary="$2"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
title="QuennelForge VT7Q Configuration software"
if [ -n "$mklibrary" ]; then
  "$mklibrary" "$home/My set.vt7" || { echo "no library written"; exit 1; }
  title="$title - My set.vt7"
  set -- "$home/My set.vt7"
else
  set --
fi
# A loaded Xvfb now and then refuses the toolkit's first connection while other clients
# query it ("Unable to initialize GTK+"): the editor is then started again, at most twice.
found=""
for attempt in 1 2 3; do
  HOME="$home" "$editor" "$@" >"$home/out.log" 2>&1 &
  pid=$!
  for i in $(seq 1 200); do
    # The configuration check may report after a library is loaded.
    for box in $(xdotool search --name "^MIDI error$" 2>/dev/null); do
      xdotool windowfocus --sync "$box" key Return 2>/dev/null
    done
    win=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
    if [ -n "$win" ]; then found="$win"; break; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$found" ] && break
  grep -q "Unable to initialize GTK+" "$home/out.log" || break
  wait $pid 2>/dev/null
  sleep 0.2
done
if [ -z "$found" ]; then
  echo "main window never appeared"; cat "$home/out.log"; kill $pid 2>/dev/null; exit 1
fi
echo "main window: $(xdotool getwindowname "$found")"
sleep 0.5
xdotool windowfocus --sync "$found" key alt+l 2>/dev/null
sleep 0.3
xdotool key x 2>/dev/null
for i in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "editor did not end on Exit"; kill $pid; exit 1
fi
wait $pid
rc=$?
echo "editor ended with $rc"
# GTK's complaints (a clipped control, a bad allocation) count as failures.
if grep -E "Gtk-CRITICAL|Gtk-WARNING" "$home/out.log"; then exit 1; fi
exit $rc
