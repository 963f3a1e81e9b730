#!/usr/bin/python3
"""Writes beside each FILE its gzip copy (FILE.gz) and, with the brotli tool
at BROTLI, its brotli copy (FILE.br), at each format's best ratio, for a
server that sends them as they stand (nginx's gzip_static and brotli_static).
Neither copy holds a name or a time, so the same build gives the same bytes;
each is as readable as the files beside it (the brotli tool's own output
files are its owner's alone).
Usage: compress_site.py BROTLI FILE..."""

import gzip
import subprocess
import sys

brotli = sys.argv[1]
for path in sys.argv[2:]:
    with open(path, "rb") as source, open(path + ".gz", "wb") as out:
        out.write(gzip.compress(source.read(), compresslevel=9, mtime=0))
    with open(path + ".br", "wb") as out:
        subprocess.run([brotli, "--quality=11", "--stdout", path], stdout=out, check=True)
