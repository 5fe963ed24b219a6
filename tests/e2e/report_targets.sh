#!/usr/bin/env bash
# --report to whatever the path names, on a scratch folder only: a pipe or a character device is
# written straight in and stays what it was; a folder, a socket or a disk is refused with what it
# is; on a nearly full disk the report is written whole or the earlier one stays as it was.
# Usage: report_targets.sh WALLHEAT kinds|full-disk
# full-disk needs root to mount a small tmpfs, and exits 77 (skipped) where it cannot.
set -uo pipefail
program=$1
mode=$2
scratch=$(mktemp -d)
mounted=
cleanup() {
    [ -n "$mounted" ] && umount -l "$mounted"
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
report() { headless --solve 25 0.9 100 --report "$@"; }
kind() { stat -c %F "$1" 2>/dev/null; }
pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
# Waits up to five seconds for a report another process writes.
awaitReport() { for _ in $(seq 50); do [ "$(pages "$1")" = 2 ] && return 0; sleep 0.1; done; return 1; }

# Refused: status 2, the sentence saying what is there, and the thing itself as it was.
refused() {
    local what=$1 path=$2 reason=$3 before status=0
    before=$(kind "$path")
    report "$path" >/dev/null 2>"$scratch/err" || status=$?
    [ "$status" -eq 2 ] || fail "$what: exit status $status"
    grep -qxF "wallheat: Could not write the report $path: $reason." "$scratch/err" \
        || fail "$what: standard error says $(cat "$scratch/err")"
    [ "$(kind "$path")" = "$before" ] || fail "$what: now a $(kind "$path"), was a $before"
}

kinds() {
    # A named pipe a reader has open: every byte to the reader, and the pipe stays a pipe. The
    # readers give up after ten seconds, so that a pipe put out of its place fails, not hangs.
    mkfifo "$scratch/pipe"
    timeout 10 cat "$scratch/pipe" >"$scratch/from-pipe.pdf" &
    reader=$!
    status=0
    report "$scratch/pipe" >/dev/null 2>"$scratch/err" || status=$?
    wait "$reader"
    [ "$status" -eq 0 ] || fail "pipe: exit status $status: $(cat "$scratch/err")"
    [ "$(pages "$scratch/from-pipe.pdf")" = 2 ] || fail "pipe: the reader did not get the report"
    [ "$(kind "$scratch/pipe")" = fifo ] || fail "pipe: now a $(kind "$scratch/pipe")"

    # A reader that comes later is waited for, as a shell's redirection waits.
    report "$scratch/pipe" >/dev/null 2>&1 &
    writer=$!
    sleep 1
    timeout 10 cat "$scratch/pipe" >"$scratch/late.pdf"
    wait "$writer" || fail "late reader: exit status $?"
    [ "$(pages "$scratch/late.pdf")" = 2 ] || fail "late reader: it did not get the report"

    # A process substitution, and standard output when it is a pipe.
    report >(cat >"$scratch/substituted.pdf") >/dev/null 2>"$scratch/err" \
        || fail "process substitution: exit status $?: $(cat "$scratch/err")"
    awaitReport "$scratch/substituted.pdf" || fail "process substitution: no report came out"
    report /dev/stdout 2>"$scratch/err" | cat >"$scratch/stdout"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "standard output: exit status ${PIPESTATUS[0]}"
    grep -qa '^%PDF' "$scratch/stdout" && [ "$(tail -c 6 "$scratch/stdout" | tr -d '\n')" = "%%EOF" ] \
        || fail "standard output: no whole report on it"

    mkdir "$scratch/folder"
    refused folder "$scratch/folder" "it is a folder"
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$scratch/socket"
    refused socket "$scratch/socket" "it is a socket, not a file"

    # Device nodes made here (root only), numbered as the memory devices that take everything
    # and that are always full, and as no disk is: never the system's own.
    if mknod "$scratch/null" c 1 3 2>/dev/null; then
        report "$scratch/null" >/dev/null 2>"$scratch/err" || fail "null device: exit status $?"
        [ "$(kind "$scratch/null")" = "character special file" ] || fail "null device: replaced"
        mknod "$scratch/full" c 1 7
        refused "full device" "$scratch/full" "No space left on device"
        mknod "$scratch/disk" b 0 0
        refused "block device" "$scratch/disk" \
            "it is a block device (a disk or a partition), and writing would destroy what it holds"
    else
        echo "skipped: device nodes (making them needs root)"
    fi
}

fullDisk() {
    mkdir "$scratch/small"
    if ! mount -t tmpfs -o size=1m tmpfs "$scratch/small" 2>"$scratch/err"; then
        echo "skipped: a small disk cannot be mounted here ($(cat "$scratch/err")); run as root"
        exit 77
    fi
    mounted=$scratch/small
    report "$scratch/earlier.pdf" --title "The earlier report" >/dev/null 2>&1 || fail "the earlier report"
    for free in 4 8 12 16 20 24 28 60 100; do
        rm -f "$scratch/small/filler"
        cp "$scratch/earlier.pdf" "$scratch/small/case.pdf"
        room=$(($(df -B1 --output=avail "$scratch/small" | tail -1) - free * 1024))
        head -c "$room" /dev/zero >"$scratch/small/filler"
        status=0
        report "$scratch/small/case.pdf" >/dev/null 2>"$scratch/err" || status=$?
        [ "$status" -eq 2 ] || fail "$free KiB free: exit status $status"
        grep -qxF "wallheat: Could not write the report $scratch/small/case.pdf: No space left on device; the file already there is left as it was." \
            "$scratch/err" || fail "$free KiB free: standard error says $(cat "$scratch/err")"
        cmp -s "$scratch/small/case.pdf" "$scratch/earlier.pdf" || fail "$free KiB free: the earlier report was changed"
        [ "$(ls -A "$scratch/small" | wc -l)" -eq 2 ] || fail "$free KiB free: left behind: $(ls -A "$scratch/small")"
    done
    # With room again, the new report replaces the earlier one.
    rm -f "$scratch/small/filler"
    report "$scratch/small/case.pdf" >/dev/null 2>&1 || fail "with room: exit status $?"
    [ "$(pages "$scratch/small/case.pdf")" = 2 ] && ! cmp -s "$scratch/small/case.pdf" "$scratch/earlier.pdf" \
        || fail "with room: the report was not replaced"
}

case $mode in
kinds) kinds ;;
full-disk) fullDisk ;;
*) echo "usage: report_targets.sh WALLHEAT kinds|full-disk" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures report target checks failed"; exit 1; }
echo "report targets ($mode): every check passed"
