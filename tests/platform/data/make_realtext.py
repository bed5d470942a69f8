#!/usr/bin/env python3
"""Writes realtext_cases.txt: reference texts for the real-number formatter.

Each line: the value's IEEE bits (16 hex digits), the precision, the text.
The texts are made here with exact decimal arithmetic: the value's exact
expansion (Decimal(float)) is rounded half up to 17 significant digits, that
digit string is rounded half up again to what the form needs, and the form is
chosen from the exponent of the 17-digit value. A text that would stand for
a number above the largest double in magnitude is cut toward zero instead of
rounded up.

Run: python3 make_realtext.py > realtext_cases.txt
"""
import random
import struct
from decimal import Decimal, ROUND_DOWN, ROUND_HALF_UP, getcontext

getcontext().prec = 1000
LARGEST = Decimal(1.7976931348623157e308)


def bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def text(x, p):
    p = max(0, min(17, p))
    if x != x:
        return 'nan'
    if x in (float('inf'), float('-inf')):
        return '-inf' if x < 0 else 'inf'
    sign = '-' if x < 0 else ''  # -0.0 == 0 is not negative
    a = abs(Decimal(x))
    if a == 0:
        m = -1
        d17 = Decimal(0)
    else:
        m = a.adjusted()
        d17 = a.quantize(Decimal(1).scaleb(m - 16), rounding=ROUND_HALF_UP)
        m = d17.adjusted()  # a carry at the 17th digit moves the first digit
    if -1 <= m <= p - 1:
        decimals = p - 1 - m
        r = d17.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
        s = format(r, 'f')
        if decimals > 0:
            whole, frac = s.split('.')
            s = whole + '.' + frac.rstrip('0')
        return sign + s
    # exponent form: p significant digits of the 17-digit value
    if p == 0:
        r = d17.quantize(Decimal(1).scaleb(m + 1), rounding=ROUND_HALF_UP)
        e = m + 1 if r != 0 else m
        mant = ''
    else:
        r = d17.quantize(Decimal(1).scaleb(m - p + 1), rounding=ROUND_HALF_UP)
        if r > LARGEST:
            r = d17.quantize(Decimal(1).scaleb(m - p + 1), rounding=ROUND_DOWN)
        e = r.adjusted()
        digits = str(r.scaleb(-e).quantize(Decimal(1).scaleb(-(p - 1)))).replace('.', '')
        mant = digits[0] + ('.' + digits[1:].rstrip('0') if p > 1 else '')
    return '%s%se%s%03d' % (sign, mant, '-' if e < 0 else '+', abs(e))


def values():
    v = [0.0, -0.0, 1.0, 3.0, 0.05, 2.5e-7, 1234567.8, -0.5, 123.0, 567.0, 0.25,
         100.0, 123.4, 999.9, 1234567.0, 1000.0, 10.0, 9.9999999, 0.099999,
         99999.5, 0.125, 0.375, 2.675, 0.95, 0.15, 1.15, 0.5, 0.45, 0.1, 0.9999,
         0.99999999999999989, 9.5, 95.0, 1e16, 1e17, 12345678901234567.0,
         1000000000000000.25, 1000000000000000.75, 0.3, 1 / 3, 2 / 3,
         5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e-5, 1e-100,
         1e100, 1e300, 9.999e-5, 0.0009995, 5e-5, 123456.5, 0.0001, 1e22, 1e23,
         7.0, -7.25, -999.5, -0.05, -1e-300, 65536.0, 0.1 + 0.2, 4.35, 8.5,
         0.015625, 1.0 / 1024, 3.14159265358979,
         # near the largest double, where rounding up would pass it
         -1.7976931348623157e308, 1.7976931348623155e308, 1.797693134862315e308,
         1.79769313e308, 1.7976e308, 1.7975e308, 1.7951e308, 1.75e308, 1.7e308]
    rnd = random.Random(20240611)
    for _ in range(150):
        e = rnd.randint(-30, 30)
        v.append(rnd.choice([1, -1]) * rnd.random() * 10.0 ** e)
    for _ in range(40):  # short decimals, where a 5 is often the cut digit
        v.append(rnd.randint(1, 99999) / 10 ** rnd.randint(0, 6))
    for _ in range(20):  # arbitrary bit patterns over the whole range
        b = rnd.getrandbits(63)
        x = struct.unpack('<d', struct.pack('<Q', b))[0]
        if x == x and x not in (float('inf'),):
            v.append(x)
    return v


def main():
    for x in values():
        for p in range(0, 18):
            print('%016x %d %s' % (bits(x), p, text(x, p)))


if __name__ == '__main__':
    main()
