#!/usr/bin/env bash
# What an idle window costs: starts the game (build/glintra) under Xvfb, lets it boot to the start screen,
# then reads the process's user + system time from /proc/PID/stat (all its threads, so the renderer's
# worker threads count) over MEASURE seconds and prints the share of one core. Repeats RUNS times and
# prints min / median / max. SDL_RENDER_DRIVER=software measures SDL's software renderer instead.
#   bench/idle-cpu.sh                      MEASURE=10 RUNS=3 WARMUP=3 PROGRAM=build/glintra
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=${PROGRAM:-$ROOT/build/glintra}
MEASURE=${MEASURE:-10}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-3}
TICKS=$(getconf CLK_TCK)
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy

# utime + stime of a process, in clock ticks (the fields after the parenthesised name).
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# One run: prints "<share of one core in %> <Xvfb's share in %> <renderer>".
measure_once() {
    local data runner pid server
    data=$(mktemp -d)
    xvfb-run -a -s "-screen 0 1024x1024x24" "$PROGRAM" --data-dir "$data" \
        --seconds $((WARMUP + MEASURE + 30)) >"$data/log.txt" 2>&1 &
    runner=$!
    pid=""
    for _ in $(seq 100); do
        pid=$(pgrep -P "$runner" -x glintra || true)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        echo "glintra did not start" >&2
        cat "$data/log.txt" >&2
        exit 1
    fi
    server=$(pgrep -P "$runner" -x Xvfb || true)
    sleep "$WARMUP"
    local before server_before after server_after
    before=$(cpu_ticks "$pid")
    server_before=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
    sleep "$MEASURE"
    after=$(cpu_ticks "$pid")
    server_after=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
    kill "$pid"
    wait "$runner" || true
    local renderer
    renderer=$(grep -o "drawing with SDL's [a-z0-9_]* renderer" "$data/log.txt" | awk '{print $4}' || true)
    rm -rf "$data"
    awk -v a="$before" -v b="$after" -v sa="$server_before" -v sb="$server_after" -v t="$TICKS" \
        -v s="$MEASURE" -v r="${renderer:-unknown}" \
        'BEGIN { printf "%.2f %.2f %s\n", 100 * (b - a) / t / s, 100 * (sb - sa) / t / s, r }'
}

results=()
for run in $(seq "$RUNS"); do
    line=$(measure_once)
    results+=("$line")
    read -r share server renderer <<<"$line"
    echo "run $run: glintra $share % of one core (Xvfb $server %), renderer $renderer"
done
printf '%s\n' "${results[@]}" | awk '{print $1}' | sort -g | awk -v s="$MEASURE" '
    { v[NR] = $1 }
    END { printf "idle window over %d s: min %.2f %%  median %.2f %%  max %.2f %% of one core\n",
                 s, v[1], v[int((NR + 1) / 2)], v[NR] }'
