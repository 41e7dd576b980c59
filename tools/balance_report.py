#!/usr/bin/env python3
"""Writes the balance report of the simulator's bots: index.html with SVG plots and report.txt
with the same figures as a table, from the per-wave reports of skerry-sim --bot-report.

Usage: balance_report.py REPORTS_DIR OUT_DIR [--cap N]
"""

import html
import json
import statistics
import sys
from pathlib import Path

BOTS = ["idle", "builder", "explorer", "sensible"]
COLOURS = {"idle": "#8a8f98", "builder": "#3d7edb", "explorer": "#e0762c", "sensible": "#2fa36b"}
KINDS = {1: "arrow", 2: "beam", 3: "blast", 4: "flame", 5: "mortar", 6: "frost", 7: "totem",
         8: "sniper"}
WIDTH, HEIGHT, LEFT, RIGHT, TOP, BOTTOM = 640, 300, 64, 16, 30, 40


def read(directory):
    """Every bot's matches: {bot: [{"seed", "end", "lost", "waves": [...]}]}."""
    matches = {}
    for path in sorted(Path(directory).glob("*.jsonl")):
        waves, end = [], None
        for number, line in enumerate(path.read_text().splitlines(), 1):
            if not line.strip():
                continue
            try:
                row = json.loads(line)
            except json.JSONDecodeError as error:
                sys.exit(f"{path}:{number}: not a JSON line ({error})")
            if "end" in row:
                end = row
            else:
                waves.append(row)
        if end is None:
            sys.exit(f"{path}: no end line: the bot's match did not finish")
        matches.setdefault(end["bot"], []).append(dict(end, waves=waves))
    return matches


def median(values):
    return statistics.median(values) if values else 0.0


def by_wave(matches, key):
    """The median over seeds, wave by wave, of one figure (seeds that reached the wave)."""
    table = {}
    for match in matches:
        for row in match["waves"]:
            table.setdefault(row["wave"], []).append(key(row))
    return {wave: median(values) for wave, values in sorted(table.items())}


def axes(title, x_max, y_max, x_label, y_label):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
             f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" font-size="11">',
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#fbfbfd"/>',
             f'<text x="{WIDTH / 2}" y="18" text-anchor="middle" font-size="13" '
             f'font-weight="bold">{html.escape(title)}</text>']
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    for i in range(5):
        y = TOP + plot_h * i / 4
        value = y_max * (4 - i) / 4
        parts.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{WIDTH - RIGHT}" y2="{y:.1f}" '
                     f'stroke="#dde0e6"/>')
        parts.append(f'<text x="{LEFT - 6}" y="{y + 4:.1f}" text-anchor="end">'
                     f'{value:,.0f}</text>')
    for i in range(6):
        x = LEFT + plot_w * i / 5
        parts.append(f'<text x="{x:.1f}" y="{HEIGHT - BOTTOM + 16}" text-anchor="middle">'
                     f'{x_max * i / 5:.0f}</text>')
    parts.append(f'<text x="{LEFT + plot_w / 2}" y="{HEIGHT - 6}" text-anchor="middle">'
                 f'{html.escape(x_label)}</text>')
    parts.append(f'<text x="14" y="{TOP + plot_h / 2}" text-anchor="middle" '
                 f'transform="rotate(-90 14 {TOP + plot_h / 2})">{html.escape(y_label)}</text>')
    return parts


def place(x, y, x_max, y_max):
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    return (LEFT + plot_w * x / max(x_max, 1e-9), TOP + plot_h * (1 - y / max(y_max, 1e-9)))


def lines_plot(title, series, y_label, dashed=()):
    """series: [(name, colour, {wave: value})] drawn as lines, with a legend."""
    x_max = max([max(s.keys(), default=1) for _, _, s in series] + [1])
    y_max = max([max(s.values(), default=0) for _, _, s in series] + [1]) * 1.05
    parts = axes(title, x_max, y_max, "wave", y_label)
    for index, (name, colour, values) in enumerate(series):
        points = " ".join("%.1f,%.1f" % place(w, v, x_max, y_max) for w, v in values.items())
        dash = ' stroke-dasharray="5 3"' if name in dashed else ""
        parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                     f'stroke-width="2"{dash}/>')
        lx = LEFT + 10 + 130 * index
        parts.append(f'<line x1="{lx}" y1="{TOP + 8}" x2="{lx + 18}" y2="{TOP + 8}" '
                     f'stroke="{colour}" stroke-width="3"{dash}/>')
        parts.append(f'<text x="{lx + 22}" y="{TOP + 12}">{html.escape(name)}</text>')
    return "\n".join(parts + ["</svg>"])


