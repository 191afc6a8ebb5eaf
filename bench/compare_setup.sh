# Sourced by the comparison scripts in bench/: the checks and installs they share.

# Stops with a hint when the program this tree builds for a comparison is missing.
vesk_require_built() {  # path
  [ -x "$1" ] || { echo "missing $1: run scripts/test first"; exit 1; }
  command -v hyperfine >/dev/null || { echo "hyperfine is missing: run scripts/bootstrap"; exit 1; }
}

# Installs the Debian packages whose commands are missing; they serve the comparison only.
vesk_install_missing() {  # package ... (a package is missing when none of its commands is found)
  local missing=() package
  for package in "$@"; do
    local found=0 command
    IFS=: read -ra commands <<< "$package"
    for command in "${commands[@]:1}"; do command -v "$command" >/dev/null && found=1; done
    [ "$found" -eq 1 ] || missing+=("${commands[0]}")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "installing ${missing[*]} for the comparison"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
