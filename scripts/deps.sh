# Installs the Debian packages the build needs, only those that are missing.
# Sourced by scripts/play and scripts/test.
zt_packages=(g++ cmake ninja-build pkg-config ccache libsdl2-dev libsdl2-mixer-dev
             nlohmann-json3-dev libstb-dev libgtest-dev libbenchmark-dev xvfb)
zt_missing=()
for p in "${zt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || zt_missing+=("$p")
done
if [ ${#zt_missing[@]} -gt 0 ]; then
  echo "installing: ${zt_missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${zt_missing[@]}"
fi
zt_jobs=$(nproc 2>/dev/null || echo 2)
