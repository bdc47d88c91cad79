#!/bin/sh
# Runs a test program with folders of its own, made under the temporary folder for this one
# run and removed after it:
# - a configuration folder (XDG_CONFIG_HOME), so that neither the test nor the programs it
#   starts write into the user's own: Qt's file-dialog history, the desktop's autostart
#   entries and other programs' profiles stay as they were;
# - a runtime folder private to the user when its caller gives none (XDG_RUNTIME_DIR unset,
#   as outside a desktop session), so Qt makes no shared fallback folder
#   (/tmp/runtime-<user>) and the object layer's folders stay out of /tmp. It is a folder of
#   its own directly under the temporary folder: socket paths within it must stay short.
XDG_CONFIG_HOME=$(mktemp -d "${TMPDIR:-/tmp}/test-config-XXXXXX") || exit 1
export XDG_CONFIG_HOME
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/test-runtime-XXXXXX") || exit 1
  XDG_RUNTIME_DIR=$runtime
  export XDG_RUNTIME_DIR
fi
"$@"
status=$?
rm -rf "$XDG_CONFIG_HOME" ${runtime:+"$runtime"}
exit "$status"
