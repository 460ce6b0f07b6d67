#!/usr/bin/env python3
# Runs a program in a pseudo-terminal of ROWS x COLUMNS cells (no pixel size, as a web
# terminal's server has none) and relays bytes: standard input to the program's terminal,
# what the program writes to standard output. Ends when the program ends, or when
# standard input ends: the terminal closes and the program gets a hang-up.
#   pty_relay.py ROWS COLUMNS PROGRAM [ARGUMENT...]
import fcntl
import os
import pty
import select
import struct
import sys
import termios


def main():
    rows, columns = int(sys.argv[1]), int(sys.argv[2])
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(sys.stdin.fileno(), termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        os.execvp(sys.argv[3], sys.argv[3:])
    keys = sys.stdin.fileno()
    while True:
        ready, _, _ = select.select([master, keys], [], [])
        if master in ready:
            try:
                output = os.read(master, 65536)
            except OSError:
                output = b""
            if not output:
                break
            os.write(sys.stdout.fileno(), output)
        if keys in ready:
            typed = os.read(keys, 65536)
            if not typed:
                break
            os.write(master, typed)
    os.close(master)
    os.waitpid(pid, 0)


main()
