#!/usr/bin/env bash
# Plays ./play by hand in a virtual screen: real mouse clicks and drags into the game's window, and window pictures.
#   scripts/by_hand.sh start [WxH] [NAME]   a fresh player on a new virtual screen (1920x1080 by default), with the
#                                           stand-in's starting profile NAME if given
#   scripts/by_hand.sh click X Y            a left click at window pixel (X, Y), from the top left
#   scripts/by_hand.sh drag X1 Y1 X2 Y2     press at (X1, Y1), move there in small steps, let go at (X2, Y2)
#   scripts/by_hand.sh key NAME             a key press (Escape, Return, ...)
#   scripts/by_hand.sh shot NAME            the window as NAME.png in the folder
#   scripts/by_hand.sh stop                 ends the game, its servers and the screen
# Everything lives in $BY_HAND_DIR (/tmp/tarvex-by-hand by default): the player's data, play.log and the pictures.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "$0")")")
folder=${BY_HAND_DIR:-/tmp/tarvex-by-hand}
display=${BY_HAND_DISPLAY:-:77}
export DISPLAY=$display

window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --name '^Tarvex' 2>/dev/null | head -n 1) && [[ -n $id ]] && { echo "$id"; return; }
        sleep 0.2
    done
    echo "by_hand: the game has no window on $display" >&2
    exit 1
}

pointer() { xdotool mousemove --window "$(window)" "$1" "$2"; }

case ${1:-} in
    start)
        size=${2:-1920x1080}
        [[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "by_hand: the size is WxH, not '$size'" >&2; exit 1; }
        rm -rf "$folder"
        mkdir -p "$folder"
        Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
        echo $! >"$folder/xvfb.pid"
        sleep 1
        # ./play builds first; two jobs leave the machine to everyone else.
        profile=()
        [[ -n ${3:-} ]] && profile=(--profile "$3")
        CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} setsid "$root/play" "${profile[@]}" --data-dir "$folder/data" --size "$size" >"$folder/play.log" 2>&1 &
        echo $! >"$folder/play.pid"
        window >/dev/null
        echo "by_hand: the game runs on $display; its log is $folder/play.log"
        ;;
    click)
        pointer "$2" "$3"
        xdotool click 1
        ;;
    drag)
        pointer "$2" "$3"
        xdotool mousedown 1
        for step in $(seq 1 12); do
            pointer $(($2 + ($4 - $2) * step / 12)) $(($3 + ($5 - $3) * step / 12))
            sleep 0.03
        done
        xdotool mouseup 1
        ;;
    key)
        xdotool key --window "$(window)" "$2"
        ;;
    shot)
        [[ ${2:-} =~ ^[A-Za-z0-9_-]+$ ]] || { echo "by_hand: a picture's name is letters, digits, - and _" >&2; exit 1; }
        xwd -silent -id "$(window)" -out "$folder/$2.xwd"
        "$root/scripts/xwd_to_png.py" "$folder/$2.xwd" "$folder/$2.png"
        rm -f "$folder/$2.xwd"
        echo "$folder/$2.png"
        ;;
    stop)
        for name in play xvfb; do
            [[ -f $folder/$name.pid ]] || continue
            pid=$(cat "$folder/$name.pid")
            # ./play runs in a session of its own: ending that session ends the game and its servers as well.
            if [[ $name == play ]]; then kill -- "-$pid" 2>/dev/null || true; else kill "$pid" 2>/dev/null || true; fi
            rm -f "$folder/$name.pid"
        done
        ;;
    *)
        sed -n '2,10p' "$0" >&2
        exit 1
        ;;
esac
