# Sourced by the test scripts that wait for windows and servers.
# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, for at most
# SECONDS; fails when it never did.
poll() {
    local tries=$(($1 * 10))
    shift
    for ((try = 0; try < tries; ++try)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
