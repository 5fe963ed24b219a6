#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and builds the Debian packages from
# it, then checks what lands where, that the desktop entry and the AppStream
# file validate and agree with each other, the packages' control fields, and
# that lintian finds no error and no warning in them. With the Python module
# built, the second package, python3-wallheat, is unpacked alone into a scratch
# root and Debian's python3 imports the module from there.
# Usage: install_test.sh BUILD_DIR PROGRAM VERSION CMAKE CPACK [PYTHON]
#   PYTHON: the python3 the module is built for; none when the module is not built
set -euo pipefail
build=$1 program=$2 version=$3 cmake=$4 cpack=$5 python=${6:-}
id=org.example.wallheat

scratch=$(mktemp -d)
# cmake --install rewrites the build's install_manifest.txt: put back what was there.
manifest=$build/install_manifest.txt
had_manifest=false
if [ -e "$manifest" ]; then had_manifest=true; cp "$manifest" "$scratch/manifest.saved"; fi
cleanup() {
    if $had_manifest; then cat "$scratch/manifest.saved" >"$manifest"; else rm -f "$manifest"; fi \
        || echo "could not restore $manifest" >&2
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs a validator; it must exit 0 and say nothing worse than a hint or an info.
validate() {
    local out status=0
    out=$("$@" 2>&1) || status=$?
    [ -n "$out" ] && printf '%s\n' "$out"
    [ "$status" -eq 0 ] || { fail "$* exited with $status"; return; }
    if grep -Eq '(^| )(error|warning):|^[EW]: ' <<<"$out"; then fail "$* reported problems"; fi
}

[ -x "$program" ] || { echo "FAIL: no built program at $program" >&2; exit 1; }

# The installed tree.
root=$scratch/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$scratch/install.log" \
    || { cat "$scratch/install.log"; echo "FAIL: cmake --install failed" >&2; exit 1; }
usr=$root/usr
bin=$usr/bin/wallheat
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
png=$usr/share/icons/hicolor/48x48/apps/$id.png
doc=$usr/share/doc/wallheat
man=$usr/share/man/man1/wallheat.1.gz
sweep_so=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/wallheat/libwallheat_sweep.so
sweep=$root$sweep_so
for f in "$bin" "$desktop" "$metainfo" "$svg" "$png" "$doc/copyright" "$doc/changelog.gz" "$man" "$sweep"; do
    [ -f "$f" ] || fail "not installed: ${f#"$root"}"
done
[ "$failures" -eq 0 ] || exit 1

[ -x "$bin" ] || fail "/usr/bin/wallheat is not executable"
cmp -s "$bin" "$program" || fail "/usr/bin/wallheat is not the built program"
if readelf -d "$bin" | grep -Eq 'R(UN)?PATH'; then fail "/usr/bin/wallheat carries a run path"; fi
# The sweep window's libraries load with the plugin, not with the program, which looks for it where it is installed.
if readelf -d "$bin" | grep -Eq 'NEEDED.*Qt6(Charts|Svg|OpenGL)'; then fail "/usr/bin/wallheat links the sweep's libraries"; fi
readelf -d "$sweep" | grep -q 'NEEDED.*Qt6Charts' || fail "$sweep_so does not link Qt Charts"
strings -e l "$bin" | grep -qxF "$sweep_so" || fail "/usr/bin/wallheat does not look for its sweep plugin at $sweep_so"
file -b "$png" | grep -q '^PNG image data, 48 x 48,' || fail "the PNG icon is not 48x48: $(file -b "$png")"
file -b "$svg" | grep -q 'SVG' || fail "the scalable icon is not SVG: $(file -b "$svg")"

# The desktop entry and the AppStream file, alone and as one installed tree.
validate desktop-file-validate "$desktop"
validate appstreamcli validate --no-net "$metainfo"
validate appstreamcli validate-tree --no-net "$usr"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = wallheat ] || fail "the desktop entry runs '$(key Exec)', not wallheat"
[ "$(key Icon)" = "$id" ] || fail "the desktop entry names icon '$(key Icon)', not $id"
for category in Education Science; do
    grep -q "^Categories=.*\b$category;" "$desktop" || fail "the desktop entry is not in category $category"
done
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo file's id is not $id"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo file has no release $version"
[ "$(key StartupWMClass)" = "$id" ] || fail "the desktop entry's StartupWMClass is '$(key StartupWMClass)', not $id"

# The licence, named the same way wherever it is named.
licence=GPL-3.0-or-later
grep -q "<project_license>$licence</project_license>" "$metainfo" || fail "the metainfo file does not name $licence"
grep -qx "License: $licence" "$doc/copyright" || fail "the copyright file does not name $licence"
# The changelog and the manual page: compressed as Debian wants, for this version.
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^wallheat ($version) " \
    || fail "the changelog's latest entry is not version $version"
[ "$(zcat "$man" | sed -n 's/^\.TH WALLHEAT "1" "[^"]*" "\([^"]*\)".*/\1/p')" = "wallheat $version" ] \
    || fail "the manual page is not for wallheat $version"
