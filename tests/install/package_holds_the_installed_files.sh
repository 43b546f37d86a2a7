# The package holds, under /usr, exactly the files an install into a prefix puts in place, its D-Bus
# service file naming the program there.
source "$(dirname "$0")/lib.sh"
need_tool dpkg-deb dpkg
prefix="$1" package_dir="$2"
deb="$package_dir/${DRAWLET_PACKAGE}_${DRAWLET_VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no package $deb"

packed="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort)"
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
[ "$packed" = "$installed" ] || fail "package and install differ:
$(diff <(echo "$installed") <(echo "$packed") || true)"
# Files are root's, programs 755, everything else 644.
dpkg-deb --contents "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' \
    || fail "files not owned by root"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ && $1 != "-rw-r--r--" && $6 !~ /usr\/bin\// { print; bad = 1 } END { exit bad }' \
    || fail "data files with unusual permissions"
# The session bus starts the packaged program by its absolute path.
service_exec="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/dbus-1/services/$DRAWLET_APP_ID.service" | sed -n 's/^Exec=//p')"
[ "$service_exec" = /usr/bin/drawlet ] || fail "the packaged D-Bus service starts '$service_exec', not /usr/bin/drawlet"
echo "package holds the $(echo "$packed" | wc -l) installed files"
