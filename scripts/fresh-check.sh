#!/usr/bin/env bash
# The README's commands on a new machine: makes a minimal Debian 12 root
# (debootstrap --variant=minbase), clones this repository's committed HEAD into
# it and runs there, as a user with sudo (or as root with --as-root), each
# command timed:
#   scripts/start.sh           until the window is on a virtual X server, then
#                              closes it as a user would (it must exit with 0)
#   scripts/web.sh --dist      the page's zip
#   scripts/package.sh         the Debian package
#   scripts/test.sh format fuzz  the test command's quick stages, also from a
#                              copy of the folder without .git
# It ends with the times from nothing (an empty folder) to the window, to the
# zip and to the package. It downloads about 500 MB of packages and takes most
# of an hour; it is not part of the test command.
#   usage: sudo scripts/fresh-check.sh [--root DIR] [--as-root] [--mirror URL]
#   DIR (default /var/tmp/vlnoska-fresh-root) is removed and made anew.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
root=/var/tmp/vlnoska-fresh-root
as_root=false
mirror=http://deb.debian.org/debian
while [[ $# -gt 0 ]]; do
  case $1 in
  --root) root=$(realpath -m "$2"); shift 2 ;;
  --as-root) as_root=true; shift ;;
  --mirror) mirror=$2; shift 2 ;;
  *) echo "usage: scripts/fresh-check.sh [--root DIR] [--as-root] [--mirror URL]" >&2; exit 2 ;;
  esac