zcat "$man" | grep -qF '\-\-version' || fail "the manual page does not list --version"
# Every option the help lists, with its text as the help writes it (UTF-8 included).
while read -r option; do
    zcat "$man" | grep -qF "\\fB${option//-/\\-}\\fR" || fail "the manual page does not list $option"
done < <(env -u DISPLAY "$program" --help | grep -oE '^  (-[a-z], )?--[a-z]+' | grep -oE -- '--[a-z]+')
if zcat "$man" | grep -q '??'; then fail "the manual page lost characters of the help"; fi
for gz in "$doc/changelog.gz" "$man"; do
    [ "$(od -An -tx1 -j3 -N1 "$gz" | tr -d ' ')" = 00 ] || fail "${gz#"$root"} keeps a file name (not gzip -n)"
done

# The Debian packages: names, control fields, and together the same files as the installed tree.
arch=$(dpkg --print-architecture)
deb=$scratch/pkg/wallheat_${version}_${arch}.deb
pydeb=$scratch/pkg/python3-wallheat_${version}_${arch}.deb
"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; echo "FAIL: cpack failed" >&2; exit 1; }
[ -f "$deb" ] || { ls "$scratch/pkg"; echo "FAIL: no package ${deb##*/}" >&2; exit 1; }
debs=("$deb")
if [ -n "$python" ]; then
    [ -f "$pydeb" ] || { ls "$scratch/pkg"; echo "FAIL: no package ${pydeb##*/}" >&2; exit 1; }
    debs+=("$pydeb")
fi
[ "$(find "$scratch/pkg" -maxdepth 1 -name '*.deb' | wc -l)" -eq "${#debs[@]}" ] \
    || fail "cpack made other packages than ${debs[*]##*/}: $(ls "$scratch/pkg")"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = wallheat ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends | tr -d ' ')
for dep in libqt6widgets6 libqt6charts6 libqt6svg6 qt6-qpa-plugins fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra; do
    grep -Eq "(^|,)$dep(\(|,|$)" <<<"$depends" || fail "Depends does not name $dep"
done
for d in "${debs[@]}"; do dpkg-deb -x "$d" "$scratch/unpacked"; done
diff <(cd "$root" && find . -type f | sort) <(cd "$scratch/unpacked" && find . -type f | sort) \
    || fail "the packages' files differ from the installed tree's"
if dpkg-deb -c "$deb" | grep -q 'dist-packages'; then fail "${deb##*/} holds the Python module"; fi
file -b "$scratch/unpacked/usr/bin/wallheat" | grep -q ', stripped' || fail "the packaged program is not stripped"
if readelf -d "$scratch/unpacked/usr/bin/wallheat" | grep -q 'FLAGS_1.*NOW.*PIE'; then :; else
    fail "the packaged program is not a PIE bound at start-up"
fi
file -b "$scratch/unpacked$sweep_so" | grep -q ', stripped' || fail "the packaged sweep plugin is not stripped"
readelf -d "$scratch/unpacked$sweep_so" | grep -q 'FLAGS.*NOW' || fail "the packaged sweep plugin is not bound at load"
readelf -lW "$scratch/unpacked$sweep_so" | grep -q 'GNU_RELRO' || fail "the packaged sweep plugin has no read-only relocations"

