#!/bin/sh
# Starts Debian's innd in the foreground on 127.0.0.1:PORT, with its configuration, databases and spool in FOLDER and
# one group, local.test. Loopback is a peer of its own, so innd speaks to readers only after MODE READER. Without a
# login a reader may read; "ann" with the password "n3ws-Pa55" may also post. Articles arrive in
# FOLDER/spool/articles/local/test/. innd runs as the news user, as it insists.
#   innd.sh FOLDER PORT
set -eu
folder=$1 port=$2
cd "$folder"
mkdir -p etc db run log http spool/articles spool/overview spool/incoming/tmp spool/outgoing spool/archive
cp -r /etc/news/. etc/
sed -e "s|^port:.*|port: $port|" -e "s|^nnrpdpostport:.*|nnrpdpostport: $port|" \
    -e "s|/var/spool/news|$folder/spool|" -e "s|/var/lib/news|$folder/db|" -e "s|^pathetc:.*|pathetc: $folder/etc|" \
    -e "s|^pathfilter:.*|pathfilter: $folder/etc/filter|" -e "s|^pathlog:.*|pathlog: $folder/log|" \
    -e "s|^pathrun:.*|pathrun: $folder/run|" -e "s|^pathhttp:.*|pathhttp: $folder/http|" \
    -e "/^domain:/d" -e "/^pathhost:/d" -e "/^nnrpdloadlimit:/d" /etc/news/inn.conf > etc/inn.conf
# The machine may be busy: nnrpd would refuse readers above a load of 16.
printf 'domain: localdomain\npathhost: news.test\nbindaddress: 127.0.0.1\nserver: 127.0.0.1\nnnrpdloadlimit: 0\n' >> etc/inn.conf
printf 'peer ME {\n  hostname: "localhost, 127.0.0.1, ::1"\n}\n' > etc/incoming.conf
cat > etc/readers.conf <<END
auth "loopback" {
    hosts: "localhost, 127.0.0.1, ::1"
    auth: "ckpasswd -f $folder/etc/passwd"
    default: "<reader>"
}
access "readers" {
    users: "<reader>"
    newsgroups: "*"
    access: R
}
access "posters" {
    users: "ann"
    newsgroups: "*"
    access: RPA
}
END
printf 'ann:%s\n' "$(openssl passwd -6 n3ws-Pa55)" > etc/passwd
printf 'control 0000000000 0000000001 n\ncontrol.cancel 0000000000 0000000001 n\njunk 0000000000 0000000001 n\nlocal.test 0000000000 0000000001 y\n' > db/active
: > db/active.times
: > db/newsgroups
: > db/history
if [ "$(id -u)" = 0 ]; then
    chown -R news:news "$folder"
    # The test program's own folders are for its user alone: news needs only to pass through them.
    case $folder in
    */qx-*/*)
        dir=$(dirname "$folder")
        while chmod o+x "$dir"; do
            case ${dir##*/} in qx-*) break ;; esac
            dir=$(dirname "$dir")
        done
        ;;
    esac
    as_news="runuser -u news --"
else
    as_news=
fi
export INNCONF=$folder/etc/inn.conf
$as_news /usr/lib/news/bin/makedbz -i -o
exec $as_news /usr/lib/news/bin/innd -f
