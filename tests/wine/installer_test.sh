#!/usr/bin/env bash
# The Windows installer under Wine: installed silently (/S), the programs run
# from where it put them and through the launchers of its Start-menu
# entries, which work in the user's Documenti\TRAVEX; then uninstalled
# silently, leaving nothing of what it installed and the user's files as
# they were.
#   installer_test.sh <Windows build folder> <scratch folder>
# The installer is made here from the Windows build, as cpack makes it
# there but compressed faster.
set -euo pipefail
build=$1 scratch=$2
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
fail() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/packages" "$scratch/Documenti"

(cd "$build" && cpack -G NSIS -B "$scratch/packages" -D CPACK_NSIS_COMPRESSOR=zlib >/dev/null)
setup=$(ls "$scratch"/packages/travex-*-setup.exe)

drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/TRAVEX"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TRAVEX"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TRAVEX'
[[ ! -e $installed ]] || fail "TRAVEX is installed in this Wine prefix already"

wine "$setup" /S || fail "the silent install ended with status $?"
for file in travex-dxf.exe travex-dxb.exe LEGGIMI.txt MANUALE-travex-dxf.txt MANUALE-travex-dxb.txt \
            MANUAL-travex-dxf.txt esempi/TRAVE1.cad esempi/SOLAIO1.cad Disinstalla.exe; do
  [[ -f $installed/$file ]] || fail "the installer did not put $file in Program Files\\TRAVEX"
done
for entry in "TRAVEX DXF:travex-dxf.cmd" "TRAVEX DXB:travex-dxb.cmd" "TRAVEX Prompt dei comandi:travex-prompt.cmd" \
             "Uninstall:Disinstalla.exe"; do
  link="$menu/${entry%%:*}.lnk"
  [[ -f $link ]] || fail "no Start-menu entry ${entry%%:*}"
  strings -a "$link" | grep -qF "C:\\Program Files\\TRAVEX\\${entry#*:}" || fail "${entry%%:*} does not open ${entry#*:}"
done
wine reg query "$uninstall_key" /v DisplayName | grep -q "TRAVEX" || fail "no entry in the installed apps"

version=$(wine 'C:\Program Files\TRAVEX\travex-dxf.exe' --version | tr -d '\r')
[[ $version == "travex-dxf "* ]] || fail "travex-dxf.exe --version says '$version'"

# The Start menu's launchers: the folder made, the samples copied there and
# drawn there; a sample the user changed is kept.
# The user's documents are a folder of the test's own (in the prefix they
# are the home folder), set after the install (whose shell calls write the
# key again) and back as they were at the end.
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
documents_before=$(wine reg query "$shell_folders" /v Personal | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
trap 'wine reg add "$shell_folders" /v Personal /d "$documents_before" /f >/dev/null 2>&1 || true' EXIT
wine reg add "$shell_folders" /v Personal /d "$(winepath -w "$scratch/Documenti")" /f >/dev/null
work=$scratch/Documenti/TRAVEX
wine cmd /c 'C:\Program Files\TRAVEX\travex-dxf.cmd' TRAVE1.cad >/dev/null || fail "travex-dxf.cmd TRAVE1.cad failed"
[[ -s $work/TRAVE1.DXF && -f $work/SOLAIO1.cad ]] || fail "the launcher did not draw in Documenti\\TRAVEX"
echo "mine" >"$work/SOLAIO1.cad"
wine cmd /c 'C:\Program Files\TRAVEX\travex-dxb.cmd' TRAVE1.cad >/dev/null || fail "travex-dxb.cmd TRAVE1.cad failed"
[[ -s $work/TRAVE1.DXB ]] || fail "travex-dxb.cmd did not draw"
[[ $(cat "$work/SOLAIO1.cad") == mine ]] || fail "the launcher replaced a file of the user's"
prompt=$(printf 'travex-dxb --version\r\nexit\r\n' | wine cmd /c 'C:\Program Files\TRAVEX\travex-prompt.cmd' | tr -d '\r')
grep -q "TRAVEX>travex-dxb " <<<"$prompt" || fail "the prompt does not run travex-dxb in Documenti\\TRAVEX: $prompt"

# The uninstaller copies itself away and runs from there: wait for it.
wine 'C:\Program Files\TRAVEX\Disinstalla.exe' /S
for _ in $(seq 1 100); do
  [[ -e $installed || -e $menu ]] || break
  sleep 0.2
done
[[ ! -e $installed ]] || fail "left in Program Files\\TRAVEX: $(ls "$installed")"
[[ ! -e $menu ]] || fail "left in the Start menu: $(ls "$menu")"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the entry in the installed apps is left"
! wine reg query 'HKLM\Software\TRAVEX' >/dev/null 2>&1 || fail "the installer's registry key is left"
[[ $(ls "$work" | sort | tr '\n' ' ') == "SOLAIO1.cad TRAVE1.DXB TRAVE1.DXF TRAVE1.cad " ]] ||
  fail "the user's files changed: $(ls "$work")"
echo "installed, run and uninstalled: $(basename "$setup")"
