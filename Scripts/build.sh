# Shared by ./test, ./run and Bench/run, which set `root` to the top of the checkout.

# install_packages SECTION...: installs what is missing of those sections of packages.txt.
install_packages() {
    local section package missing=() sudo=()
    for section in "$@"; do
        for package in $(sed -n "/^\[$section\]/,/^\[/{/^[a-z0-9]/p}" "$root/Scripts/packages.txt"); do
            [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0
    echo "Installing Debian packages: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
    # The tests start an nginx of their own. The service that comes with the package would only hold port 80 open.
    if [[ " ${missing[*]} " == *" nginx "* ]]; then
        "${sudo[@]}" sh -c 'invoke-rc.d nginx stop; update-rc.d nginx disable' >/dev/null 2>&1 || true
    fi
    # Likewise the tests' telnetd runs under a listener of their own, and the machine needs no telnet service.
    if [[ " ${missing[*]} " == *" inetutils-telnetd "* ]]; then
        "${sudo[@]}" sh -c 'update-inetd --disable telnet; invoke-rc.d inetutils-inetd stop' >/dev/null 2>&1 || true
    fi
}

# configure FOLDER CMAKE-ARGUMENT...
configure() {
    cmake -S "$root" -B "$1" -G Ninja --log-level=WARNING "${@:2}" >/dev/null
}

# Brings build/bin up to date. After the first time it speaks only of a failure.
build_installation() {
    local output
    [[ -f $root/build/build.ninja ]] || configure "$root/build" -DQUILLAX_TESTS=OFF
    if [[ -x $root/build/bin/orvanta ]]; then
        output=$(cmake --build "$root/build" --target installation) || { echo "$output"; exit 1; }
    else
        cmake --build "$root/build" --target installation
    fi
}
