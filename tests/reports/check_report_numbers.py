#!/usr/bin/env python3
"""The numbers of kordax --table and --card read back as a user's tools read them:
the text table, its CSV (csv module) and its JSON (json module) hold the same numbers,
with the classic model and the point-mass one;
the card's path and drift are the table's at the ranges both show; its come-ups and wind
corrections agree with a hand computation from the table in both unit systems; and a
refused call writes one line on standard error and nothing on standard output, and a
table that cannot be written is reported.

Usage: check_report_numbers.py KORDAX_BINARY"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

KORDAX = os.path.abspath(sys.argv[1])
FIELD_BYTES = [3, 3, 6, 4, 6, 3, 4, 3, 4, 30, 5, 5, 5, 4, 5, 4]
LOADS = {
    "sample": ["24", "24", "0", "59", "29.53", "10", "90", "0", "50",
               ".308 Winchester", "2800", ".308", ".418", "150", "1.5", "200"],
    "slow": ["22", "24", "5000", "40", "24.90", "15", "45", "10", "25",
             '.45-70 "Government", 1873', "1330", ".458", ".214", "405", ".9", "100"],
    "fast": ["26", "24", "3000", "80", "26.50", "5", "270", "-5", "100",
             ".22-250 Remington", "3680", ".224", ".255", "55", "1.75", "250"],
}
MOA_INCHES_AT_100_YD = 1.0472
MIL_INCHES_AT_100_YD = 3.6
MOA_CM_AT_100_M = 2.9089
MIL_CM_AT_100_M = 10.0
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def load_bytes(texts):
    return b"".join(t.encode().ljust(n, b"\0")[:n] for t, n in zip(texts, FIELD_BYTES))


def kordax(folder, *arguments):
    """The run with its output as UTF-8 text, line ends as written."""
    run = subprocess.run([KORDAX, *arguments], cwd=folder, capture_output=True,
                         stdin=subprocess.DEVNULL)
    run.stdout, run.stderr = run.stdout.decode(), run.stderr.decode()
    return run


def output_of(folder, *arguments):
    run = kordax(folder, *arguments)
    check(run.returncode == 0 and run.stderr == "", f"{arguments}: {run.returncode} {run.stderr}")
    return run.stdout


def number(text):
    return None if text in ("", "--", None) else float(text)


def text_rows(table):
    rows_part = table.rsplit("───\n", 1)[1]
    return [[number(word) for word in line.split()] for line in rows_part.splitlines()]


def csv_rows(text):
    check("\r\n" in text, "CSV records end in CR LF")
    records = list(csv.reader(io.StringIO(text, newline="")))
    return records[0], [[number(cell) for cell in record] for record in records[1:]]


COLUMNS = ["range", "velocity", "energy", "time", "drop", "path", "drift"]


def check_table_forms(folder, name, metric, model=()):
    units = (["--metric"] if metric else []) + list(model)
    text = text_rows(output_of(folder, "--table", *units))
    header, from_csv = csv_rows(output_of(folder, "--table", "--csv", *units))
    parsed = json.loads(output_of(folder, "--table", "--json", *units))
    from_json = [[row[c] for c in COLUMNS] for row in parsed["rows"]]
    check(len(text) == 11, f"{name}: {len(text)} rows")
    check(text == from_csv, f"{name} metric={metric}: text {text} and CSV {from_csv} differ")
    check(text == from_json, f"{name} metric={metric}: text and JSON rows differ")
    unit = parsed["units"]
    check(header == [f"{c} ({unit[c]})" for c in COLUMNS], f"{name}: CSV header {header}")
    check(parsed["load"]["cartridge"] == LOADS[name][9], f"{name}: cartridge in JSON")
    check(all(k in parsed["load_units"] for k in parsed["load"] if k != "cartridge"),
          f"{name}: a unit for every input")
    return parsed


def card_json(folder, *arguments):
    return json.loads(output_of(folder, "--card", "--json", *arguments))


def check_card_is_the_table(folder, name, table):
    step = int(table["load"]["step_distance"])
    card = card_json(folder, "--from", str(step), "--to", str(10 * step), "--every", str(step))
    by_range = {row["range"]: row for row in table["rows"]}
    check(len(card["rows"]) == 10, f"{name}: card rows {len(card['rows'])}")
    for row in card["rows"]:
        shared = by_range[row["range"]]
        for key in ("path", "drift", "velocity", "energy", "time"):
            check(row[key] == shared[key], f"{name} at {row['range']}: card {key} {row[key]}, "
                  f"table {shared[key]}")
    card_csv = list(csv.DictReader(io.StringIO(
        output_of(folder, "--card", "--csv", "--from", str(step), "--to", str(10 * step),
                  "--every", str(step)), newline="")))
    check(len(card_csv) == len(card["rows"]), f"{name}: card CSV rows")
    for record, row in zip(card_csv, card["rows"]):
        read_back = (number(record["range (yd)"]), number(record["path (in)"]),
                     number(record["come-up (MOA)"]), number(record["come-up (clicks of 0.25 MOA)"]),
                     record["come-up direction"] or None, number(record["wind (MIL)"]),
                     record["wind direction"] or None)
        from_json = (row["range"], row["path"], row["come_up"]["moa"], row["come_up"]["clicks"],
                     row["come_up"]["direction"], row["wind"]["mil"], row["wind"]["direction"])
        check(read_back == from_json, f"{name}: card CSV {read_back}, JSON {from_json}")


def check_hand_computation(folder, metric):
    """At 100, 300 and 500 (yards or metres): angles from the table's path and drift."""
    units = ["--metric"] if metric else []
    table = {row["range"]: row for row in
             json.loads(output_of(folder, "--table", "--json", *units))["rows"]}
    moa_at_100, mil_at_100 = ((MOA_CM_AT_100_M, MIL_CM_AT_100_M) if metric else
                              (MOA_INCHES_AT_100_YD, MIL_INCHES_AT_100_YD))
    # The card's clicks are its default: a quarter MOA, or a tenth of a MIL in metric.
    click, click_unit = (0.1, "mil") if metric else (0.25, "moa")
    card = {row["range"]: row for row in card_json(folder, *units)["rows"]}
    # The table's path and drift are rounded to their last decimal; so much may the
    # hand's angle differ from the card's, beside the card's own rounding.
    path_rounding = 0.05 if metric else 0.005
    for distance in (100, 300, 500):
        row, shown = table[distance], card[distance]
        hundreds = distance / 100
        for key, inches, sign, directions in (("come_up", row["path"], -1, ("Up", "Down")),
                                              ("wind", row["drift"], 1, ("Right", "Left"))):
            moa = sign * inches / (moa_at_100 * hundreds)
            mil = sign * inches / (mil_at_100 * hundreds)
            slack_moa = path_rounding / (moa_at_100 * hundreds) + 0.006
            slack_mil = path_rounding / (mil_at_100 * hundreds) + 0.006
            what = f"metric={metric} {key} at {distance}"
            check(abs(shown[key]["moa"] - moa) <= slack_moa, f"{what}: MOA {shown[key]} {moa}")
            check(abs(shown[key]["mil"] - mil) <= slack_mil, f"{what}: MIL {shown[key]} {mil}")
            in_clicks = (mil if click_unit == "mil" else moa) / click
            check(abs(shown[key]["clicks"] - abs(in_clicks)) <= 0.5 + slack_moa / click,
                  f"{what}: {shown[key]['clicks']} clicks for {in_clicks}")
            direction = directions[0] if in_clicks > 0 else directions[1]
            check(shown[key]["clicks"] == 0 or shown[key]["direction"] == direction,
                  f"{what}: direction {shown[key]['direction']}")


