#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora (tests/fuzz/corpus/<harness>/): the shipped files and every
hostile case the hardening tests cover, so each fuzzer starts from them and CTest replays them.
Run from the repository root; the saves are made with Python's sqlite3 in the game's layout."""
import json
import os
import sqlite3
import tempfile

ROOT = os.path.join("tests", "fuzz", "corpus")


def put(harness, name, data):
    folder = os.path.join(ROOT, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def nested(depth):
    return "[" * depth + "]" * depth


def save_file(rows, wal_from=None):
    """A save in the game's layout with the given kv rows: (key, type, value)."""
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "save.db")
    db = sqlite3.connect(path)
    db.executescript(
        "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO meta VALUES('schema_version', 1), ('save_id', 'seed'), ('commits', 0);")
    db.executemany("INSERT INTO kv VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()
    with open(path, "rb") as f:
        return f.read()


def main():
    cards = json.load(open("assets/cards.json"))
    basic = [g["basic"] for g in cards["girls"]]
    good_list = json.dumps(basic)

    # record codec
    put("record_codec", "cards", good_list)
    put("record_codec", "int_max_count", json.dumps([{"currentCardLevel": 0, "currentCardPower": [1],
                                                      "currentCardAmount": [2147483647]}]))
    put("record_codec", "negative", json.dumps([{"currentCardPower": [-1], "currentCardAmount": [-5]}]))
    put("record_codec", "huge_number", '[{"currentCardAmount": [1e999]}]')
    put("record_codec", "wrong_types", '[{"currentCardLevel": "3", "currentCardAmount": {"a": 1}}, null, 7]')
    put("record_codec", "unknown_fields", '[{"currentCardLevel": 1, "later": {"x": [1, 2]}}]')
    put("record_codec", "nested_70000", nested(70000))

    # save loader: whole database files
    put("save_loader", "progress", save_file([("StageNum", "int", 12), ("TmpStageNum", "int", 0),
                                              ("Percentage", "float", 0.33), ("isCardPackOpened", "bool", 1),
                                              ("CardDB", "records", good_list)]))
    put("save_loader", "out_of_bounds", save_file([("StageNum", "int", -4), ("TmpStageNum", "int", 2147483647),
                                                   ("CardDB", "records", json.dumps(
                                                       [{"currentCardAmount": [2147483647, -3]}] * 11))]))
    put("save_loader", "deep_records", save_file([("CardDB", "records", nested(70000))]))
    put("save_loader", "wrong_types", save_file([("StageNum", "records", "[]"), ("CardDB", "int", 3),
                                                 ("isCardPackOpened", "bool", 7)]))
    whole = save_file([("StageNum", "int", 3)])
    put("save_loader", "truncated", whole[: len(whole) // 2])
    put("save_loader", "not_a_database", b"SQLite format 3\0" + b"\xff" * 200)
    put("save_loader", "empty", b"")

    # design-data loaders: first byte picks the loader
    tracks = open("assets/tracks.json").read()
    put("json_loaders", "tracks", "t" + tracks)
    put("json_loaders", "tracks_1e999", "t" + tracks.replace('"offsetScale": 1,', '"offsetScale": 1e999,', 1))
    put("json_loaders", "tracks_int_overflow", "t" + tracks.replace('"location": 0,', '"location": 99999999999,', 1))
    put("json_loaders", "tracks_nested", "t" + nested(70000))
    put("json_loaders", "tracks_unreachable_finish",
        't{"routes": [{"route": ["Straight"]}], "trackObjects": [{"trackObjects": '
        '[{"location": 5, "prefab": "Finish"}]}], "trackBasicType": [true]}')
    put("json_loaders", "tracks_stacked", 't{"routes": [{"route": ["Straight"]}], "trackObjects": [{"trackObjects": ['
        + ",".join(['{"location": 0, "prefab": "Gem"}'] * 2001) + ']}], "trackBasicType": [true]}')
    put("json_loaders", "cards", "c" + open("assets/cards.json").read())
    put("json_loaders", "cards_1e999", "c" + open("assets/cards.json").read().replace(
        '"currentCardPower": [1,', '"currentCardPower": [1e999,', 1))
    ads = open("assets/ads.json").read()
    put("json_loaders", "ads", "a" + ads)
    for i, text in enumerate(['{"android": ', "[]", '{"comment": "x"}', '{"android": []}',
                              '{"androidd": {}, "android": {}}', '{"android": {"bannerID": ""}}',
                              '{"android": {"bannerId": 5}}', '{"android": {"rewardedId": null}}',
                              '{"android": {"appOpenId": "ca-app-pub-1/2"}}', '{"comment": 1, "android": {}}',
                              '{"comment": 1e999, "android": {}}', '{"android": {"bannerId": ' + nested(100) + "}}"]):
        put("json_loaders", f"ads_bad_{i:02}", "a" + text)

    # the consent settings file
    put("json_loaders", "consent", 's{"format":1,"status":"Obtained","privacyOptions":"Required","answer":"Accept"}')
    for i, text in enumerate(['{"format":"1","status":"NotRequired","privacyOptions":"NotRequired"}',
                              '{"format":1,"status":5,"privacyOptions":"NotRequired"}', '{"format":1e999}',
                              nested(100), "{ not json"]):
        put("json_loaders", f"consent_bad_{i:02}", "s" + text)

    # the game's settings as saved
    put("json_loaders", "settings", 'g{"sound": true, "music": false, "haptics": true}')
    put("json_loaders", "settings_bad_types", 'g{"sound": "yes", "music": 1e999}')
    put("json_loaders", "settings_nested", "g" + nested(70000))

    # command line: arguments separated by NUL
    for i, args in enumerate([["--seconds", "nan"], ["--seconds", "1.6e17"], ["--seed", "-1"],
                              ["--seed", "18446744073709551616"], ["--save", ""], ["--scene", ""],
                              ["--stages", "3"], ["--card-sheet", "/dev/full"], ["--dump-save", "--save", "/proc/version"],
                              ["--ads-fill", "1e308"], ["--frames", "99999999999999999999"], ["--help"],
                              ["--headless", "--autoplay", "--stages", "2", "--seed", "7", "--bot-side", "angel"]]):
        put("command_line", f"args_{i:02}", "\0".join(args))


if __name__ == "__main__":
    main()
