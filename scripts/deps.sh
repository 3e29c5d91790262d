# Installs the Debian packages the build needs, only those that are missing.
# Sourced by the scripts in this folder; a script that needs more (the test script's
# xvfb) lists them in zt_extra_packages before sourcing.
zt_packages=(g++ cmake ninja-build pkg-config ccache libsdl2-dev libsdl2-mixer-dev
             nlohmann-json3-dev libstb-dev libgtest-dev libbenchmark-dev
             ${zt_extra_packages[@]+"${zt_extra_packages[@]}"})
zt_missing=()
for p in "${zt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || zt_missing+=("$p")
done
if [ ${#zt_missing[@]} -gt 0 ]; then
  echo "installing: ${zt_missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another install running (an unattended upgrade) holds the lock: wait for it.
  zt_apt=(apt-get -o DPkg::Lock::Timeout=600)
  $sudo_cmd "${zt_apt[@]}" update -qq
  $sudo_cmd "${zt_apt[@]}" install -y -qq --no-install-recommends "${zt_missing[@]}"
fi
zt_jobs=$(nproc 2>/dev/null || echo 2)
