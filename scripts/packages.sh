# Installs the Debian 12 packages a build needs when any is missing (sourced by the other scripts).
# Usage: ensure_packages [extra package...]

DRAWLET_BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libvisio-dev librevenge-dev libxml2-dev libgsf-1-dev libwmf-dev libemf2svg-dev libuemf-dev libfreetype-dev libglib2.0-dev libx11-dev
    fonts-dejavu-core fonts-liberation2 fonts-crosextra-carlito
)

ensure_packages() {
    local wanted=("${DRAWLET_BUILD_PACKAGES[@]}" "$@") missing=() pkg
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