def waves_plot(matches, cap):
    """Waves reached: every seed a dot, the median a bar, for each bot."""
    parts = axes(f"Waves reached (cap {cap})", 0, cap, "", "wave reached")
    parts = [p for p in parts if 'text-anchor="middle">0</text>' not in p]
    plot_w = WIDTH - LEFT - RIGHT
    for index, bot in enumerate(BOTS):
        ends = sorted(m["end"] for m in matches.get(bot, []))
        x = LEFT + plot_w * (index + 0.5) / len(BOTS)
        for k, end in enumerate(ends):
            _, y = place(0, min(end, cap), 1, cap)
            jitter = (k % 5 - 2) * 5
            parts.append(f'<circle cx="{x + jitter:.1f}" cy="{y:.1f}" r="3.5" '
                         f'fill="{COLOURS[bot]}" fill-opacity="0.7"/>')
        if ends:
            _, y = place(0, min(median(ends), cap), 1, cap)
            parts.append(f'<line x1="{x - 30:.1f}" y1="{y:.1f}" x2="{x + 30:.1f}" y2="{y:.1f}" '
                         f'stroke="#222" stroke-width="2.5"/>')
        parts.append(f'<text x="{x:.1f}" y="{HEIGHT - BOTTOM + 16}" text-anchor="middle">'
                     f'{bot} (median {median(ends):g})</text>')
    return "\n".join(parts + ["</svg>"])


def kind_damage(matches):
    """Damage per tower per wave stood, by kind: the damage of its towers over tower-waves, with
    the share of others' damage that their slow added (what a slowing totem does)."""
    out = {}
    for kind in KINDS:
        damage = sum(row["towers"].get(str(kind), {}).get("damage", 0.0) +
                     row["towers"].get(str(kind), {}).get("helped", 0.0)
                     for m in matches for row in m["waves"])
        stood = sum(row["towers"].get(str(kind), {}).get("count", 0)
                    for m in matches for row in m["waves"])
        out[kind] = damage / stood if stood else None
    return out


def kinds_plot(matches):
    per_bot = {bot: kind_damage(matches.get(bot, [])) for bot in BOTS}
    y_max = max([v for d in per_bot.values() for v in d.values() if v] + [1]) * 1.05
    parts = axes("Damage per tower per wave stood, by kind", 0, y_max, "", "damage")
    parts = [p for p in parts if 'text-anchor="middle">0</text>' not in p]
    plot_w = WIDTH - LEFT - RIGHT
    group = plot_w / len(KINDS)
    bar = group / (len(BOTS) + 1)
    for k, (kind, name) in enumerate(KINDS.items()):
        for b, bot in enumerate(BOTS):
            value = per_bot[bot][kind]
            if value is None:
                continue
            x = LEFT + group * k + bar * (b + 0.5)
            _, y = place(0, value, 1, y_max)
            parts.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{bar * 0.9:.1f}" '
                         f'height="{HEIGHT - BOTTOM - y:.1f}" fill="{COLOURS[bot]}"/>')
        parts.append(f'<text x="{LEFT + group * (k + 0.5):.1f}" y="{HEIGHT - BOTTOM + 16}" '
                     f'text-anchor="middle">{name}</text>')
    for b, bot in enumerate(BOTS):
        lx = LEFT + 10 + 130 * b
        parts.append(f'<rect x="{lx}" y="{TOP + 2}" width="14" height="10" '
                     f'fill="{COLOURS[bot]}"/><text x="{lx + 20}" y="{TOP + 11}">{bot}</text>')
    return "\n".join(parts + ["</svg>"]), per_bot


def table(matches, per_kind, cap):
    rows = ["bot       seeds  median  worst  best  at cap  explored  built  drawn"]
    for bot in BOTS:
        found = matches.get(bot, [])
        ends = [m["end"] for m in found]
        if not ends:
            continue
        rows.append("%-9s %5d  %6g  %5d  %4d  %6d  %8.1f  %5.1f  %5.1f" % (
            bot, len(found), median(ends), min(ends), max(ends),
            sum(1 for e in ends if e > cap), statistics.mean(m["explored"] for m in found),
            statistics.mean(m["built"] for m in found), statistics.mean(m["drawn"] for m in found)))
    rows.append("")
    rows.append("damage per tower per wave stood  " + "  ".join("%8s" % n for n in KINDS.values()))
    for bot in BOTS:
        values = per_kind[bot]
        rows.append("%-32s " % bot + "  ".join(
            "%8s" % ("-" if values[k] is None else "%.0f" % values[k]) for k in KINDS))
    return "\n".join(rows)


