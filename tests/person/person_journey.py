#!/usr/bin/env python3
"""A person opens an account: the demo host in a real X window (Xvfb) against a fresh sandbox,
used with the keyboard and the mouse only (xdotool: key presses, clicks and wheel turns at screen
positions). After each step the person reads the window as a screen reader tells it (the demo's
--screen-reader-pipe: every accessible element's role, name, state and place on the screen) and
checks what a person would see: where the keyboard goes, which errors are shown, that no text runs
under a control, that the field in error is in sight.

Usage: person_journey.py DEMO SANDBOX CONFIG SCENE OUT [--text-scale F]
The person goes from step one through the OTP, step two, the ID card, the face video and step
4.1 to step 4.2's e-mail. Exit status 0 when every check held; otherwise 1 with the failed check,
the last screen's elements and a picture of the window in OUT.
"""
import argparse
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time

OTP = "580417"
PHONE = "0912345678"
PID = "001090012345"          # the number on the card the simulated camera films
EMAIL = "an.nguyen@example.com"


class Failed(Exception):
    pass


class Element:
    def __init__(self, line, index):
        depth, role, place, states, name = line.split("\t", 4)
        self.index = index
        self.depth = int(depth)
        self.role = role
        self.x, self.y, self.w, self.h = (int(v) for v in place.split(","))
        self.states = set(filter(None, states.split(",")))
        self.name = name
        self.parent = None

    @property
    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def inside(self, other, slack=1):
        return (self.x >= other.x - slack and self.y >= other.y - slack
                and self.x + self.w <= other.x + other.w + slack and self.y + self.h <= other.y + other.h + slack)

    def overlap(self, other):
        w = min(self.x + self.w, other.x + other.w) - max(self.x, other.x)
        h = min(self.y + self.h, other.y + other.h) - max(self.y, other.y)
        return w > 1 and h > 1

    def within(self, ancestor):
        node = self.parent
        while node is not None:
            if node is ancestor:
                return True
            node = node.parent
        return False

    def __repr__(self):
        return f'{self.role} "{self.name}" at {self.x},{self.y} {self.w}x{self.h} [{",".join(sorted(self.states))}]'


CONTROLS = {"Button", "CheckBox", "RadioButton", "EditableText", "ComboBox", "Link", "ListItem"}


class Screen:
    """What the screen reader tells about the window at one moment."""

    def __init__(self, lines):
        self.elements = []
        stack = []
        for i, line in enumerate(lines):
            element = Element(line, i)
            while stack and stack[-1].depth >= element.depth:
                stack.pop()
            element.parent = stack[-1] if stack else None
            stack.append(element)
            self.elements.append(element)
        self.window = self.elements[0] if self.elements else None

    def shown(self, element):
        """On the window and not scrolled away."""
        return "offscreen" not in element.states and self.window is not None and element.inside(self.window, slack=2)

    def find(self, name, role=None, shown_only=True, partial=False):
        for element in self.elements:
            if role and element.role != role:
                continue
            if (name in element.name) if partial else element.name == name:
                if not shown_only or self.shown(element):
                    return element
        return None

    def all(self, name, role=None):
        return [e for e in self.elements if e.name == name and (role is None or e.role == role)]

    def has(self, name, partial=False):
        return self.find(name, partial=partial) is not None

    def texts_under_controls(self):
        """A text that is not part of a control yet runs partly under one: what a person sees as
        one thing painted over another."""
        findings = []
        texts = [e for e in self.elements if e.role == "StaticText" and e.name and self.shown(e)]
        controls = [e for e in self.elements if e.role in CONTROLS and self.shown(e) and e.w > 0 and e.h > 0]
        for text in texts:
            for control in controls:
                if text.within(control) or control.within(text):
                    continue
                if text.overlap(control) and not text.inside(control):
                    findings.append(f"{text!r} runs under {control!r}")
        return findings

    def dump(self):
        return "\n".join("  " * e.depth + repr(e) for e in self.elements)


