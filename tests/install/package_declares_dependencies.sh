# dpkg-deb shows the package's identity and its dependencies: the Qt (its translations too), libvisio,
# librevenge, libxml2 and GLib packages of Debian 12, and, for every library the programs link, the
# package that ships it.
source "$(dirname "$0")/lib.sh"
need_tool dpkg-deb dpkg
need_tool readelf binutils
need_tool dpkg-query dpkg
package_dir="$1"
deb="$package_dir/${DRAWLET_PACKAGE}_${DRAWLET_VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no package $deb"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$DRAWLET_PACKAGE" ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$DRAWLET_VERSION" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is no name and address"
[ -n "$(field Description)" ] || fail "no Description"

# The names alone, without versions or alternatives' brackets.
mapfile -t depends < <(field Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +| +$//g' | grep -v '^$')
declared() { grep -qx "$1" <<<"$(printf '%s\n' "${depends[@]}")"; }
for package in libqt6widgets6 libqt6network6 libqt6gui6 libqt6core6 libqt6svg6 qt6-qpa-plugins \
               qt6-translations-l10n libvisio-0.1-1 librevenge-0.0-0 libwmflite-0.2-7 libemf2svg1 libuemf0 libxml2 \
               libglib2.0-0 libc6 libstdc++6; do
    declared "$package" || fail "Depends lacks $package"
done

# Each library a packed program needs directly comes from a declared package.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
libraries="$(ldconfig -p)"
for program in "$unpacked"/usr/bin/*; do
    while read -r library; do
        path="$(awk -v lib="$library" '$1 == lib && /x86-64/ && !found { print $NF; found = 1 }' <<<"$libraries")"
        [ -n "$path" ] || fail "$(basename "$program") needs $library, which this system lacks"
        real="$(readlink -f "$path")"
        owner="$(dpkg-query -S "$path" "$real" "${path#/usr}" "/usr${path}" "${real#/usr}" 2>/dev/null | sed -n '1s/:.*//p' || true)"
        [ -n "$owner" ] || fail "no package ships $library"
        declared "$owner" || fail "$(basename "$program") needs $library from $owner, which Depends lacks"
    done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
echo "dependencies declared: ${depends[*]}"
