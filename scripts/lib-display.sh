# Sourced by the scripts that need an X display of their own.
# start_private_display [WxHxD]: starts Xvfb on a free display number, exports
# DISPLAY and XVFB_PID; stop_private_display ends it by its PID.

start_private_display() {
    local screen=${1:-1280x1024x24}
    command -v Xvfb >/dev/null || { echo "Xvfb is missing (run scripts/install-deps.sh)" >&2; return 1; }
    local display_file
    display_file=$(mktemp)
    # Xvfb picks a free number and writes it to fd 3 once it is ready. The
    # root window is black, a dark desktop beneath the windows. It runs in a
    # session of its own, so that Ctrl+C reaches the script, whose clean-up
    # ends the programs on the display before the display.
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -br -nolisten tcp 3>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    if [ ! -s "$display_file" ]; then
        rm -f "$display_file"
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$(head -n 1 "$display_file")
    export XVFB_PID
    rm -f "$display_file"
}

stop_private_display() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}
