#!/usr/bin/env python3
# Writes values into a Hero Chain store (prefs.sqlite) for the menu sheets: KEY=N for a whole
# number, KEY=a,b,c for a stored array (Base64 of a tag byte 1 and each value as four bytes,
# least significant first, as the game stores them).
#   menu_seed.py STORE tutorial=2 BonusDailyRewards=2,2,1,0,0,0,0
import base64
import sqlite3
import struct
import sys

ARRAYS = {"BonusDailyRewards", "levelItemSupport", "unlockHero", "idBuffGamePlay"}

db = sqlite3.connect(sys.argv[1])
for arg in sys.argv[2:]:
    key, value = arg.split("=", 1)
    if key in ARRAYS:
        data = bytes([1]) + b"".join(struct.pack("<i", int(v)) for v in value.split(","))
        db.execute("insert or replace into prefs(key, int_value, str_value) values(?, NULL, ?)",
                   (key, base64.b64encode(data).decode()))
    else:
        db.execute("insert or replace into prefs(key, int_value, str_value) values(?, ?, NULL)", (key, int(value)))
db.commit()
