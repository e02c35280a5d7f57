"""Shared by the benchmark scripts: the store's times from Google Benchmark's
JSON output, and the processor time of the sqlite3 tool running the same SQL."""
import json
import resource
import subprocess


def best_runs(path):
    """Each benchmark's best run as (processor ms, wall ms) dictionaries: other
    load on a shared machine only ever adds time."""
    cpu, wall = {}, {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration" and b["cpu_time"] < cpu.get(b["run_name"], float("inf")):
            cpu[b["run_name"]], wall[b["run_name"]] = b["cpu_time"], b["real_time"]
    return cpu, wall


def interleaved_best(bench, names, rounds, best):
    """Runs the benchmarks `names` of the program `bench` together, `rounds`
    times, each round a process of its own, and lowers each entry of `best` to
    the lowest processor time seen. A burst of load on a shared machine then
    spoils one round of every size alike instead of all repetitions of one, so
    a ratio between sizes is taken from the same quiet moments."""
    pattern = "^(" + "|".join(names) + ")$"
    for _ in range(rounds):
        out = subprocess.run([bench, f"--benchmark_filter={pattern}", "--benchmark_min_time=0.3",
                              "--benchmark_format=json"], check=True, capture_output=True).stdout
        for b in json.loads(out)["benchmarks"]:
            best[b["run_name"]] = min(best.get(b["run_name"], float("inf")), b["cpu_time"])
    return best


def tool_seconds(database, setup, body, repeats):
    """Runs setup once and body `repeats` times in one sqlite3 process, output
    discarded. The tool gets the page cache the store's connection has, so both
    read the journal from memory and neither pays for reading the file again."""
    script = ".output /dev/null\nPRAGMA cache_size = -65536;\n" + setup + body * repeats
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["sqlite3", database], input=script.encode(), check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def tool_ms(database, setup, body, max_repeats):
    """Milliseconds of one run of body; start-up and opening cost is measured
    with zero repeats and taken off."""
    base = min(tool_seconds(database, setup, body, 0) for _ in range(3))
    once = tool_seconds(database, setup, body, 1) - base
    repeats = max(3, min(max_repeats, int(1.0 / max(once, 1e-4))))
    best = min(tool_seconds(database, setup, body, repeats) for _ in range(3))
    return (best - base) / repeats * 1000.0