def goals(matches, per_kind):
    """The balance the configuration is tuned for, each with what the matches show."""
    def ends(bot):
        return [m["end"] for m in matches.get(bot, [])]

    lines = []

    def goal(ok, text):
        lines.append(("met     " if ok else "NOT MET ") + text)

    idle = ends("idle")
    goal(bool(idle) and max(idle) <= 6, f"idle loses by wave 6 (its latest: {max(idle, default=0)})")
    sensible = ends("sensible")
    mid = median(sensible)
    goal(20 <= mid <= 35, f"sensible's median wave between 20 and 35 ({mid:g})")
    goal(bool(sensible) and min(sensible) >= mid / 2,
         f"sensible's worst seed at least half its median ({min(sensible, default=0)})")
    goal(mid >= median(ends("builder")),
         f"sensible at least as far as builder ({mid:g} against {median(ends('builder')):g})")
    goal(median(ends("explorer")) <= mid,
         f"explorer no further than sensible ({median(ends('explorer')):g} against {mid:g})")
    hoarding = 0
    for bot in BOTS:
        for match in matches.get(bot, []):
            run = longest = 0
            for row in match["waves"]:
                run = run + 1 if row["coinsHeld"] > 10 * row["drawPrice"] else 0
                longest = max(longest, run)
            hoarding += 1 if longest > 5 else 0
    goal(hoarding == 0, "coins held above ten draws for at most five waves in a row "
                        f"({hoarding} matches hold more longer)")
    best = {kind: max((per_kind[bot][kind] or 0.0) for bot in BOTS) for kind in KINDS}
    top = max(best.values(), default=0.0)
    weak = [KINDS[k] for k, v in best.items() if v * 3 < top]
    goal(not weak, "every kind's damage per tower per wave within 3 times of the best kind's"
                   f" (short: {', '.join(weak) or 'none'}; a totem counts the damage its slow"
                   " adds to others' hits)")
    chose = [any(row["wave"] <= 3 and (row["drawAffordable"] or row["largestOffer"] >= 2)
                 for row in m["waves"]) for m in matches.get("sensible", [])]
    goal(bool(chose) and all(chose), "by wave 3 the sensible bot faced a choice "
                                     f"({sum(chose)} of {len(chose)} matches)")
    return "\n".join(lines)


def main():
    args = sys.argv[1:]
    cap = 60
    if "--cap" in args:
        at = args.index("--cap")
        cap = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    matches = read(args[0])
    if not matches:
        sys.exit(f"{args[0]}: no bot reports (*.jsonl)")
    out = Path(args[1])
    out.mkdir(parents=True, exist_ok=True)
    plots = {"waves": waves_plot(matches, cap)}
    for key, label in [("coinsEarned", "coins earned"), ("coinsSpent", "coins spent"),
                       ("coinsHeld", "coins held")]:
        plots[key] = lines_plot(f"Coins {label.split()[1]} per wave (median over seeds)",
                                [(bot, COLOURS[bot], by_wave(matches.get(bot, []),
                                                             lambda r, k=key: r[k]))
                                 for bot in BOTS], label)
    for bot in BOTS:
        plots["health-" + bot] = lines_plot(
            f"{bot}: the enemies' health against the towers' damage per wave",
            [("enemy health", "#c0392b", by_wave(matches.get(bot, []),
                                                 lambda r: r["enemyHealth"])),
             ("tower damage", COLOURS[bot], by_wave(matches.get(bot, []),
                                                   lambda r: r["towerDamage"]))],
            "health / damage", dashed=("enemy health",))
    plots["homeLost"] = lines_plot(
        "Home health lost per wave (median over seeds)",
        [(bot, COLOURS[bot], by_wave(matches.get(bot, []), lambda r: r["homeLost"]))
         for bot in BOTS], "health lost")
    plots["kinds"], per_kind = kinds_plot(matches)
    text = table(matches, per_kind, cap) + "\n\n" + goals(matches, per_kind)
    for name, svg in plots.items():
        (out / f"{name}.svg").write_text(svg)
    page = ["<!doctype html><meta charset=utf-8><title>Skerry balance</title>",
            "<style>body{font-family:sans-serif;max-width:1320px;margin:2em auto}"
            "svg{margin:6px}pre{background:#f3f4f7;padding:1em}</style>",
            "<h1>Skerry balance: the simulator's bots</h1>",
            f"<pre>{html.escape(text)}</pre>"]
    page += [f'<img src="{name}.svg" alt="{html.escape(name)}">' for name in plots]
    (out / "index.html").write_text("\n".join(page) + "\n")
    (out / "report.txt").write_text(text + "\n")
    print(text)


if __name__ == "__main__":
    main()
