"""The worked examples of the help quote tables the program really computes.

Each example topic (data/help/<language>/example-<name>.htm) holds a table of
class "result": a row of variable symbols, a row of units and some rows of the
table. orven-table computes tests/help/worked/<name>.orven, the settings that
the topic's steps lead to, in the topic's language; every quoted cell must be
the cell of the same age and symbol there.
"""
import argparse
import html
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
LANGUAGES = {"en": ["--english"], "da": ["--decimal-comma"]}


def quoted_table(topic):
    text = topic.read_text(encoding="utf-8")
    match = re.search(r'<table class="result">(.*?)</table>', text, re.S)
    if not match:
        return None
    rows = []
    for row in re.findall(r"<tr>(.*?)</tr>", match.group(1), re.S):
        cells = re.findall(r"<t[hd]>(.*?)</t[hd]>", row, re.S)
        rows.append([html.unescape(re.sub(r"<[^>]+>", "", c)).strip() for c in cells])
    return rows


def computed_table(orven_table, parameters, settings, options):
    run = subprocess.run([orven_table, "--parameters", parameters, *options, str(settings)],
                         capture_output=True, text=True, check=True)
    lines = [line.split("\t") for line in run.stdout.splitlines()]
    return lines[0], lines[1], {row[0]: row for row in lines[2:]}


def check(help_dir, orven_table, parameters):
    faults, topics = [], 0
    for language, options in LANGUAGES.items():
        for topic in sorted((help_dir / language).glob("example-*.htm")):
            name = topic.stem[len("example-"):]
            quoted = quoted_table(topic)
            if not quoted:
                faults.append(f"{topic}: no result table")
                continue
            topics += 1
            header, units, rows = computed_table(orven_table, parameters, HERE / "worked" / f"{name}.orven", options)
            symbols, quoted_units, *quoted_rows = quoted
            for symbol, unit in zip(symbols, quoted_units):
                if symbol not in header:
                    faults.append(f"{topic.name} ({language}): no column {symbol}")
                elif units[header.index(symbol)] != unit:
                    faults.append(f"{topic.name} ({language}): unit of {symbol} is {units[header.index(symbol)]}")
            for row in quoted_rows:
                computed = rows.get(row[0])
                if computed is None:
                    faults.append(f"{topic.name} ({language}): no row of age {row[0]}")
                    continue
                for symbol, cell in zip(symbols, row):
                    if symbol in header and computed[header.index(symbol)] != cell:
                        faults.append(f"{topic.name} ({language}): {symbol} at {row[0]} is "
                                      f"{computed[header.index(symbol)]}, the help says {cell}")
    if topics < 10:
        faults.append(f"only {topics} worked examples found")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orven-table", required=True)
    parser.add_argument("--parameters", required=True)
    parser.add_argument("--help-dir", required=True, type=pathlib.Path)
    args = parser.parse_args()
    faults = check(args.help_dir, args.orven_table, args.parameters)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