# The Python module's package: its fields, its files alone, and the module imported from them.
if [ -n "$python" ]; then
    dpkg-deb -I "$pydeb"
    pyfield() { dpkg-deb -f "$pydeb" "$1"; }
    [ "$(pyfield Package)" = python3-wallheat ] || fail "Package: $(pyfield Package)"
    [ "$(pyfield Version)" = "$version" ] || fail "python3-wallheat Version: $(pyfield Version)"
    [ "$(pyfield Architecture)" = "$arch" ] || fail "python3-wallheat Architecture: $(pyfield Architecture)"
    [ "$(pyfield Section)" = python ] || fail "python3-wallheat Section: $(pyfield Section)"
    pydepends=$(pyfield Depends | tr -d ' ')
    pyversion=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
    for dep in "python3(>=$pyversion~)" python3-numpy libstdc++6; do
        case ",$pydepends," in *",$dep,"* | *",$dep("*) ;; *) fail "python3-wallheat's Depends does not name $dep" ;; esac
    done
    if grep -Eqi 'qt6|fonts' <<<"$pydepends"; then fail "python3-wallheat depends on the program's libraries: $pydepends"; fi
    site=/usr/lib/python3/dist-packages
    suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
    expected=$(printf '%s\n' "./usr/share/doc/python3-wallheat/changelog.gz" "./usr/share/doc/python3-wallheat/copyright" \
        ".$site/wallheat/_wallheat$suffix" ".$site/wallheat/__init__.py" ".$site/wallheat/__init__.pyi" \
        ".$site/wallheat/py.typed" | sort)
    pyroot=$scratch/pyroot
    dpkg-deb -x "$pydeb" "$pyroot"
    [ "$(cd "$pyroot" && find . -type f | sort)" = "$expected" ] \
        || fail "python3-wallheat's files are not the module, its stubs and its documents: $(cd "$pyroot" && find . -type f)"
    module=$pyroot$site/wallheat/_wallheat$suffix
    file -b "$module" | grep -q ', stripped' || fail "the packaged Python module is not stripped"
    readelf -d "$module" | grep -q 'FLAGS.*NOW' || fail "the packaged Python module is not bound at load"
    readelf -lW "$module" | grep -q 'GNU_RELRO' || fail "the packaged Python module has no read-only relocations"
    if readelf -d "$module" | grep -Eq 'NEEDED.*(Qt|python)|R(UN)?PATH'; then
        fail "the packaged Python module links Qt or libpython, or carries a run path"
    fi
    zcat "$pyroot/usr/share/doc/python3-wallheat/changelog.gz" | head -n 1 | grep -q "^wallheat ($version) " \
        || fail "python3-wallheat's changelog is not for version $version"
    # Debian's python3, with nothing but the unpacked package on its path for the module.
    imported=$(cd "$scratch" && env -u PYTHONHOME PYTHONPATH="$pyroot$site" PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import sys, wallheat
r = wallheat.solve(25, 0.9, 100)
print(wallheat.__file__, r.texts["Q_total"], r.passes, len(wallheat.AbortReason), sep="|")
') || fail "python3 could not import wallheat from the unpacked python3-wallheat"
    [ "$imported" = "$pyroot$site/wallheat/__init__.py|500.81|1|10" ] \
        || fail "wallheat imported from the package said '$imported'"
    # mypy, with no settings of its own, finds the package's stubs by its py.typed and holds
    # a script to them: a mistyped call is an error, a right one is not.
    if "$python" -c 'import mypy' 2>/dev/null; then
        cat >"$scratch/typed.py" <<'PY'
import numpy as np
import wallheat

r: wallheat.Result = wallheat.solve(25, 0.9, "100")
q: float = r.Q_total
columns = wallheat.solve_many(np.array([25.0, 20.0]), 0.9, [100, 40], texts=True)
t: float = float(columns["Ts_out"].sum())
for part in wallheat.solve_iter([25.0], 0.9, 100, chunk=1):
    n: int = len(part["passes"])
v: str = wallheat.__version__
PY
        printf 'import wallheat
x: str = wallheat.solve(25, 0.9, 100).Q_total
' >"$scratch/mistyped.py"
        mypy_check() {
            (cd "$scratch" && env PYTHONPATH="$pyroot$site" MYPY_CACHE_DIR="$scratch/mypy-cache" \
                "$python" -m mypy --strict --no-error-summary "$1")
        }
        mypy_check typed.py || fail "mypy --strict finds errors in a well-typed script against python3-wallheat"
        if mypy_check mistyped.py >/dev/null; then fail "mypy --strict passes a mistyped script: the stubs are not found"; fi
    else
        echo "install: mypy is not installed (python3-mypy); the stubs were not checked with it"
    fi
fi

# lintian, as a distribution checks a package: no error and no warning. Its notes are
# printed for the record.
lintian_out=$(lintian --display-info --pedantic "${debs[@]}" 2>&1 | grep -v '^running with root privileges is not recommended!$') \
    || true
[ -n "$lintian_out" ] && printf 'lintian:\n%s\n' "$lintian_out"
if grep -Eq '^[EW]: ' <<<"$lintian_out"; then fail "lintian reports errors or warnings"; fi
# Its only notes are spelling tags for pieces of texts the compiler cut apart, as the README
# says: a word that some source file holds would be a real misspelling.
sources=$(cd "$(dirname "$0")/../.." && pwd)
# The sanitizers wrap the C library's calls themselves, so their build leaves fortifying out.
sanitized=false
readelf -d "$program" | grep -q 'libasan' && sanitized=true
while read -r tag; do
    case $tag in
    "I: wallheat: hardening-no-fortify-functions "*)
        $sanitized || fail "lintian: the build is not fortified: $tag"
        ;;
    "I: wallheat: spelling-error-in-binary "*)
        word=${tag#I: wallheat: spelling-error-in-binary }
        word=${word%% *}
        if grep -rwq --include='*.cpp' --include='*.h' -- "$word" "$sources/src"; then
            fail "lintian: \"$word\" is misspelt in the sources"
        fi
        ;;
    *) fail "lintian reports a note the README does not name: $tag" ;;
    esac
done < <(grep -E '^[IPX]: ' <<<"$lintian_out" || true)
if grep -Eq '^(lintian: |Can.t |.*[Ee]rror.*at /usr/)' <<<"$lintian_out"; then fail "lintian did not run through"; fi

if [ "$failures" -ne 0 ]; then echo "$failures install check(s) failed" >&2; exit 1; fi
echo "install: the tree under DESTDIR, its desktop entry and metainfo, and ${debs[*]##*/} are as they should be"
