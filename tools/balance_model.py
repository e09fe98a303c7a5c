#!/usr/bin/env python3
"""Rough balance model of Hero Chain's data tables (see docs/BALANCE.md).

Reads assets/data/*.csv and the built-in tables, and prints for each stage the numbers that
docs/BALANCE.md reasons with: enemy health and armour at the stage's level, the chain's damage per
second after armour, the seconds of fire the stage needs, the time the spawner takes to release it,
and the damage the chain takes. It is a steady-state estimate, not a simulation: the simulator in
tools/ plays the real stages and is the judge. Usage: tools/balance_model.py [--levels 1,5,10] [--tier N]
"""
import argparse, csv, math, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")

DATA_GROW = [5, 16, 28, 40, 50, 65, 75, 90, 105, 105, 110, 115, 120, 125, 130, 130, 130]
SPAWN_IDS = [[2, 4, 5, 8]] + [[0, 1, 2, 3, 4], [1, 2, 3, 4, 5], [1, 5, 6, 7, 8], [1, 3, 5, 6, 7], [0, 2, 4, 5, 8]] * 4
MAX_HERO = [2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16, 16]

# How each hero kind deals its attack (Part "hero kinds"): how many enemies one attack reaches on
# average when several are near (k), whether the damage is split between them, and the share of
# the stage during which the hero has a target in reach (uptime). Melee reach ~2 units, ranged 6-9.
KIND = {
    0: dict(name="Ahelaza", role="melee",   k=1.4, split=True,  up=0.45),
    1: dict(name="Kai",     role="ranged",  k=1.0, split=False, up=0.55),
    2: dict(name="Semu",    role="area",    k=1.7, split=False, up=0.60),
    3: dict(name="Trent",   role="support", k=1.0, split=False, up=0.50),
    4: dict(name="Hawk",    role="melee",   k=1.4, split=True,  up=0.45),
    5: dict(name="Taz",     role="area",    k=1.9, split=False, up=0.60),
    6: dict(name="Poet",    role="melee",   k=1.0, split=False, up=0.40),
    7: dict(name="Yoi",     role="ranged",  k=1.0, split=False, up=0.70),
    8: dict(name="Leoka",   role="melee",   k=1.4, split=True,  up=0.45),
    9: dict(name="Helena",  role="support", k=2.0, split=False, up=0.55),
}
# Enemy attacks: share of attacks that land on a hero (projectiles miss a moving chain often).
ENEMY_HIT = {0: 0, 1: 0, 2: 0.45, 3: 0.45, 4: 0, 5: 0.7, 6: 0, 7: 0.7, 8: 0.55}
ENGAGED = 3.0  # enemies that have the chain in reach at a time, on average


def read(name):
    with open(os.path.join(DATA, name), newline="") as f:
        rows = list(csv.reader(f))[1:]
    return [[float(x) for x in r] for r in rows if r and r[0].strip()]


def hero_at(stat, quality_row, level, tier, boosts=False):
    _, atk, hp, arm, t, rad, dist, iatk, ihp, iarm = stat
    pa = pr = pas = prange = 0.0
    slots = [(quality_row[1], quality_row[4]), (quality_row[2], quality_row[5]), (quality_row[3], quality_row[6])]
    for k in range(min(tier, 3)):
        aid, p = slots[k]
        if aid == 0: pa += p
        elif aid == 1: pr += p
        elif aid == 2: pas += p
        elif aid == 3: prange += p
    L = level - 1
    a = iatk * L + atk
    r = iarm * L + arm
    h = hp + ihp * L
    if boosts:
        h *= 1.25
        pas += 25
    return dict(atk=math.trunc(a + a * pa / 100), hp=math.trunc(h), arm=math.trunc(r + r * pr / 100),
                t=t - t * pas / 200, rad=rad * (1 + prange / 100))


def enemy_at(stat, level):
    _, atk, hp, arm, t, rad, dist, iatk, ihp, iarm = stat
    L = level - 1
    return dict(atk=math.trunc(iatk * L + atk), hp=math.trunc(ihp * L + hp), arm=math.trunc(iarm * L + arm), t=t)


def chain_dps(heroes, enemy_armor):
    total = 0.0
    for hid, h in heroes:
        kind = KIND[hid]
        k = kind["k"]
        per_enemy = h["atk"] / k if kind["split"] else h["atk"]
        net = max(0.0, per_enemy - enemy_armor) * k
        total += kind["up"] * net / h["t"]
    return total


