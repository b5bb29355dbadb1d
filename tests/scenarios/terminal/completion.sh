#!/bin/sh
# orbit-lobby at a real prompt, in a terminal of tmux's: the screens drawn in colour, Tab
# completing a command, a screen id and the widget paths of the open screens, a resize, history
# bringing a line back (after a Ctrl-C and after a kill), Ctrl-C clearing the line and ending a
# wait. Runs on a tmux server of its own (its own socket in DATA), which it ends.
#   completion.sh ORBIT-LOBBY DATA
set -eu
lobby=$1 data=$2
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  # CI installs it: there a missing tmux is a failure, not a skip.
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
rm -rf "$data"
mkdir -p "$data"
sock="$data/tmux.sock"
t() { tmux -S "$sock" "$@"; }
t new-session -d -x 200 -y 60 "env TERM=xterm-256color '$lobby' --offline --data-dir '$data'"
trap 't kill-server 2>/dev/null || true' EXIT

screen() { t capture-pane -p -S -200; }
# The line being edited: the last prompt line (tmux drops the blanks that end a line).
edited() { screen | grep '^orbit>' | tail -n 1; }
shows() { screen | grep -Eq -- "$1"; }
reads() { [ "$(edited)" = "$(printf 'orbit> %s' "$1" | sed 's/ *$//')" ]; }
# Retries a check for up to 10 s; then names what was expected and shows the terminal.
eventually() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      echo "expected the terminal to pass '$*'; the prompt reads '$(edited)', the terminal shows:"
      screen
      exit 1
    fi
    sleep 0.1
  done
}
wait_for() { eventually shows "$1"; }
expect_edited() { eventually reads "$1"; }

wait_for '^orbit>'
# The start screen's title in cyan.
colored() { t capture-pane -p -e -S -200 | grep -q '36m.*\[Menu/UI_MenuMain\]'; }
eventually colored
# A command, then a screen id, each completed by one Tab.
t send-keys 'ope' Tab
expect_edited 'open '
t send-keys 'Menu/UI_Sk' Tab
expect_edited 'open Menu/UI_Skin'
t send-keys C-u
# Two Tabs list what a screen's widget paths may continue with.
t send-keys 'expect text Menu/UI_MenuMain:Top' Tab Tab
wait_for 'Menu/UI_MenuMain:Top\|Rank\|Icon\|Stars\|star5'
# A narrower terminal: the prompt goes on answering.
t resize-window -x 90 -y 30
t send-keys C-u 'screens' Enter
wait_for '^open \(bottom to top\): Menu/UI_MenuMain'
t send-keys 'close' Enter
wait_for '^orbit>$'
# History: the line before comes back with Up.
t send-keys Up
expect_edited 'close'
# Ctrl-C clears the line being edited; the shell goes on, its history kept.
t send-keys C-u 'half a line' C-c
expect_edited ''
t send-keys 'lang' Enter
wait_for '^language: English \(one of'
t send-keys C-c Up
expect_edited 'lang'
# A button pressed by the text it shows; a drawn row (one line, its texts in columns) pressed by
# the path it is drawn with.
t send-keys C-u 'open Menu/UI_MenuMain' Enter
wait_for '^ +SkinButton \(button\)$'
t send-keys 'click Skins' Enter
wait_for '^\[Menu/UI_Skin\]$'
wait_for '^ +Item\[2\] \(button\)  +Blaze Star  '
t send-keys 'click List|Viewport|Content|Item[2]' Enter
wait_for '^\[Menu/UI_SkinAttr\]$'
t send-keys 'close' Enter
wait_for '^\[Menu/UI_SkinAttr\] closed$'
# The next action draws only what changed: the diamonds' line, not the screens again.
t send-keys 'inject L2CUpdateAvatarInfo {"uiType":6,"uiValue":321}' Enter
wait_for '^\[Menu/UI_Skin\] Diamond "321"$'
titles=$(screen | grep -c '^\[Menu/UI_Skin\]$')
[ "$titles" -eq 1 ] || { echo "the skins were drawn whole $titles times"; screen; exit 1; }
# History is written as lines are entered: a killed shell keeps it.
t send-keys C-u 'state' Enter
wait_for '^player: id 0'
kill -9 "$(t list-panes -F '#{pane_pid}')"
tries=0
while t has-session 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -gt 50 ] && { echo "orbit-lobby was not killed"; screen; exit 1; }
  sleep 0.1
done
# Again, with the embedded server this time: Up brings back the line typed before the kill, and
# Ctrl-C ends a wait for a message that will not come, leaving the shell at its prompt.
t new-session -d -x 200 -y 60 "env TERM=xterm-256color '$lobby' --data-dir '$data'"
wait_for '^orbit>'
t send-keys Up
expect_edited 'state'
t send-keys C-u 'wait L2CAckHandleShopResult 60000' Enter
sleep 0.3
t send-keys C-c
wait_for 'interrupted: waited for LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT'
t send-keys 'lang' Enter
wait_for '^language: English \(one of.*'
t send-keys C-u 'quit' Enter
tries=0
while t has-session 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -gt 50 ] && { echo "orbit-lobby did not quit"; screen; exit 1; }
  sleep 0.1
done
echo "completion, history, Ctrl-C and quit work at a tmux prompt"
