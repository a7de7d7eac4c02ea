# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Debian 12 packages the build, the tests and the demo need; sourced by test.sh and run.sh.

ZELTO_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
    qt6-httpserver-dev qt6-websockets-dev qt6-svg-dev qt6-tools-dev-tools
    qt6-tools-dev qt6-l10n-tools
    qtkeychain-qt6-dev libpugixml-dev libyaml-cpp-dev libbenchmark-dev librapidcheck-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml
    qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs
    qml6-module-qtcore qt6-qpa-plugins qt6-image-formats-plugins
    librsvg2-bin gnome-keyring dbus dbus-x11 xvfb xauth openssl libgl1-mesa-dri
    fonts-dejavu-core python3 at-spi2-core python3-pyatspi
)

zelto_ensure_packages() {
    local missing=()
    local p
    for p in "${ZELTO_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
