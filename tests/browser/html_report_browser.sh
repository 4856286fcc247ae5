#!/usr/bin/env bash
# The HTML report in a real browser: the shipped port test on a small card, passing and with a
# broken exchange line, its reports opened in headless Chromium. The page must render (a
# screenshot that is drawn, the failed case's red at its top), hold a section per test case and
# a plot per check that measured a signal once the browser has parsed it, and fetch nothing.
#   html_report_browser.sh PROGRAM PORT_TEST PNG_STATS WORK
# Exits 77 (skipped) without chromium.
set -euo pipefail
program=$1 port_test=$2 png_stats=$3 work=$4

browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed (scripts/install-deps installs it): skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# The flags of a browser that reaches for nothing: no first-run pages, no updates, no sync,
# a profile of its own. Its sandbox needs a user other than root.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi
open_page() { # open_page OUT_OPTION... FILE: the browser's log goes to $work/browser.log
  timeout 60 "$browser" "${flags[@]}" "$@" 2>>"$work/browser.log"
}

printf '[card]\nchannels = S2 S2 O3 O3\n' >pass.ini
printf '[card]\nchannels = S2 S2 O3 O3\n[port 3]\nfaults = wrong-cadence\n' >fail.ini
for run in pass fail; do
  rc=0
  "$program" --script "$port_test" --virtual-time --profile "$work/$run-profile.ini" \
    --bench-file "$run.ini" --html-report "$work/$run.html" >"$run.out" 2>&1 || rc=$?
  want=0; [ $run = fail ] && want=1
  [ $rc -eq $want ] || fail "the $run run exited $rc, not $want: $(cat "$run.out")"
done

count() { grep -o "$1" "$2" | wc -l; }
# A section per case (the script's own and four ports), and a plot per check that measured a
# signal: on each FXS port its caller ID, its digits and its tone, on each FXO port its dial
# tone, its digits and its caller ID; the broken line stops at its dial tone.
for run in pass fail; do
  open_page --dump-dom "file://$work/$run.html" >"$run.dom"
  sections=$(count '<section class="case' "$run.dom")
  plots=$(count '<figure class="plot"' "$run.dom")
  svgs=$(count '<svg class="plot"' "$run.dom")
  want_plots=12; [ $run = fail ] && want_plots=10
  [ "$sections" -eq 5 ] || fail "$run: $sections sections, not 5"
  [ "$plots" -eq $want_plots ] || fail "$run: $plots plots, not $want_plots"
  [ "$svgs" -ge "$plots" ] || fail "$run: $svgs drawings for $plots plots"
  # Nothing outside the file: the policy is in the parsed page and no attribute names a place.
  grep -q "Content-Security-Policy\" content=\"default-src 'none'" "$run.dom" ||
    fail "$run: no Content-Security-Policy in the page"
  if grep -Eo '(src|href|action|srcset|data)="[^"#][^"]*"' "$run.dom" | grep -v '="data:'; then
    fail "$run: the page names something outside it"
  fi
done
first=$(tr '\n' ' ' <fail.dom |
  grep -o '<section class="case [a-z]*" id="case-1"> *<h2><span class="mark">[^<]*</span> [^<]*' || true)
[[ $first == *'case failed'*'FXO port 3' ]] || fail "the failed port is not first: $first"

# The policy holds in the browser: the same page with a picture from a server is refused it.
sed 's|</h1>|</h1><img src="http://127.0.0.1:9/x.png">|' fail.html >fetching.html
: >browser.log
open_page --enable-logging=stderr --v=0 --dump-dom "file://$work/fetching.html" >fetching.dom
grep -q "violates the following Content Security Policy directive" browser.log ||
  fail "the browser did not refuse a picture from outside: $(tail -5 browser.log)"

# It renders: a screenshot with something drawn, and the failed case's red near its top.
open_page --hide-scrollbars --window-size=800,1000 --screenshot="$work/fail.png" \
  "file://$work/fail.html" >/dev/null
read -r _ width height _ inked _ red < <("$png_stats" fail.png)
echo "screenshot ${width}x${height}: $inked drawn pixels, $red red at the top"
[ "$inked" -gt $((width * height / 50)) ] || fail "the screenshot is blank ($inked drawn pixels)"
[ "$red" -gt 200 ] || fail "no failed case at the top of the page ($red red pixels)"
echo "the reports render, hold their sections and plots, and fetch nothing"
