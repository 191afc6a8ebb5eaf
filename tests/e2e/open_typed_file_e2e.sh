#!/usr/bin/env bash
# The file typed by its exact name is what Return opens, not the web search below it: the
# whole application on a private X server and session bus, with a home that holds
# holiday.png and applications of its own, one for PNG pictures and one for web pages, each
# writing down what it was asked to open (the machine's own applications are never seen).
# Usage: open_typed_file_e2e.sh <VeskLauncher> [screenshot folder]. Ends only the processes
# it started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
screenshots="${2:-$(dirname "$launcher")/screenshots}"
mkdir -p "$screenshots"
source "$(dirname "$0")/../support/private_x.sh"

vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home

# The picture to find, and the applications that open it and web pages: each records its
# argument. The MIME database says what a .png is; no application of the machine's is listed.
picture="$HOME/Pictures/holiday.png"
mkdir -p "$HOME/Pictures"
convert -size 64x48 xc:skyblue "$picture"
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS" "$XDG_DATA_HOME/applications"
ln -s /usr/share/mime "$XDG_DATA_DIRS/mime"
for role in picture web; do
  cat > "$work/$role-recorder" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" > "$work/$role-opened"
SCRIPT
  chmod +x "$work/$role-recorder"
done
# application <desktop-file id> <name> <command line> <MIME types>
application() {
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nMimeType=%s\n' "$2" "$3" "$4" \
    > "$XDG_DATA_HOME/applications/$1.desktop"
}
application vesk-e2e-pictures "Picture Recorder" "$work/picture-recorder %f" "image/png;"
application vesk-e2e-web "Page Recorder" "$work/web-recorder %u" "x-scheme-handler/http;x-scheme-handler/https;"
cat > "$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
image/png=vesk-e2e-pictures.desktop
x-scheme-handler/http=vesk-e2e-web.desktop
x-scheme-handler/https=vesk-e2e-web.desktop
LIST
export QT_QPA_PLATFORM=xcb

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")

# The running launcher owns its name on the bus before it starts its services; a second start
# then waits for its answer, which comes once the event loop runs, and shows its panel.
claimed() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner io.github.VeskLauncher | grep -q true
}
vesk_await 15 claimed || fail "the launcher did not start"
# The panel: our viewable window of that name, holding the keyboard focus (or a window in it).
panel() {
  local window
  for window in $(xdotool search --all --pid "$app" --name "^Vesk Launcher$"); do
    xwininfo -id "$window" | grep -q "IsViewable" && echo "$window" && return 0
  done
  return 1
}
shown() {
  local window focus
  window="$(panel)" || return 1
  focus="$(xdotool getwindowfocus -f)"
  [ "$focus" = "$window" ] || xwininfo -tree -id "$window" | grep -q "$(printf '0x%x ' "$focus")"
}
show() {
  "$launcher" >>"$work/second.log" 2>&1 || fail "a second start ended with status $?: $(cat "$work/second.log")"
  vesk_await 5 shown || fail "a second start did not show the panel"
}

# Until the index has gathered the home folder, the file may not be among the rows yet: Ctrl+C
# copies the selected row's path, and does so for the file once it is there.
copied_picture() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$picture" ]; }
found=""
for _ in 1 2 3 4 5; do
  show
  xdotool type --delay 30 "holiday"
  xdotool key ctrl+c
  if vesk_await 2 copied_picture; then found=1; break; fi
done
[ -n "$found" ] || fail "the typed file was never the selected row (Ctrl+C copied \"$(xclip -o -selection clipboard 2>/dev/null)\")"

# The screen once the typed rows are painted: it differs from the empty panel's, and two
# looks in a row agree, the blinking caret aside (a few hundred pixels at most).
shot() { import -window root "$work/$1.png"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ printf "%d", $1 }'; }
painted() {
  shot now && [ "$(differing now empty)" -gt 1000 ] && shot again && [ "$(differing now again)" -lt 1000 ]
}
show
shot empty
xdotool type --delay 30 "holiday"
vesk_await 10 painted || fail "the typed text was never painted"
cp "$work/now.png" "$screenshots/e2e_typed_file.png"
xdotool key Return
opened() { [ -e "$work/picture-opened" ] || [ -e "$work/web-opened" ]; }
vesk_await 10 opened || fail "Return opened nothing"
[ ! -e "$work/web-opened" ] || fail "Return searched the web for $(cat "$work/web-opened")"
[ "$(cat "$work/picture-opened")" = "$picture" ] || fail "Return opened $(cat "$work/picture-opened")"
echo "open_typed_file_e2e: passed"
