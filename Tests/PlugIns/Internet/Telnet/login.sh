# A login and a shell of our own that telnetd runs on its terminal. The prompt comes in two pieces, and the terminal
# echoes the password. Usage: login.sh PASSWORD RECORD, where RECORD gets each command.
printf 'log'
sleep 0.3
printf 'in: '
read -r user
printf 'Password: '
read -r password
if [ "$user" != ann ] || [ "$password" != "$1" ]; then
    echo "Login incorrect"
    exit 1
fi
echo "Welcome $user"
while printf '$ ' && read -r line; do
    [ "$line" != bye ] || exit 0
    # Recorded before the answer, so that a client that has seen the answer finds the command in the record.
    echo "$line" >> "$2"
    case "$line" in
    slow) sleep 2; echo "done slowly" ;;
    flood) head -c 5000000 /dev/zero | tr '\0' x; echo; echo "flooded" ;;
    *) echo "ran: $line" ;;
    esac
done
