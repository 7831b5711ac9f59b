#!/usr/bin/env python3
"""A few patients of the autoplay bot, played by the game binary as a user starts it (under the sanitizer
preset, the sanitizer build of the game, whose leak check runs at its exit).

    autoplay_run.py GAME [--patients N] [--seed S]   exit 0 when the run ends with every patient treated
"""
import argparse
import json
import pathlib
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--patients", type=int, default=3)
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="fangwick-autoplay-") as tmp:
        report_file = pathlib.Path(tmp) / "report.json"
        run = subprocess.run([args.game, "--headless", "--autoplay", str(args.patients), "--seed", str(args.seed),
                              "--report", str(report_file), "--data-dir", str(pathlib.Path(tmp) / "data")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr)
            print(f"autoplay: the game ended with status {run.returncode}")
            return 1
        patients = json.loads(report_file.read_text())["patients"]
    unfinished = [p for p in patients if not p["completed"]]
    if len(patients) != args.patients or unfinished:
        print(json.dumps(patients, indent=1))
        print(f"autoplay: {len(patients)} patients, {len(unfinished)} of them not treated to the end")
        return 1
    print(f"autoplay: {len(patients)} patients treated: " + ", ".join(p["template"] for p in patients))
    return 0


if __name__ == "__main__":
    sys.exit(main())
