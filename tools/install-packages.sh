#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing; does nothing
# when all are there. Uses sudo only when not run as root.
#
#   bash tools/install-packages.sh PACKAGE...
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"

install_packages "$@"
