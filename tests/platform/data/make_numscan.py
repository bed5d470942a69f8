#!/usr/bin/env python3
"""Writes numscan_cases.txt: decimal texts and the double each must read as.

Each line: the text (no blanks), then the IEEE bits of the correctly rounded
value (16 hex digits), or "fail" when the value is beyond the double range.
Python's float() is correctly rounded; exact midpoints between neighbouring
doubles are made with Decimal so the ties-to-even rule is exercised.

Run: python3 make_numscan.py > numscan_cases.txt
"""
import random
import struct
from decimal import Decimal, getcontext

getcontext().prec = 2000


def bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def from_bits(b):
    return struct.unpack('<d', struct.pack('<Q', b))[0]


def dec_text(d):
    s = format(d, 'E')  # exact, e.g. 1.2345E-308
    return s.replace('E', 'e')


def cases():
    rnd = random.Random(7031)
    out = ['0.1', '0.3', '2.2250738585072014e-308', '2.2250738585072011e-308',
           '4.9406564584124654e-324', '2.4703282292062328e-324', '2e-324',
           '1e-310', '1.7976931348623157e308', '1.7976931348623158e308',
           '1.7976931348623159e308', '1e400', '1e-400', '9007199254740993',
           '9007199254740993.0000000000000000000000000001',
           '123456789012345678901234567890', '3.14159265358979323846264338327950288',
           '.000000000000000000000000000000000000000000001e45',
           '100000000000000000000000000000000000000000000000000000e-54']
    # midpoints between neighbouring doubles, and just off them
    for _ in range(60):
        b = rnd.getrandbits(62) & 0x7fefffffffffffff
        lo, hi = Decimal(from_bits(b)), Decimal(from_bits(b + 1))
        mid = (lo + hi) / 2
        tiny = Decimal(1).scaleb(mid.adjusted() - 60)
        out += [dec_text(mid), dec_text(mid + tiny), dec_text(mid - tiny)]
    # the midpoint between 0 and the smallest subnormal rounds to 0 (even)
    half = Decimal(from_bits(1)) / 2
    out += [dec_text(half), dec_text(half + Decimal(1).scaleb(-1100))]
    # random decimal texts of many lengths and exponents
    for _ in range(120):
        n = rnd.randint(1, 40)
        digits = ''.join(rnd.choice('0123456789') for _ in range(n))
        point = rnd.randint(0, n)
        mant = digits[:point] + '.' + digits[point:] if point < n else digits
        if mant.startswith('.') or not any(c.isdigit() for c in mant):
            mant = '0' + mant
        e = rnd.randint(-340, 320)
        out.append('%se%d' % (mant, e))
    return out + short_cases()


def short_cases():
    """Texts of at most 19 significant digits with small powers of ten (the
    scanner converts many of them without the general conversion), and their
    edges: integers about 2^53, powers about 22, leading and trailing zeros."""
    rnd = random.Random(5219)
    out = ['9007199254740992', '9007199254740993', '9007199254740991e22',
           '9007199254740992e22', '9007199254740992e-22', '9007199254740993e-22',
           '1e22', '1e23', '1e-22', '1e-23', '0.000000000000000000001',
           '1234567890123456789', '1234567890123456789e-3', '12345678901234567890e-3',
           '0.0000123456789', '123456789000000000000', '1.0000000000000000000000',
           '0.30000000000000004', '5e-1', '0.', '000.000e5', '0e-30']
    for _ in range(400):
        n = rnd.randint(1, 19)
        digits = ''.join(rnd.choice('0123456789') for _ in range(n))
        point = rnd.randint(0, n)
        mant = digits[:point] + '.' + digits[point:] if point < n else digits
        if mant.startswith('.'):
            mant = '0' + mant
        zeros = rnd.choice(['', '', '0', '000'])
        e = rnd.randint(-30, 30)
        text = zeros + mant + ('' if rnd.random() < 0.3 else 'e%d' % e)
        out.append(text)
    return out


def main():
    for t in cases():
        x = float(t)
        print(t, 'fail' if x == float('inf') else '%016x' % bits(x))


if __name__ == '__main__':
    main()
