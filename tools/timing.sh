# step NAME COMMAND...: runs the command and says how long it took, so that a slow CI log shows
# where the time went.
step() {
    local name="$1" started status=0
    shift
    started=$(date +%s)
    "$@" || status=$?
    echo "== $name: $(($(date +%s) - started)) s" >&2
    return "$status"
}
