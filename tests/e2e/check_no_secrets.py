#!/usr/bin/env python3
"""Fails when a secret the sandbox handed out during a journey appears in what the module wrote.

Secrets: every session token (the "jwt" of a reply, the bearer token of a request), every OTP
session ("sessionToConfirmed"), every OTP, the partner service's token key and CSRF token, and
the contract's address (it carries the session token). Personal data, which the module's console
may not print either: the ID number and phone number of every lead, and every name, ID number,
phone number, birth date, address and customer number (`cifNo`) in any reply the sandbox sent,
searched in any letter case and also without Vietnamese accents ("NGUYỄN VĂN AN" and "Nguyen Van An").

Usage: check_no_secrets.py ADMIN_URL OTP --console FILE... --output FILE... --folder DIR...
  --console: the module's console (no secret, no personal data)
  --output:  other output of the process (no secret)
  --folder:  folders whose files are searched for secrets
"""
import json
import os
import sys
import unicodedata
import urllib.request

# the keys of the sandbox's replies and leads whose values name the customer
PERSONAL_KEYS = {
    "pid", "phone", "phoneDB", "phoneInput", "fullName", "nameInCard", "dob", "cifNo", "cif",
    "address", "currentAddress", "residentialAddress", "residentialStreet", "addressReceiveCard",
    "receiveAtHomeDetail", "email", "emailRegisterOmbra", "debitCardNumber",
}
# values shorter than this could be ordinary words or numbers ("Nam", a ward code)
MIN_PERSONAL = 6


def admin(base, path):
    with urllib.request.urlopen(base.rstrip("/") + "/" + path, timeout=10) as answer:
        return json.loads(answer.read().decode("utf-8"))


def strings_under(node, keys, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if key in keys and isinstance(value, str) and value:
                found.add(value)
            strings_under(value, keys, found)
    elif isinstance(node, list):
        for item in node:
            strings_under(item, keys, found)


def secrets_of(base, otp):
    secrets = {otp}
    for request in admin(base, "requests"):
        for name, value in request.get("headers", []):
            lowered = name.lower()
            if lowered == "authorization" and value.lower().startswith("bearer "):
                secrets.add(value[7:].strip())
            elif "token" in lowered or "csrf" in lowered:
                secrets.add(value.strip())
        # the contract's address carries the session token as a query parameter
        for parameter in request.get("query", []):
            if parameter.get("name") == "token" and parameter.get("value"):
                secrets.add(parameter["value"])
        for text in (request.get("body"), request.get("reply", {}).get("body")):
            try:
                tree = json.loads(text) if text else None
            except ValueError:
                continue
            strings_under(tree, {"jwt", "sessionToConfirmed", "otp"}, secrets)
    scenario = admin(base, "scenario")
    for key in ("partnerTokenKey", "partnerCsrfToken"):
        if scenario.get(key):
            secrets.add(scenario[key])
    last = admin(base, "otp")
    if last.get("otp"):
        secrets.add(last["otp"])
    for token in list(secrets):
        secrets.add("contract?token=" + token)
    return {s for s in secrets if len(s) >= 6}


def folded(text):
    """Lower case, without accents and the stroke of "đ": how a text may also be written."""
    text = text.replace("đ", "d").replace("Đ", "D")
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c)).lower()


def personal_of(base):
    found = set()
    for lead in admin(base, "leads"):
        for key in ("pid", "phone"):
            if lead.get(key):
                found.add(lead[key])
        strings_under(lead, PERSONAL_KEYS, found)
    for request in admin(base, "requests"):
        for text in (request.get("body"), request.get("reply", {}).get("body")):
            try:
                tree = json.loads(text) if text else None
            except ValueError:
                continue
            strings_under(tree, PERSONAL_KEYS, found)
    values = {v.strip() for v in found if len(v.strip()) >= MIN_PERSONAL}
    return values | {folded(v) for v in values}


def search(path, needles):
    with open(path, "rb") as f:
        data = f.read()
    return sorted(n for n in needles if n.encode("utf-8") in data)


def search_folded(path, needles):
    """The needles found in the file's text in any letter case, with or without accents."""
    with open(path, "rb") as f:
        text = folded(f.read().decode("utf-8", errors="replace"))
    return sorted(n for n in needles if folded(n) in text)


def main(argv):
    base, otp = argv[1], argv[2]
    groups = {"--console": [], "--output": [], "--folder": []}
    current = None
    for arg in argv[3:]:
        if arg in groups:
            current = groups[arg]
        elif current is not None:
            current.append(arg)
    secrets = secrets_of(base, otp)
    personal = personal_of(base)
    problems = []
    for path in groups["--console"]:
        for found in search(path, secrets):
            problems.append(f"{path}: a secret ({found[:4]}…)")
        for found in search_folded(path, personal):
            problems.append(f"{path}: personal data ({found[:4]}…)")
    files = list(groups["--output"])
    for folder in groups["--folder"]:
        for root, _, names in os.walk(folder):
            files.extend(os.path.join(root, name) for name in names)
    for path in files:
        for found in search(path, secrets):
            problems.append(f"{path}: a secret ({found[:4]}…)")
    for problem in problems:
        print("SECRET " + problem)
    print(f"checked {len(secrets)} secrets and {len(personal)} personal values")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
