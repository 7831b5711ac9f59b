#!/usr/bin/env python3
"""The replay golden test: runs the real game binary on the checked-in finger script and compares its
report, apart from "timing", with the checked-in expected report.

    replay.py check GAME [--seed N]   exit 0 when the reports match, 1 with a diff when they do not
    replay.py regen GAME              rewrites expected_report.json from a fresh run

Each run uses a data folder of its own, so it is a first start of the game.
"""
import argparse
import difflib
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
SCRIPT = HERE / "replay_script.json"
EXPECTED = HERE / "expected_report.json"
SEED = 20240611
SECONDS = 9


def report_text(game, seed):
    with tempfile.TemporaryDirectory(prefix="fangwick-replay-") as tmp:
        report = pathlib.Path(tmp) / "report.json"
        # In English whatever the machine's locale, so the golden file is the same everywhere.
        run = subprocess.run([game, "--headless", "--seed", str(seed), "--seconds", str(SECONDS), "--script",
                              str(SCRIPT), "--lang", "en", "--report", str(report),
                              "--data-dir", str(pathlib.Path(tmp) / "data")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"replay: the game ended with status {run.returncode}\n{run.stderr}")
        data = json.loads(report.read_text())
    data.pop("timing", None)
    return json.dumps(data, indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["check", "regen"])
    parser.add_argument("game")
    parser.add_argument("--seed", type=int, default=SEED)
    args = parser.parse_args()
    actual = report_text(args.game, args.seed)
    if args.mode == "regen":
        EXPECTED.write_text(actual)
        print(f"replay: wrote {EXPECTED}")
        return 0
    expected = EXPECTED.read_text()
    if actual == expected:
        return 0
    sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                               "expected_report.json", "this run"))
    print("replay: the report differs; if the change is on purpose, run scripts/regen-golden and commit the file")
    return 1


if __name__ == "__main__":
    sys.exit(main())
