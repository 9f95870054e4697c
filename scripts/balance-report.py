#!/usr/bin/env python3
"""Turns the bots' runs of scripts/balance into its summary and charts (standard library only)."""
import json
import statistics
import sys
from collections import Counter
from pathlib import Path

GOAL = 2000
CAUSES = ["obstacle", "trap", "enemy", "fall", "other"]
# A bolt never kills: it speeds the runner up for a while. The deaths in that boost are the
# projectiles' share, counted beside the causes (each is also a death by one of them).
PROJECTILE = "projectile"
COLOURS = {"perfect": "#3b7dd8", "good": "#2e9e5b", "casual": "#d98c2b"}


def load(folder, skill):
    runs = []
    for line in (folder / f"runs-{skill}.jsonl").read_text().splitlines():
        if not line.strip():
            continue
        snapshot = json.loads(line)
        life = snapshot["bot"]["lives"][0] if snapshot["bot"]["lives"] else {}
        missions = sum(step["completed"] for mission in snapshot["missions"].get("saved", []) for step in mission)
        runs.append({"seed": None, "life": life, "missions": missions})
    return runs


def summarise(runs):
    distances = sorted(r["life"].get("distance", 0) for r in runs)
    minutes = sum(r["life"].get("seconds", 0) for r in runs) / 60 or 1
    deaths = [r["life"] for r in runs if r["life"].get("died")]
    quart = statistics.quantiles(distances, n=10) if len(distances) > 1 else distances * 9
    return {
        "runs": len(runs),
        "distance": {"mean": round(statistics.mean(distances), 1), "median": statistics.median(distances),
                     "min": distances[0], "max": distances[-1], "p10": round(quart[0], 1), "p90": round(quart[-1], 1),
                     "reached2000": sum(d >= GOAL for d in distances)},
        "deathsByCause": {c: sum(d.get("cause") == c for d in deaths) for c in CAUSES},
        "deathsInABoltsBoost": sum(bool(d.get("boosted")) for d in deaths),
        "deathsByModule": dict(Counter(d.get("module") or "-" for d in deaths).most_common()),
        "coinsPerMinute": round(sum(r["life"].get("coins", 0) for r in runs) / minutes, 1),
        "diamondsPerMinute": round(sum(r["life"].get("diamonds", 0) for r in runs) / minutes, 2),
        "speedReached": {"mean": round(statistics.mean(r["life"].get("topSpeed", 0) for r in runs), 2),
                         "max": round(max(r["life"].get("topSpeed", 0) for r in runs), 2)},
        "missionsCompleted": sum(r["missions"] for r in runs),
        "distances": distances,
    }


def svg(width, height, body, title):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, sans-serif">\n'
            f'<rect width="{width}" height="{height}" fill="#ffffff"/>\n'
            f'<text x="{width / 2}" y="28" text-anchor="middle" font-size="18" font-weight="bold">{title}</text>\n'
            + body + "</svg>\n")


def axes(x0, y0, x1, y1, ymax, ylabel):
    parts = [f'<line x1="{x0}" y1="{y1}" x2="{x1}" y2="{y1}" stroke="#333"/>',
             f'<line x1="{x0}" y1="{y0}" x2="{x0}" y2="{y1}" stroke="#333"/>',
             f'<text x="{x0 - 44}" y="{(y0 + y1) / 2}" font-size="12" transform="rotate(-90 {x0 - 44} {(y0 + y1) / 2})" '
             f'text-anchor="middle">{ylabel}</text>']
    step = max(1, round(ymax / 5))
    for v in range(0, int(ymax) + 1, step):
        y = y1 - (y1 - y0) * v / ymax
        parts.append(f'<line x1="{x0 - 4}" y1="{y:.1f}" x2="{x1}" y2="{y:.1f}" stroke="#e4e4e4"/>')
        parts.append(f'<text x="{x0 - 8}" y="{y + 4:.1f}" font-size="11" text-anchor="end">{v}</text>')
    return "\n".join(parts) + "\n"


