#!/bin/sh
# Runs a test program with a runtime folder of its own when its caller gives none
# (XDG_RUNTIME_DIR unset, as outside a desktop session): a folder made private to the user
# under the temporary folder for this one run, and removed after it. So Qt makes no shared
# fallback folder (/tmp/runtime-<user>) and the object layer's folders stay out of /tmp.
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
  exec "$@"
fi
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/test-runtime-XXXXXX") || exit 1
export XDG_RUNTIME_DIR
"$@"
status=$?
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
