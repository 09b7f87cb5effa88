# Sourced by test.sh. The tests run as an ordinary user: as root, wine
# replaces read-only files and writes where no Windows user could, so tests of
# what a protected file does would pass without seeing it. When the caller is
# root, the tests run as the user `setup-tests`, made here on first use, with
# everything they write in a folder it owns; any other caller runs them as
# itself. The caller sets root_dir.
#
# prepare_test_user: sets TEST_STATE_DIR (the folder for the prefix and the
# tests' home) and, as root, makes the user and lets it reach what it needs.
# as_test_user COMMAND...: runs the command as that user (as root) or as is.

TEST_USER=setup-tests

prepare_test_user() {
    if [ "$(id -u)" -ne 0 ]; then
        TEST_STATE_DIR=$root_dir/build
        return 0
    fi
    # Another run may make the user at the same moment; either one's will do.
    if ! id -u "$TEST_USER" >/dev/null 2>&1; then
        useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$TEST_USER" || id -u "$TEST_USER" >/dev/null 2>&1 \
            || { echo "test: cannot make the user $TEST_USER" >&2; return 1; }
    fi
    TEST_STATE_DIR=$root_dir/build/test-user
    install -d -o "$TEST_USER" -g "$TEST_USER" "$TEST_STATE_DIR" "$TEST_STATE_DIR/home"
    # ctest keeps its logs in the build folder, which stays root's otherwise.
    install -d -o "$TEST_USER" -g "$TEST_USER" "$root_dir/build/win64/Testing"
    chown -R "$TEST_USER:$TEST_USER" "$root_dir/build/win64/Testing"
    grant_test_user_access
}

# The user needs to pass through the folders above the repository and to read
# the repository and its build. A clone under /root, or made with umask 077,
# has neither; the user then gets just those rights through an access list.
grant_test_user_access() {
    local dir=$root_dir
    local path_up=()
    while [ "$dir" != / ]; do
        dir=$(dirname "$dir")
        path_up+=("$dir")
    done
    for dir in "${path_up[@]}"; do
        as_test_user test -x "$dir" && continue
        setfacl -m "u:$TEST_USER:x" "$dir" || { echo "test: cannot let $TEST_USER pass through $dir" >&2; return 1; }
        echo "test: $TEST_USER may now pass through $dir (setfacl)"
    done
    if ! as_test_user test -r "$root_dir/scripts/wine-run.sh" -a -x "$root_dir/build/win64/tests"; then
        setfacl -R -m "u:$TEST_USER:rX" "$root_dir" || { echo "test: cannot let $TEST_USER read $root_dir" >&2; return 1; }
        echo "test: $TEST_USER may now read $root_dir (setfacl)"
    fi
}

as_test_user() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
        return
    fi
    # Nothing of root's own folders: wine takes the user's folders from HOME
    # and the XDG variables.
    runuser -u "$TEST_USER" -- env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
        HOME="$TEST_STATE_DIR/home" "$@"
}
