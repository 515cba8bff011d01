#!/usr/bin/env python3
"""Fails when a secret the sandbox handed out during a journey appears in what the module wrote.

Secrets: every session token (the "jwt" of a reply, the bearer token of a request), every OTP
session ("sessionToConfirmed"), every OTP, the partner service's token key and CSRF token, and
the contract's address (it carries the session token). Personal data: the ID number and phone
number of every lead, which the module's console may not print either.

Usage: check_no_secrets.py ADMIN_URL OTP --console FILE... --output FILE... --folder DIR...
  --console: the module's console (no secret, no personal data)
  --output:  other output of the process (no secret)
  --folder:  folders whose files are searched for secrets
"""
import json
import os
import sys
import urllib.request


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


def personal_of(base):
    found = set()
    for lead in admin(base, "leads"):
        for key in ("pid", "phone"):
            if lead.get(key):
                found.add(lead[key])
    return found


def search(path, needles):
    with open(path, "rb") as f:
        data = f.read()
    return sorted(n for n in needles if n.encode("utf-8") in data)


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
        for found in search(path, personal):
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
