# Shared by ./test, ./run and Bench/run, which set `root` to the top of the checkout.

# quietly LOG COMMAND...: runs a command of the package manager or the build, which says a great deal, with its output
# added to LOG. Should it fail, it shows the end of that output, or the build's failures, and names the log.
quietly() {
    mkdir -p "$(dirname "$1")"
    if ! "${@:2}" >>"$1" 2>&1; then
        if grep -q '^FAILED: ' "$1"; then sed -n '/^FAILED: /,$p' "$1" | head -n 100; else tail -n 40 "$1"; fi >&2
        echo "Failed: ${*:2}; its whole output is in $1" >&2
        return 1
    fi
}

# install_packages SECTION...: installs what is missing of those sections of packages.txt.
install_packages() {
    local section package missing=() sudo=() log=$root/build/packages.log
    for section in "$@"; do
        for package in $(sed -n "/^\[$section\]/,/^\[/{/^[a-z0-9]/p}" "$root/Scripts/packages.txt"); do
            [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
        done
    done
    # The test section brings along the packages that are only unpacked for the tests.
    [[ " $* " != *" test "* ]] || unpack_packages unpacked
    ((${#missing[@]})) || return 0
    echo "Installing ${#missing[@]} Debian packages"
    ((EUID == 0)) || sudo=(sudo)
    quietly "$log" "${sudo[@]}" apt-get update
    local others=()
    for package in "${missing[@]}"; do [[ $package == inn2 ]] || others+=("$package"); done
    if ((${#others[@]})); then
        quietly "$log" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            "${others[@]}"
    fi
    # inn2's set-up stops where the machine's name has no domain: then it is given one, and the set-up is finished.
    if ((${#others[@]} < ${#missing[@]})); then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends inn2 >>"$log" 2>&1 ||
            quietly "$log" "${sudo[@]}" sh -c 'grep -q "^domain:" /etc/news/inn.conf ||
                echo "domain: localdomain" >> /etc/news/inn.conf; dpkg --configure -a'
    fi
    # The tests start an nginx of their own. The service that comes with the package would only hold port 80 open.
    if [[ " ${missing[*]} " == *" nginx "* ]]; then
        "${sudo[@]}" sh -c 'invoke-rc.d nginx stop; update-rc.d nginx disable' >/dev/null 2>&1 || true
    fi
    # Likewise sshd, whose service would hold port 22.
    if [[ " ${missing[*]} " == *" openssh-server "* ]]; then
        "${sudo[@]}" sh -c 'invoke-rc.d ssh stop; update-rc.d ssh disable' >/dev/null 2>&1 || true
    fi
    # Likewise the tests' telnetd runs under a listener of their own, and the machine needs no telnet service.
    if [[ " ${missing[*]} " == *" inetutils-telnetd "* ]]; then
        "${sudo[@]}" sh -c 'update-inetd --disable telnet; invoke-rc.d inetutils-inetd stop' >/dev/null 2>&1 || true
    fi
    # Likewise the news tests start an innd of their own on a free port: the package's would hold port 119, and the
    # mail server that it brings along port 25.
    if [[ " ${missing[*]} " == *" inn2 "* ]]; then
        "${sudo[@]}" sh -c 'for service in inn2 exim4; do invoke-rc.d $service stop; update-rc.d $service disable
            done' >/dev/null 2>&1 || true
    fi
    # Likewise the FTP tests with vsftpd and port 21.
    if [[ " ${missing[*]} " == *" vsftpd "* ]]; then
        "${sudo[@]}" sh -c 'invoke-rc.d vsftpd stop; update-rc.d vsftpd disable' >/dev/null 2>&1 || true
    fi
}

# unpack_packages SECTION: unpacks the packages of that section into .unpacked/ of the checkout, without installing
# them: for servers whose packages conflict with others that the tests install. Each is unpacked again when the
# archive offers another version.
unpack_packages() {
    local package version folder=$root/.unpacked download sudo=() wanted=() log=$root/build/packages.log
    ((EUID == 0)) || sudo=(sudo)
    for package in $(sed -n "/^\[$1\]/,/^\[/{/^[a-z0-9]/p}" "$root/Scripts/packages.txt"); do
        version=$(apt-cache policy "$package" | sed -n 's/^ *Candidate: //p')
        if [[ -z $version || $version == "(none)" ]]; then
            quietly "$log" "${sudo[@]}" apt-get update
            version=$(apt-cache policy "$package" | sed -n 's/^ *Candidate: //p')
        fi
        [[ -n $version && $(cat "$folder/.$package" 2>/dev/null) != "$version" ]] || continue
        wanted+=("$package=$version")
    done
    ((${#wanted[@]})) || return 0
    echo "Unpacking ${#wanted[@]} Debian packages for the tests"
    for package in "${wanted[@]}"; do
        download=$(mktemp -d) && chmod a+rwx "$download"
        (cd "$download" && quietly "$log" apt-get download "$package") && mkdir -p "$folder" &&
            dpkg-deb -x "$download"/*.deb "$folder" && echo "${package#*=}" > "$folder/.${package%%=*}"
        rm -rf "$download"
    done
}

# configure FOLDER CMAKE-ARGUMENT...
configure() {
    cmake -S "$root" -B "$1" -G Ninja --log-level=WARNING "${@:2}" >/dev/null
}

# Brings build/bin up to date. After the first time it speaks only of a failure.
build_installation() {
    [[ -f $root/build/build.ninja ]] || configure "$root/build" -DQUILLAX_TESTS=OFF
    [[ -x $root/build/bin/orvanta ]] || echo "Building the program, which takes some minutes the first time"
    rm -f "$root/build/build.log"
    quietly "$root/build/build.log" cmake --build "$root/build" --target installation
}