def stage_numbers(s, heroes, enemies):
    ids = SPAWN_IDS[s]
    lvl = DATA_GROW[s]
    es = [enemy_at(enemies[i], lvl) for i in ids]
    n = 15 * (s + 1)
    hp_avg = sum(e["hp"] for e in es) / len(es)
    arm_avg = sum(e["arm"] for e in es) / len(es)
    # Armour works per hit, so the chain's damage is worked out against each kind and weighted.
    fire = sum(hp_avg and (e["hp"] / max(1e-6, chain_dps(heroes, e["arm"]))) for e in es) / len(es) * n
    turns = 9 * (s + 1)
    window = 0.5 + (turns - 1) * max(2.0, 4.4 - 0.25 * s)
    arm_hero = sum(h["arm"] for _, h in heroes) / len(heroes)
    incoming = sum(ENEMY_HIT[i] * max(0.0, e["atk"] - 2 * arm_hero) / e["t"] for i, e in zip(ids, es)) / len(ids) * ENGAGED
    chain_hp = sum(h["hp"] for _, h in heroes)
    dps_any = sum(chain_dps(heroes, e["arm"]) for e in es) / len(es)
    return dict(stage=s, level=lvl, n=n, hp=hp_avg, arm=arm_avg, dps=dps_any, fire=fire, window=window,
                pressure=fire / (window + 20.0), incoming=incoming, chain_hp=chain_hp,
                survive=chain_hp / incoming if incoming > 0 else math.inf)


def first_run_chain(s):
    # The first run: the three starting heroes, then the hero unlocked by each first win joins.
    return [0, 1, 2] + [3 + k for k in range(min(s, 6))]


def later_chain(s, unlocked=10):
    return list(range(min(unlocked, 1 + MAX_HERO[s])))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levels", default="1")
    ap.add_argument("--tier", type=int, default=0)
    ap.add_argument("--first-run", action="store_true", help="chain of the first run instead of all ten heroes")
    ap.add_argument("--heroes", action="store_true", help="print each hero's numbers instead of the stages")
    args = ap.parse_args()
    heroes = read("StatHeroes.csv")
    quality = read("QualityAttributeHeroes.csv")
    enemies = read("StatEnemies.csv")
    levels = [int(x) for x in args.levels.split(",")]
    if args.heroes:
        for level in levels:
            print(f"heroes at level {level}, tier {args.tier}: damage per second after armour (uptime counted)")
            print(" id name     role      atk    hp armour  t(s) reach  dps@arm1 dps@arm6 dps@arm12 dps@arm20")
            for i in range(10):
                h = hero_at(heroes[i], quality[i], level, args.tier)
                reach = heroes[i][5] + heroes[i][6]
                d = [chain_dps([(i, h)], a) for a in (1, 6, 12, 20)]
                print(f" {i:2d} {KIND[i]['name']:8s} {KIND[i]['role']:8s} {h['atk']:4d} {h['hp']:5d} {h['arm']:6d} {h['t']:5.2f} {reach:5.1f}"
                      f" {d[0]:9.1f} {d[1]:8.1f} {d[2]:9.1f} {d[3]:9.1f}")
            print()
        return 0
    for level in levels:
        print(f"chain level {level}, tier {args.tier}, {'first run' if args.first_run else 'all heroes unlocked'}")
        print(" stage elvl   N   enemyHP armour  chainDPS  fire(s) window(s) pressure  in-DPS  chainHP survive(s)")
        for s in range(16):
            ids = first_run_chain(s) if args.first_run else later_chain(s)
            chain = [(i, hero_at(heroes[i], quality[i], level, args.tier)) for i in ids]
            r = stage_numbers(s, chain, enemies)
            print(f" {s:5d} {r['level']:4d} {r['n']:4d} {r['hp']:8.0f} {r['arm']:6.1f} {r['dps']:9.1f} {r['fire']:8.0f}"
                  f" {r['window']:8.0f} {r['pressure']:9.2f} {r['incoming']:7.1f} {r['chain_hp']:8d} {r['survive']:9.0f}")
            sys.stdout.flush()
        print()


if __name__ == "__main__":
    sys.exit(main())
