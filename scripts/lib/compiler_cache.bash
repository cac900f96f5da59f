# Sourced by the scripts that configure a build: use_compiler_cache ROOT makes the
# compiles go through ccache when it is installed, and sets compiler_cache to the
# CMake option that says so (an empty launcher without ccache, so that a build folder
# configured with it still builds). The settings are ccache's environment, so that
# they hold whatever the machine's own ccache configuration says:
# - paths under ROOT, the clone, are hashed relative to it and the compile's folder
#   not at all, so a second clone at another path finds the first one's results;
# - the sloppiness the precompiled headers need: the header's own macros and time
#   stamps, and a precompiled header newer than the compile that uses it.
use_compiler_cache() {
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
  command -v ccache >/dev/null || return 0
  export CCACHE_BASEDIR="$1"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}