def histogram(summaries):
    bins = list(range(0, GOAL + 1, 200))  # the last bin holds the runs that reached the goal
    counts = {s: [0] * len(bins) for s in summaries}
    for skill, summary in summaries.items():
        for d in summary["distances"]:
            counts[skill][min(int(d // 200), len(bins) - 1)] += 1
    ymax = max(max(c) for c in counts.values()) or 1
    w, h, x0, y0, x1, y1 = 960, 420, 70, 50, 830, 360
    body = axes(x0, y0, x1, y1, ymax, "runs")
    group = (x1 - x0) / len(bins)
    bar = group * 0.8 / len(summaries)
    for i, b in enumerate(bins):
        label = f"{b}+" if i == len(bins) - 1 else f"{b}"
        body += f'<text x="{x0 + group * (i + 0.5):.1f}" y="{y1 + 18}" font-size="11" text-anchor="middle">{label}</text>\n'
        for k, skill in enumerate(summaries):
            n = counts[skill][i]
            top = y1 - (y1 - y0) * n / ymax
            x = x0 + group * i + group * 0.1 + bar * k
            body += f'<rect x="{x:.1f}" y="{top:.1f}" width="{bar:.1f}" height="{y1 - top:.1f}" fill="{COLOURS.get(skill, "#777")}"/>\n'
    body += f'<text x="{(x0 + x1) / 2}" y="{y1 + 40}" font-size="12" text-anchor="middle">distance reached (m), bins of 200 m</text>\n'
    for k, skill in enumerate(summaries):
        body += (f'<rect x="{x1 + 16}" y="{y0 + 18 * k}" width="12" height="12" fill="{COLOURS.get(skill, "#777")}"/>'
                 f'<text x="{x1 + 34}" y="{y0 + 10 + 18 * k}" font-size="12">{skill}</text>\n')
    return svg(w, h, body, "Distance reached, one life a seed")


def causes(summaries):
    def count(summary, cause):
        return summary["deathsInABoltsBoost"] if cause == PROJECTILE else summary["deathsByCause"][cause]
    groups = CAUSES + [PROJECTILE]
    ymax = max(count(s, c) for s in summaries.values() for c in groups) or 1
    w, h, x0, y0, x1, y1 = 800, 400, 70, 50, 670, 340
    body = axes(x0, y0, x1, y1, ymax, "deaths")
    group = (x1 - x0) / len(groups)
    bar = group * 0.8 / len(summaries)
    for i, cause in enumerate(groups):
        label = cause + (" *" if cause == PROJECTILE else "")
        body += f'<text x="{x0 + group * (i + 0.5):.1f}" y="{y1 + 18}" font-size="12" text-anchor="middle">{label}</text>\n'
        for k, skill in enumerate(summaries):
            n = count(summaries[skill], cause)
            top = y1 - (y1 - y0) * n / ymax
            x = x0 + group * i + group * 0.1 + bar * k
            body += f'<rect x="{x:.1f}" y="{top:.1f}" width="{bar:.1f}" height="{y1 - top:.1f}" fill="{COLOURS.get(skill, "#777")}"/>\n'
            if n:
                body += f'<text x="{x + bar / 2:.1f}" y="{top - 4:.1f}" font-size="10" text-anchor="middle">{n}</text>\n'
    body += (f'<text x="{x0}" y="{y1 + 42}" font-size="11" fill="#555">* a bolt never kills: deaths while its speed boost '
             f'was on, each also counted by its cause</text>\n')
    for k, skill in enumerate(summaries):
        body += (f'<rect x="{x1 + 16}" y="{y0 + 18 * k}" width="12" height="12" fill="{COLOURS.get(skill, "#777")}"/>'
                 f'<text x="{x1 + 34}" y="{y0 + 10 + 18 * k}" font-size="12">{skill}</text>\n')
    return svg(w, h, body, "Deaths by cause")


def main():
    folder = Path(sys.argv[1])
    skills = sys.argv[2:]
    summaries = {skill: summarise(load(folder, skill)) for skill in skills}
    (folder / "summary.json").write_text(json.dumps(
        {s: {k: v for k, v in summary.items() if k != "distances"} for s, summary in summaries.items()}, indent=2))
    lines = ["# Balancing report", "", f"One life a seed, up to {GOAL} m, {next(iter(summaries.values()))['runs']} seeds.", "",
             "| skill | mean m | median m | p10 | p90 | reached 2000 | coins/min | diamonds/min | top speed | missions |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for skill, s in summaries.items():
        d = s["distance"]
        lines.append(f"| {skill} | {d['mean']} | {d['median']} | {d['p10']} | {d['p90']} | {d['reached2000']} | "
                     f"{s['coinsPerMinute']} | {s['diamondsPerMinute']} | {s['speedReached']['mean']} (max {s['speedReached']['max']}) | "
                     f"{s['missionsCompleted']} |")
    lines += ["", "| skill | " + " | ".join(CAUSES) + " | projectile (in a bolt's boost) | modules most deadly |",
              "|---|" + "---|" * (len(CAUSES) + 2)]
    for skill, s in summaries.items():
        worst = ", ".join(f"{m} {n}" for m, n in list(s["deathsByModule"].items())[:4])
        lines.append(f"| {skill} | " + " | ".join(str(s["deathsByCause"][c]) for c in CAUSES) +
                     f" | {s['deathsInABoltsBoost']} | {worst} |")
    (folder / "summary.md").write_text("\n".join(lines) + "\n")
    (folder / "distance.svg").write_text(histogram(summaries))
    (folder / "deaths.svg").write_text(causes(summaries))
    print("\n".join(lines))
    print(f"\nbalance: {folder}/summary.json, summary.md, distance.svg, deaths.svg")


if __name__ == "__main__":
    main()
