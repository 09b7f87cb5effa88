# Sourced by the scripts that make the wine prefix and run programs in it, so
# both see the same wine: the project's prefix (unless WINEPREFIX names
# another), no debug output, and the locale under which wine reports the ANSI
# code page 936 (GBK), in the time zone of the installer's users (UTC+8), so
# a time taken for local or for UTC shows. mscoree and mshtml are off, so
# making a prefix never asks to install .NET or Gecko; winemenubuilder is off,
# so links made in the prefix add no menu entries or file types to the Unix
# home folder. The caller sets root_dir.
export WINEPREFIX=${WINEPREFIX:-$root_dir/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export LC_ALL=zh_CN.UTF-8
export TZ=Asia/Shanghai
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
