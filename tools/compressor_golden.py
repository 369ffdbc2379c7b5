#!/usr/bin/env python3
"""Reference values for the golden tests of the compressor models.

Written independently of the C++ engine: plain Python doubles, rounded to IEEE single
precision after every operation (struct pack/unpack), so +, -, *, / and sqrt come out
exactly as single-precision hardware gives them; exp, log10, tanh and 10**x are the double
functions rounded to single and may differ from the C library's float functions by an ulp.
Prints the C++ tables used by tests/FetCompressorTests.cpp and tests/VcaCompressorTests.cpp.

    python3 tools/compressor_golden.py
"""
import math
import struct


def f(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fexp(x):
    return f(math.exp(x))


def flog10(x):
    return f(math.log10(x))


def ftanh(x):
    return f(math.tanh(x))


def fsqrt(x):
    return f(math.sqrt(x))


def fpow10(x):
    return f(10.0 ** x)


LN100 = f(4.6051702)
MS = f(0.001)
FLOOR_DB = -96.0


def coeff(ms, rate):
    span = f(f(ms * MS) * rate)
    if span == 0.0:
        return 1.0
    return f(1.0 - fexp(f(-LN100 / span)))


def to_db(d):
    if fpow10(f(FLOOR_DB / 20.0)) > d:
        return FLOOR_DB
    return f(20.0 * flog10(d))


def smooth(sm):
    """sm = [target, current, coefficient, previous]; returns the new current."""
    nxt = f(f(f(sm[0] - sm[1]) * sm[2]) + sm[1])
    if nxt == sm[3]:
        sm[1] = sm[3] = sm[0]
    else:
        sm[3], sm[1] = sm[1], nxt
    return sm[1]


def follow(env, goal, up, down):
    if goal == env:
        return env
    k = up if goal > env else down
    return f(env + f(f(goal - env) * k))


def gain_target(level, thr, rat):
    slope = f(1.0 - f(1.0 / rat))
    return max(0.0, f(f(level - thr) * slope))


def fmt(x):
    """Shortest decimal that reads back as the same single-precision value, as a C++ literal."""
    for digits in range(1, 10):
        text = "%.*g" % (digits, x)
        if f(float(text)) == x:
            break
    return text + ("f" if ("." in text or "e" in text) else ".0f")


# ---------------------------------------------------------------- FET
def fet_run():
    rate = 1000.0
    st = dict(env=0.0, sat=1.0, sc=False,
              att=coeff(2.0, rate), rel=coeff(50.0, rate),
              thr=[-12.0, -12.0, coeff(30.0, rate), -12.0],
              rat=[16.0, 1.0, coeff(30.0, rate), 1.0],
              gin=[4.0, 1.0, coeff(20.0, rate), 1.0],
              gout=[1.0, 1.0, coeff(20.0, rate), 1.0],
              gsc=[4.0, 1.0, coeff(20.0, rate), 1.0])
    pairs = [(0.5, 0.25), (0.8, -0.6), (-0.9, 0.7), (0.3, 0.35), (1.0, 1.0), (-0.2, 0.1),
             (0.0, 0.0), (0.05, -0.05), (0.6, 0.4), (-0.75, -0.8), (0.01, 0.02), (0.0, 0.0),
             (0.4, -0.3), (0.9, 0.95), (-0.5, 0.45), (0.2, 0.2)]
    sidechained = [(0.3, 0.2, 0.9), (-0.4, 0.1, 0.05), (0.6, -0.6, 0.0), (0.1, 0.3, -0.7),
                   (0.2, -0.1, 0.4), (0.5, 0.5, 0.0)]
    steps = [(f(l), f(r), 0.0, False) for l, r in pairs] + [(f(l), f(r), f(s), True) for l, r, s in sidechained]
    rows = []
    for l, r, s, use_sc in steps:
        st["sc"] = use_sc
        if use_sc:
            s = f(s * smooth(st["gsc"]))
        g = smooth(st["gin"])
        l, r = f(l * g), f(r * g)
        avg = f(f(abs(l) + abs(r)) * 0.5)
        det = abs(s) if use_sc else avg
        lev = to_db(det)
        t = smooth(st["thr"])
        q = smooth(st["rat"])
        st["env"] = follow(st["env"], gain_target(lev, t, q), st["att"], st["rel"])
        if st["sat"] > 0.0 and avg > f(1e-10):
            drv = f(st["sat"] * min(1.0, f(st["env"] / 12.0)))
            fw = fsqrt(max(0.0, drv))
            kk = ftanh(f(f(drv * fw) / 20.0))
            if abs(kk) > f(1e-10):
                def shape(x):
                    wet = f(f(fw * f(avg / kk)) * ftanh(f(f(x * kk) / avg)))
                    return f(f(x * f(1.0 - fw)) + wet)
                l, r = shape(l), shape(r)
        red = fpow10(f(-st["env"] / 20.0))
        l, r = f(l * red), f(r * red)
        o = smooth(st["gout"])
        l, r = f(l * o), f(r * o)
        rows.append((l, r, -st["env"] if st["env"] != 0.0 else 0.0))
    return steps, rows


# ---------------------------------------------------------------- VCA
def vca_run():
    rate = 1000.0
    avg_k = f(1.0 - fexp(f(-LN100 / f(0.2 * rate))))
    st = dict(env=0.0, slow=0.0, peak=0.0, mean=0.0, mix=0.0,
              att=coeff(5.0, rate), rel=coeff(40.0, rate), srel=coeff(400.0, rate),
              thr=[-10.0, 0.0, coeff(30.0, rate), 0.0],
              rat=[4.0, 2.0, coeff(30.0, rate), 2.0],
              mk=[1.5, 1.0, coeff(20.0, rate), 1.0],
              lvl=[0.0, 0.0, 1.0, 0.0])
    pairs = [(0.9, 0.8), (-0.95, 0.9), (0.7, -0.6), (0.2, 0.1), (0.05, 0.04), (0.8, 0.85),
             (0.02, -0.03), (0.0, 0.0), (0.0, 0.0), (0.6, 0.6), (0.6, -0.6), (0.6, 0.6),
             (0.1, 0.05), (-0.99, -0.9), (0.3, 0.2), (0.25, 0.3), (0.01, 0.0), (0.5, 0.45),
             (0.4, 0.4), (0.001, 0.002)]
    sidechained = [(0.3, 0.2, 0.95), (-0.4, 0.1, 0.9), (0.6, -0.6, 0.0), (0.1, 0.3, 0.5)]
    steps = [(f(l), f(r), 0.0, False) for l, r in pairs] + [(f(l), f(r), f(s), True) for l, r, s in sidechained]
    rows = []
    for l, r, s, use_sc in steps:
        m = abs(s) if use_sc else f(f(abs(l) + abs(r)) * 0.5)
        e = f(m * m)
        st["peak"] = max(e, f(st["peak"] + f(f(e - st["peak"]) * avg_k)))
        st["mean"] = f(st["mean"] + f(f(e - st["mean"]) * avg_k))
        st["lvl"][0] = e
        sm = smooth(st["lvl"])
        lev = to_db(fsqrt(max(0.0, sm)))
        t = smooth(st["thr"])
        q = smooth(st["rat"])
        goal = gain_target(lev, t, q)
        st["env"] = follow(st["env"], goal, st["att"], st["rel"])
        st["slow"] = follow(st["slow"], goal, 1.0, st["srel"])
        g = f(f(st["slow"] * st["mix"]) + f(st["env"] * f(1.0 - st["mix"])))
        if st["mean"] > 0.0 and g > 0.0:
            crest = f(20.0 * flog10(max(f(1e-10), fsqrt(f(st["peak"] / st["mean"])))))
            if crest > 0.0:
                ms = f(f(1000.0 * g) / f(crest + 1.0))
                ms = max(min(ms, 2400.0), 12.0)
                st["rel"] = coeff(ms, rate)
        red = fpow10(f(-g / 20.0))
        l, r = f(l * red), f(r * red)
        k = smooth(st["mk"])
        l, r = f(l * k), f(r * k)
        rows.append((l, r, -g if g != 0.0 else 0.0, st["rel"]))
    return steps, rows


def emit(name, steps, rows):
    print("// %s: input left, right, sidechain, sidechain on | output left, right, gain reduction%s"
          % (name, ", release coefficient" if len(rows[0]) == 4 else ""))
    for (l, r, s, sc), out in zip(steps, rows):
        print("    { %s, %s, %s, %s, %s }," % (fmt(l), fmt(r), fmt(s), "true" if sc else "false",
                                             ", ".join(fmt(v) for v in out)))


if __name__ == "__main__":
    emit("FET", *fet_run())
    emit("VCA", *vca_run())
