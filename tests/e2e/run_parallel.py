#!/usr/bin/env python3
"""Runs the end-to-end test modules on a few workers side by side.

Each test already has an X display of its own; each worker has Wine prefixes
of its own too (harness.prefix_for derives the other DPIs' from it), so that
one worker's Wine server never sees another's processes, windows or
clipboard. A module is the unit handed out, since a class may share work
between its tests (harness.program_session). The longest modules go first,
by the times of the last run kept beside the build, so that the last module
to end is a short one.

Each module's output is printed whole when it ends, the failed ones again at
the end; the exit code is 1 when any module failed.

    run_parallel.py BUILD_DIR [MODULE ...]

LINGXI_E2E_WORKERS sets how many workers (2 by default).
"""

import json
import os
import queue
import subprocess
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent


def modules_longest_first(build, chosen):
    names = chosen or sorted(path.stem for path in HERE.glob("test_*.py"))
    try:
        times = json.loads((build / "e2e-times.json").read_text())
    except (OSError, ValueError):
        times = {}
    # Without a time (a new module, a clean build), a module's size stands
    # for its length.
    def length(name):
        return times.get(name, (HERE / f"{name}.py").stat().st_size / 100)

    return sorted(names, key=lambda name: -length(name)), times


def run_module(build, worker, name):
    env = dict(os.environ, LINGXI_BUILD=str(build),
               LINGXI_WINEPREFIX=str(build / f"e2e-prefix-w{worker}"))
    started = time.monotonic()
    result = subprocess.run([sys.executable, "-m", "unittest", "-v", name], cwd=HERE, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode("utf-8", "replace"), time.monotonic() - started


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/windows").resolve()
    names, times = modules_longest_first(build, sys.argv[2:])
    workers = int(os.environ.get("LINGXI_E2E_WORKERS", "2"))
    todo = queue.Queue()
    for name in names:
        todo.put(name)
    failed, lock = [], threading.Lock()
    started = time.monotonic()

    def work(worker):
        while True:
            try:
                name = todo.get_nowait()
            except queue.Empty:
                return
            code, output, seconds = run_module(build, worker, name)
            with lock:
                times[name] = round(seconds, 1)
                print(output, flush=True)
                print(f"== {name}: {'ok' if code == 0 else 'FAILED'} in {seconds:.0f} s "
                      f"(worker {worker})", flush=True)
                if code != 0:
                    failed.append((name, output))

    threads = [threading.Thread(target=work, args=(w,)) for w in range(1, workers + 1)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    (build / "e2e-times.json").write_text(json.dumps(times, indent=1, sort_keys=True))
    for name, output in failed:
        print(f"\n==== FAILED: {name}\n{output}", flush=True)
    print(f"e2e: {len(names) - len(failed)} of {len(names)} modules passed in "
          f"{time.monotonic() - started:.0f} s on {workers} workers")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