done
[[ $(id -u) -eq 0 ]] || { echo "fresh-check: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
[[ $root != / && $root != "$repo"* ]] || { echo "fresh-check: the root must lie outside the repository" >&2; exit 1; }
commit=$(git rev-parse --short HEAD)
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  echo "fresh-check: note: uncommitted changes are not checked (the clone takes HEAD, $commit)"
fi

scripts/deps.sh fresh-check
started=$SECONDS
mounts=()
xvfb_pid=
run_pid=
work=$(mktemp -d)
cleanup() {
  [[ -n $run_pid ]] && kill -- "-$run_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -R "${mounts[$i]}" 2>/dev/null || umount -lR "${mounts[$i]}" || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "fresh-check: FAIL: $*" >&2; exit 1; }
log() { echo "fresh-check: $*"; }

# Nothing of an earlier run may stay mounted inside the folder that is removed.
if findmnt -rn -o TARGET | grep -q "^$root/"; then
  fail "something is mounted under $root; unmount it first"
fi
rm -rf "$root"
mkdir -p "$root"

begin=$SECONDS
log "debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -30 "$work/debootstrap.log"; fail "debootstrap failed"; }
t_debootstrap=$((SECONDS - begin))
log "minimal Debian 12 root: $t_debootstrap s"

mount_into() { # mount_into TYPE-OR---rbind SOURCE TARGET
  mkdir -p "$root$3"
  if [[ $1 == --rbind ]]; then
    mount --rbind "$2" "$root$3"
    mount --make-rslave "$root$3"
  else
    mount -t "$1" "$2" "$root$3"
  fi
  mounts+=("$root$3")
}
mount_into proc proc /proc
mount_into --rbind /sys /sys
mount_into --rbind /dev /dev
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The machine's own name resolves, as on an installed system (sudo asks).
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"

# The virtual X server runs here; its socket is shared with the root.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(head -n1 "$work/display")"
mount_into --rbind /tmp/.X11-unix /tmp/.X11-unix
g++ -std=c++20 -O1 -o "$work/x-close-window" tests/app/xclosewindow.cpp -lX11

# The user: root, or one with sudo (which a minimal root lacks: set up here,
# not counted in the commands' times).
begin=$SECONDS
if $as_root; then
  user=root home=/root
else
  user=dev home=/home/dev
  chroot "$root" bash -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q sudo' \
    >"$work/setup.log" 2>&1 || { tail -30 "$work/setup.log"; fail "could not install sudo"; }
  chroot "$root" useradd -m -s /bin/bash dev
  echo 'dev ALL=(ALL) NOPASSWD:ALL' >"$root/etc/sudoers.d/dev"
  chmod 0440 "$root/etc/sudoers.d/dev"
fi
t_setup=$((SECONDS - begin))
git clone -q --no-hardlinks "$repo" "$root$home/vlnoska"
git -C "$root$home/vlnoska" checkout -q "$commit"
chroot "$root" chown -R "$user:" "$home/vlnoska"

# in_root DIR COMMAND: runs COMMAND (a shell line) in DIR of the root as the
# user, with a plain environment, as a login would.
in_root() {
  chroot "$root" runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 TERM=dumb DISPLAY="$display" \
    bash -c "cd '$1' && $2"
}
times=()
timed() { # timed NAME DIR COMMAND: runs it with its output in the log and on screen
  local name=$1 begin=$SECONDS status=0
  log "== $name (in $2)"
  in_root "$2" "$3" 2>&1 | tee "$work/$name.log" | sed 's/^/  | /' || status=$?
  [[ $status -eq 0 ]] || fail "$name failed with status $status after $((SECONDS - begin)) s"
  times+=("$name: $((SECONDS - begin)) s")
  log "== $name: $((SECONDS - begin)) s"
}

# scripts/start.sh: until the window shows, then closed as a user closes it.
begin=$SECONDS
log "== scripts/start.sh (in $home/vlnoska, DISPLAY=$display)"
set -m
in_root "$home/vlnoska" scripts/start.sh >"$work/start.log" 2>&1 &
run_pid=$!
set +m
window=
while kill -0 "$run_pid" 2>/dev/null; do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Vlnoska$' 2>/dev/null | head -n1) || true
  [[ -n $window ]] && break
  [[ $((SECONDS - begin)) -lt 3600 ]] || { tail -30 "$work/start.log"; fail "no window after an hour"; }
  sleep 1
done
[[ -n $window ]] || { cat "$work/start.log"; fail "scripts/start.sh ended without a window"; }
t_window=$((SECONDS - begin))
sed 's/^/  | /' "$work/start.log" | tail -15
log "the window is on screen after $t_window s"
DISPLAY=$display "$work/x-close-window" "$window" || fail "could not ask the window to close"
status=0
for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run_pid" 2>/dev/null && fail "scripts/start.sh still runs 10 s after its window was closed"
wait "$run_pid" || status=$?
run_pid=
[[ $status -eq 0 ]] || fail "scripts/start.sh exited with status $status after the window was closed"
times+=("scripts/start.sh to the window: $t_window s")

timed web-dist "$home/vlnoska" 'scripts/web.sh --dist'
zip_file=$(tail -n1 "$work/web-dist.log")
[[ -f $root$zip_file ]] || fail "scripts/web.sh --dist printed '$zip_file', which is no file"
t_after_zip=$((SECONDS - started))

timed package "$home/vlnoska" 'scripts/package.sh'
deb=$(tail -n1 "$work/package.log")
[[ -f $root$home/vlnoska/$deb ]] || fail "scripts/package.sh printed '$deb', which is no file"
t_after_package=$((SECONDS - started))

timed test-quick "$home/vlnoska" 'scripts/test.sh format fuzz'
in_root "$home" 'rm -rf vlnoska-export && mkdir vlnoska-export && git -C vlnoska archive HEAD | tar -x -C vlnoska-export'
timed test-format-without-git "$home/vlnoska-export" 'scripts/test.sh format'

log "summary ($user, $commit):"
log "  minimal root (debootstrap): $t_debootstrap s; sudo and user: $t_setup s"
for t in "${times[@]}"; do log "  $t"; done
log "  from nothing to the window on screen: $((t_debootstrap + t_setup + t_window)) s"
log "  from nothing to the page's zip: $t_after_zip s"
log "  from nothing to the package: $t_after_package s"
log "  whole check: $((SECONDS - started)) s"