class Person:
    """Eyes (the screen reader pipe) and hands (xdotool) on one demo window."""

    def __init__(self, demo, display, out):
        self.demo = demo
        self.env = dict(os.environ, DISPLAY=display)
        self.out = out
        self.step = "start"
        self.last = None

    # ---- eyes ----------------------------------------------------------------------------------
    def ask(self, command, timeout=10):
        self.demo.stdin.write((command + "\n").encode())
        self.demo.stdin.flush()
        lines, pending = [], b""
        deadline = time.time() + timeout
        while True:
            if self.demo.poll() is not None:
                raise Failed(f"the demo ended ({self.demo.returncode})")
            ready, _, _ = select.select([self.demo.stdout], [], [], max(0.0, deadline - time.time()))
            if not ready:
                raise Failed(f"the demo did not answer \"{command}\"")
            chunk = os.read(self.demo.stdout.fileno(), 65536)
            pending += chunk
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("utf-8", "replace")
                if text == "END":
                    return lines
                lines.append(text)

    def look(self):
        lines = [l[len("ELEMENT "):] for l in self.ask("names") if l.startswith("ELEMENT ")]
        self.last = Screen(lines)
        return self.last

    def wait_for(self, name, role=None, timeout=30, partial=False, shown_only=True):
        deadline = time.time() + timeout
        while True:
            screen = self.look()
            element = screen.find(name, role, shown_only=shown_only, partial=partial)
            if element:
                return element
            if time.time() > deadline:
                raise Failed(f'"{name}" ({role or "any role"}) did not appear')
            time.sleep(0.2)

    def wait_until(self, what, test, timeout=20):
        deadline = time.time() + timeout
        while True:
            screen = self.look()
            if test(screen):
                return screen
            if time.time() > deadline:
                raise Failed(what)
            time.sleep(0.2)

    def check(self, holds, what):
        print(("CHECK ok   " if holds else "CHECK FAIL ") + f"[{self.step}] {what}", flush=True)
        if not holds:
            raise Failed(what)

    def check_layout(self):
        """What the eyes see of the texts: the window's text-layout walk (a text cut off, painted
        over another or under a control it is not part of, out of reach, shrunk below body size)
        and, from the reader's names, a named text partly under a control."""
        findings = [line[len("LAYOUT "):] for line in self.ask("layout") if line.startswith("LAYOUT ")]
        findings += self.look().texts_under_controls()
        self.check(not findings, "every text is readable and clear of the controls" + "".join("\n    " + f for f in findings))

    # ---- hands ---------------------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def click_at(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(0.05)
        self.xdotool("click", "1")
        time.sleep(0.3)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)
        time.sleep(0.3)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)
        time.sleep(0.3)

    def wheel(self, x, y, down, turns=1):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        for _ in range(turns):
            self.xdotool("click", "5" if down else "4")
            time.sleep(0.05)
        time.sleep(0.3)

    def bring_into_view(self, name, role=None, partial=False):
        """Turns the wheel over the page until the element is wholly in the window."""
        for _ in range(60):
            screen = self.look()
            element = screen.find(name, role, shown_only=False, partial=partial)
            if element is None:
                raise Failed(f'"{name}" is not on the screen at all')
            if screen.shown(element) and element.y > screen.window.y + 60:
                return element
            window = screen.window
            above = element.y <= window.y + 60
            self.wheel(window.x + window.w // 2, window.y + window.h // 2, down=not above)
        raise Failed(f'"{name}" could not be scrolled into view')

    def tap(self, name, role=None, partial=False, timeout=30):
        self.wait_for(name, role, timeout=timeout, partial=partial, shown_only=False)
        element = self.bring_into_view(name, role, partial)
        self.click_at(*element.centre)
        return element

    def shot(self, name):
        try:
            self.ask("shot " + os.path.join(os.path.abspath(self.out), name + ".png"))
        except Failed:
            pass


# ---- the journey, screen by screen ------------------------------------------------------------

def step_one(person):
    person.step = "step one"
    person.tap("Nhập số điện thoại", "EditableText")
    person.type(PHONE)
    person.tap("Nhập số CMND / CCCD", "EditableText")
    person.type(PID)
    person.tap("Tiếp tục", "Button")


def otp(person, moment):
    person.step = moment
    field = person.wait_for("Mã OTP", "EditableText")
    # no tap: the boxes take the digits on arrival
    field = person.look().find("Mã OTP", "EditableText")
    person.check("focused" in field.states, "the OTP entry has the keyboard on arrival")
    person.type(OTP[:5])
    person.check("disabled" in person.look().find("Tiếp tục", "Button").states, '"Tiếp tục" waits for the sixth digit')
    person.type(OTP[5])
    screen = person.wait_until('"Tiếp tục" is enabled with six digits',
                               lambda s: "disabled" not in s.find("Tiếp tục", "Button").states, timeout=5)
    person.key("BackSpace")
    person.check("disabled" in person.look().find("Tiếp tục", "Button").states, "an erased digit is gone from the boxes")
    person.type(OTP[5])
    person.wait_until('"Tiếp tục" is enabled again', lambda s: "disabled" not in s.find("Tiếp tục", "Button").states, timeout=5)
    person.tap("Tiếp tục", "Button")


def step_two(person):
    person.step = "step two"
    person.tap("Chọn đuôi số tài khoản mong muốn", partial=True)
    person.tap("Ví dụ: 686868", "EditableText")
    person.type("68")
    person.tap("Tìm kiếm", "Button")
    person.wait_for("Chọn", "Button", shown_only=False)
    person.bring_into_view("Chọn", "Button")
    person.check_layout()
    person.tap("Chọn", "Button")


def step_three(person):
    person.step = "step three"
    person.tap("Bắt đầu", "Button", partial=True)
    for side in ("front", "back"):
        person.step = f"step three, {side}"
        person.wait_until("the capture control is ready",
                          lambda s: any(e.role == "Button" and "Chụp" in e.name and "disabled" not in e.states
                                        for e in s.elements), timeout=30)
        person.tap("Chụp", "Button", partial=True)
        person.wait_for("Chụp lại", "Button", timeout=60)
        person.tap("Tiếp tục", "Button")
    person.step = "face video"
    person.tap("Bắt đầu", "Button", partial=True, timeout=30)
    person.wait_for("Nam", "CheckBox", timeout=120, shown_only=False)   # step 4.1's first choice


def step_four_one(person):
    person.step = "step 4.1"
    person.wait_until("step 4.1 has loaded", lambda s: not s.has("Đang tải"), timeout=30)
    person.tap("Tiếp tục", "Button")


def step_four_two(person):
    person.step = "step 4.2"
    person.wait_for("Vui lòng nhập email để nhận thông tin giao dịch", "EditableText", timeout=30, shown_only=False)
    person.wait_until("step 4.2 has loaded", lambda s: not s.has("Đang tải"), timeout=30)
    person.check(person.look().has("Vui lòng nhập địa chỉ email"), "the e-mail error shows on arrival")
    person.tap("Vui lòng nhập email để nhận thông tin giao dịch", "EditableText")
    person.type(EMAIL)
    # "Có": the card is wanted
    yes = [e for e in person.look().all("Có") if e.role in CONTROLS]
    person.check(bool(yes), '"Có" is offered for the card')
    person.bring_into_view("Có")
    person.click_at(*person.look().find("Có").centre)
    person.check(not person.look().has("Vui lòng nhập địa chỉ email"),
                 "no e-mail error under the filled e-mail field after \"Có\"")



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("demo")
    parser.add_argument("sandbox")
    parser.add_argument("config")
    parser.add_argument("scene")
    parser.add_argument("out")
    parser.add_argument("--text-scale", default="1.3")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is missing (scripts/install-deps.sh installs it)")
            return 1

    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    processes = []
    person = None
    try:
        # a display of its own: Xvfb picks a free number and writes it to the pipe
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "480x900x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        processes.append(xvfb)
        os.close(write_end)
        ready, _, _ = select.select([read_end], [], [], 20)
        if not ready:
            raise Failed("Xvfb did not start")
        display = ":" + os.read(read_end, 64).decode().strip()
        # the display number comes as the server starts; wait until it takes clients
        for _ in range(100):
            if subprocess.run(["xdotool", "getmouselocation"], env=dict(os.environ, DISPLAY=display),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.1)
        else:
            raise Failed("Xvfb takes no clients")
        os.close(read_end)

        sandbox_log = open(os.path.join(args.out, "sandbox.log"), "w")
        settings = os.path.join(args.out, "sandbox-settings.json")
        sandbox = subprocess.Popen([args.sandbox, "--otp", OTP, "--write-settings", settings],
                                   stdout=sandbox_log, stderr=subprocess.STDOUT)
        processes.append(sandbox)
        for _ in range(100):
            if os.path.exists(settings) and os.path.getsize(settings) > 0:
                break
            time.sleep(0.1)
        else:
            raise Failed("the sandbox did not start")
        camera = os.path.join(args.out, "camera.json")
        with open(camera, "w") as f:
            json.dump({"camera": {"simulated": True, "scene": args.scene}}, f)

        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QTWEBENGINE_DISABLE_SANDBOX="1",
                   XDG_RUNTIME_DIR=os.path.join(args.out, "runtime"))
        env.pop("QT_QUICK_BACKEND", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        console = open(os.path.join(args.out, "module-console.log"), "w")
        demo = subprocess.Popen([args.demo, "--config", args.config, "--settings", settings, "--settings", camera,
                                 "--text-scale", args.text_scale, "--screen-reader-pipe"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=console, env=env)
        processes.append(demo)
        person = Person(demo, display, args.out)

        person.wait_for("Nhập số điện thoại", "EditableText", timeout=60)
        step_one(person)
        otp(person, "OTP")
        step_two(person)
        step_three(person)
        step_four_one(person)
        step_four_two(person)
        print("RESULT the person reached step 4.2 and filled in the e-mail", flush=True)
        return 0
    except (Failed, subprocess.CalledProcessError) as error:
        print(f"RESULT failed at {person.step if person else 'start'}: {error}", flush=True)
        if person and person.last:
            print("What the screen reader told last:\n" + person.last.dump(), flush=True)
            person.shot("failure")
        return 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    sys.exit(main())
