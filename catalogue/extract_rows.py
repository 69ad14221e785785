#!/usr/bin/env python3
"""Writes the default-object table as tab-separated rows.

Usage: extract_rows.py TABLES.md [OUT.tsv]

TABLES.md lists the objects block by block. A block starts with a heading
"# ...: <MOD> block, rows <first> to <last>"; its "**Data model**" section
holds runs such as

    - Rows 1 to 31, "VEHICLE": 1291 "drivable dune buggy"; 1292 "...";
      1305 "..."; ... 2080 "drivable civilian boat #4".

Every row becomes one line "description<TAB>mod<TAB>type id<TAB>category",
in the order listed. Descriptions are copied character for character (runs
of blanks, brackets, ";//" tails); the row numbers of every run and block
are checked so that no row is lost or doubled.
"""

import collections
import re
import sys

HEADING = re.compile(r'^# .*?\b([A-Z0-9]{3}) block, rows (\d+) to (\d+)\s*$')
RUN = re.compile(r'^- Rows? (\d+)(?: to (\d+))?, "([A-Z_]+)": (.*)$')
ENTRY = re.compile(r'(\d+) "([^"\t\r\n]*)"')


def fail(message):
    sys.exit('extract_rows: ' + message)


def parse_entries(text, where):
    entries = []
    pos = 0
    for match in ENTRY.finditer(text):
        gap = text[pos:match.start()]
        if gap != ('' if not entries else '; '):
            fail('%s: unexpected text %r between entries' % (where, gap))
        entries.append((match.group(1), match.group(2)))
        pos = match.end()
    if text[pos:] != '.':
        fail('%s: run does not end with "." but %r' % (where, text[pos:]))
    return entries


def read_rows(lines):
    rows = []
    block = None          # (mod, first, last)
    in_data = False
    run = None            # [first, last, category, text, line number]

    def close_run():
        nonlocal run
        if run is None:
            return
        first, last, category, text, lineno = run
        where = 'line %d' % lineno
        entries = parse_entries(text, where)
        if first != len(rows):
            fail('%s: run starts at row %d, expected %d' % (where, first, len(rows)))
        if last - first + 1 != len(entries):
            fail('%s: run %d to %d holds %d rows' % (where, first, last, len(entries)))
        for type_id, description in entries:
            rows.append((description, block[0], type_id, category))
        run = None

    def close_block():
        if block is not None and len(rows) != block[2] + 1:
            fail('block %s ends at row %d, expected %d' % (block[0], len(rows) - 1, block[2]))

    for lineno, raw in enumerate(lines, 1):
        line = raw.rstrip('\r\n')
        heading = HEADING.match(line)
        if line.startswith('# '):
            close_run()
            close_block()
            block = None
            in_data = False
            if heading:
                block = (heading.group(1), int(heading.group(2)), int(heading.group(3)))
                if block[1] != len(rows):
                    fail('line %d: block starts at row %d, expected %d' % (lineno, block[1], len(rows)))
            continue
        if block is None:
            continue
        if line.startswith('**'):
            close_run()
            in_data = line.strip() == '**Data model**'
            continue
        if not in_data:
            continue
        match = RUN.match(line)
        if match:
            close_run()
            first = int(match.group(1))
            last = int(match.group(2) or match.group(1))
            run = [first, last, match.group(3), match.group(4).strip(), lineno]
        elif run is not None and line.startswith('  ') and line.strip():
            # Runs wrap between entries; the next entry follows after one blank.
            run[3] += ' ' + line.strip()
        elif line.strip():
            close_run()
    close_run()
    close_block()
    return rows


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding='ascii') as source:
        rows = read_rows(source)
    if not rows:
        fail('no rows found')
    out = open(sys.argv[2], 'w', encoding='ascii', newline='\n') if len(sys.argv) == 3 else sys.stdout
    out.write('description\tmod\ttype_id\tcategory\n')
    for row in rows:
        out.write('\t'.join(row) + '\n')
    if out is not sys.stdout:
        out.close()
    counts = collections.Counter((mod, category) for _, mod, _, category in rows)
    mods = collections.Counter(mod for _, mod, _, _ in rows)
    sys.stderr.write('%d rows\n' % len(rows))
    for mod in mods:
        detail = ', '.join('%s %d' % (c, n) for (m, c), n in sorted(counts.items()) if m == mod)
        sys.stderr.write('%s %d: %s\n' % (mod, mods[mod], detail))


if __name__ == '__main__':
    main()
