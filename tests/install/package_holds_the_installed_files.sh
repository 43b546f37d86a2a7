# The package holds, under /usr, exactly the files an install into a prefix puts in place.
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
echo "package holds the $(echo "$packed" | wc -l) installed files"