def check_refusals(folder):
    with open("/dev/full", "wb") as full:
        run = subprocess.run([KORDAX, "--table"], cwd=folder, stdout=full, capture_output=False,
                             stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    check(run.returncode == 1 and b"cannot write to standard output" in run.stderr,
          f"--table on a full device: {run.returncode} {run.stderr!r}")
    for arguments, status in ((["--card", "--every", "0"], 2), (["--table", "--nope"], 2),
                              (["--table", "missing.up"], 1)):
        run = kordax(folder, *arguments)
        check(run.returncode == status, f"{arguments}: status {run.returncode}")
        check(run.stdout == "", f"{arguments}: wrote {run.stdout!r}")
        check(run.stderr.startswith("kordax: ") and run.stderr.count("\n") == 1,
              f"{arguments}: {run.stderr!r}")


with tempfile.TemporaryDirectory() as scratch:
    for name, texts in LOADS.items():
        folder = os.path.join(scratch, name)
        os.mkdir(folder)
        with open(os.path.join(folder, "start.up"), "wb") as out:
            out.write(load_bytes(texts))
        check_table_forms(folder, name, metric=True)
        check_card_is_the_table(folder, name, check_table_forms(folder, name, metric=False))
    sample = os.path.join(scratch, "sample")
    for metric in (False, True):
        point_mass = check_table_forms(sample, "sample", metric, ("--drag", "g7", "--bc", ".243"))
        check(point_mass["model"]["drag"] == "G7" and point_mass["model"]["bc"] == 0.243,
              f"point-mass model in JSON: {point_mass['model']}")
    check_hand_computation(sample, metric=False)
    check_hand_computation(sample, metric=True)
    check_refusals(sample)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
