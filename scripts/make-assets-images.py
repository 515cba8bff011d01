#!/usr/bin/python3
"""Draws the module's pictures into assets/images/.

Every picture is an SVG written here and rasterised by rsvg-convert at three times its size on
screen (the density of current phones), so the icons stay sharp. One palette and one stroke style
(2-unit round strokes on a 24-unit grid) keep them consistent. The animated liveness instruction is
drawn frame by frame and assembled into a looping GIF with Pillow.
"""
import math
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

INK = "#2B343D"        # body text
GREY = "#6D767E"       # secondary text
PALE = "#A7ADB2"       # hints, inactive outlines
LINE = "#C4C4C4"
BRAND = "#4CAF50"      # the module's default theme green
BRAND_DARK = "#2E7D32"
BRAND_LIGHT = "#E8F5E9"
MINT = "#C8E6C9"
RED = "#E10700"
SKIN = "#F6D2B8"
SKIN_SHADE = "#E9B795"
HAIR = "#3A3F47"
GOLD = "#F6B93B"
SKY = "#4FA3E0"

SCALE = 3


def svg(width, height, body, view=None, defs=""):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}"><defs>{defs}</defs>{body}</svg>')


def stroke(color, width=2.0):
    return (f'fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"')


# a soft drop shadow built from the basic filter primitives every SVG renderer knows
SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="160%">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="0" dy="2" result="blur"/>'
          '<feFlood flood-color="#1B2A36" flood-opacity="0.16"/><feComposite in2="blur" operator="in"/>'
          '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>'
          '</filter>')


# --- small icons (24-unit grid unless stated) ---------------------------------------------------

def ic_back(color):
    return svg(24, 24, f'<path d="M20 12H4.5M10.5 5.5 4 12l6.5 6.5" {stroke(color, 2.2)}/>')


def chevron_down():
    return svg(14, 14, f'<path d="M3.2 5.2 7 9l3.8-3.8" {stroke(GREY, 1.6)}/>')


def chevron_right():
    return svg(16, 16, f'<path d="M6 3.5 10.5 8 6 12.5" {stroke(GREY, 1.7)}/>')


def ic_close():
    return svg(16, 16, f'<circle cx="8" cy="8" r="7.2" {stroke("#FFFFFF", 1.3)}/>'
                       f'<path d="M5.4 5.4l5.2 5.2M10.6 5.4l-5.2 5.2" {stroke("#FFFFFF", 1.4)}/>')


def ic_x():
    # drawn over a camera picture: a dark translucent disc keeps the cross readable on any scene
    return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="#000000" fill-opacity="0.35"/>'
                       f'<path d="M7.8 7.8l8.4 8.4M16.2 7.8l-8.4 8.4" {stroke("#FFFFFF", 2.2)}/>')


def ic_radio(active):
    if active:
        body = (f'<circle cx="9" cy="9" r="8" fill="#FFFFFF" stroke="{BRAND}" stroke-width="1.6"/>'
                f'<circle cx="9" cy="9" r="4.4" fill="{BRAND}"/>')
    else:
        body = f'<circle cx="9" cy="9" r="8" fill="#FFFFFF" stroke="{PALE}" stroke-width="1.4"/>'
    return svg(18, 18, body)


def ic_checked():
    return svg(16, 11, f'<path d="M1.6 5.6 5.9 9.6 14.4 1.4" {stroke(BRAND, 2.1)}/>')


def ic_checkbox(checked):
    if checked:
        body = (f'<rect x="0.5" y="0.5" width="11" height="11" rx="2.5" fill="{BRAND}"/>'
                f'<path d="M3.2 6.2 5.2 8.1 8.9 4.1" {stroke("#FFFFFF", 1.5)}/>')
    else:
        body = f'<rect x="0.6" y="0.6" width="10.8" height="10.8" rx="2.5" fill="#FFFFFF" stroke="{PALE}" stroke-width="1.1"/>'
    return svg(12, 12, body)


def ic_check_success():
    return svg(26, 26, f'<circle cx="13" cy="13" r="13" fill="{BRAND}"/>'
                       f'<path d="M7.5 13.4l3.6 3.5 7.4-7.6" {stroke("#FFFFFF", 2.4)}/>')


def ic_credit_card():
    return svg(24, 24, f'<rect x="2.5" y="5" width="19" height="14" rx="2.5" {stroke(BRAND, 1.9)}/>'
                       f'<path d="M2.5 9.5h19" {stroke(BRAND, 1.9)}/><path d="M6 15h4" {stroke(BRAND, 1.9)}/>')


def ic_home():
    return svg(24, 24, f'<path d="M3.5 11 12 4l8.5 7" {stroke(BRAND, 1.9)}/>'
                       f'<path d="M5.8 9.4V20h12.4V9.4" {stroke(BRAND, 1.9)}/>'
                       f'<path d="M10 20v-5.2h4V20" {stroke(BRAND, 1.9)}/>')


def ic_person():
    return svg(24, 24, f'<circle cx="12" cy="8" r="4" {stroke(BRAND, 1.9)}/>'
                       f'<path d="M4.5 20.2c.8-4 3.8-6.2 7.5-6.2s6.7 2.2 7.5 6.2" {stroke(BRAND, 1.9)}/>')


def ic_point():
    return svg(14, 10, f'<path d="M1.5 1.4 12.6 5 1.5 8.6 4.2 5z" fill="{BRAND}" stroke="{BRAND}" '
                       f'stroke-width="1" stroke-linejoin="round"/>')


def ic_account():
    return svg(18, 14, f'<rect x="0.9" y="0.9" width="16.2" height="12.2" rx="2.4" {stroke(BRAND, 1.5)}/>'
                       f'<path d="M0.9 4.6h16.2" {stroke(BRAND, 1.5)}/>'
                       f'<circle cx="13" cy="9.2" r="1.5" fill="{BRAND}"/><path d="M4 9.2h4.5" {stroke(BRAND, 1.5)}/>')


def tvb_icon():
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{BRAND}"/>'
            f'<stop offset="1" stop-color="{BRAND_DARK}"/></linearGradient>')
    star = "M8 2.8 9.3 6.7 13.2 8 9.3 9.3 8 13.2 6.7 9.3 2.8 8 6.7 6.7z"
    return svg(16, 16, f'<rect width="16" height="16" rx="4" fill="url(#g)"/><path d="{star}" fill="#FFFFFF"/>', defs=defs)


def ic_switch_camera(color):
    return svg(24, 24,
               f'<path d="M3 8.5A2 2 0 0 1 5 6.5h2.3l1.5-2.2h6.4l1.5 2.2H19a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" {stroke(color, 1.8)}/>'
               f'<path d="M8.6 12.6a3.5 3.5 0 0 1 6.2-1.9" {stroke(color, 1.6)}/><path d="M15.2 8.8v2.2H13" {stroke(color, 1.6)}/>'
               f'<path d="M15.4 14.4a3.5 3.5 0 0 1-6.2 1.9" {stroke(color, 1.6)}/><path d="M8.8 18.2V16H11" {stroke(color, 1.6)}/>')


def camera_glyph(cx, cy, color, lens, scale=1.0):
    """A filled camera body with its lens drawn in `lens` (the colour behind the glyph)."""
    return (f'<g transform="translate({cx} {cy}) scale({scale}) translate(-12 -12)">'
            f'<path d="M3 8.5A2 2 0 0 1 5 6.5h2.3l1.5-2.2h6.4l1.5 2.2H19a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" fill="{color}"/>'
            f'<circle cx="12" cy="13" r="3.6" fill="none" stroke-width="1.8" stroke="{lens}"/>'
            f'</g>')


def ic_capture(ring, disc, glyph):
    return svg(80, 80, f'<circle cx="40" cy="40" r="37" fill="none" stroke="{ring}" stroke-width="4"/>'
                       f'<circle cx="40" cy="40" r="30" fill="{disc}"/>{camera_glyph(40, 40, glyph, disc, 1.35)}',
               defs="")


# --- larger pictures ------------------------------------------------------------------------------

def ic_success():
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#66BB6A"/>'
            f'<stop offset="1" stop-color="{BRAND_DARK}"/></linearGradient>')
    confetti = ""
    rng = [(22, 34, GOLD, 0), (136, 30, SKY, 30), (30, 122, SKY, 60), (132, 126, GOLD, 15),
           (14, 80, BRAND, 45), (148, 78, "#EF6C57", 70), (52, 14, "#EF6C57", 20), (108, 148, BRAND, 50)]
    for x, y, color, angle in rng:
        confetti += f'<rect x="{x - 4}" y="{y - 2}" width="8" height="4" rx="2" fill="{color}" transform="rotate({angle} {x} {y})"/>'
    sparkles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>' for x, y, r, c in
                       [(40, 52, 3, MINT), (124, 56, 2.5, MINT), (116, 110, 3, MINT), (44, 106, 2.5, MINT)])
    body = (f'<circle cx="80" cy="80" r="62" fill="{BRAND_LIGHT}"/>'
            f'<circle cx="80" cy="80" r="48" fill="{MINT}"/>'
            f'<circle cx="80" cy="80" r="38" fill="url(#g)"/>'
            f'<path d="M63 81l11 11 23-24" {stroke("#FFFFFF", 7)}/>' + confetti + sparkles)
    return svg(160, 160, body, defs=defs)


def bg_liveness_msg():
    return svg(296, 105, f'<rect x="4" y="3" width="288" height="96" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>'
                         f'<rect x="4.5" y="3.5" width="287" height="95" rx="15.5" fill="none" stroke="#E6ECEE"/>'
                         f'<rect x="4" y="3" width="6" height="96" rx="3" fill="{BRAND}" fill-opacity="0.9"/>',
               defs=SHADOW)


def face(cx, cy, scale=1.0, yaw=0.0, smile=True):
    """A friendly stylised head and shoulders; yaw in -1..1 moves the features sideways as the head turns."""
    s = scale
    dx = yaw * 8 * s
    squeeze = 1 - abs(yaw) * 0.06
    rx, ry = 23 * s * squeeze, 28 * s
    parts = [
        # shoulders and neck
        f'<path d="M{cx - 34 * s} {cy + 62 * s} C{cx - 34 * s} {cy + 40 * s} {cx - 18 * s} {cy + 34 * s} {cx} {cy + 34 * s} '
        f'C{cx + 18 * s} {cy + 34 * s} {cx + 34 * s} {cy + 40 * s} {cx + 34 * s} {cy + 62 * s}z" fill="{BRAND}"/>',
        f'<path d="M{cx - 6 * s} {cy + 20 * s}h{12 * s}v{14 * s}q{-6 * s} {5 * s} {-12 * s} 0z" fill="{SKIN_SHADE}"/>',
        # hair behind the head, ears, face
        f'<ellipse cx="{cx - dx * 0.4}" cy="{cy - 5 * s}" rx="{rx + 3.5 * s}" ry="{ry + 2 * s}" fill="{HAIR}"/>',
        f'<ellipse cx="{cx - rx + dx * 0.3}" cy="{cy + 3 * s}" rx="{3.6 * s}" ry="{5.5 * s}" fill="{SKIN_SHADE}"/>',
        f'<ellipse cx="{cx + rx + dx * 0.3}" cy="{cy + 3 * s}" rx="{3.6 * s}" ry="{5.5 * s}" fill="{SKIN_SHADE}"/>',
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{SKIN}"/>',
        # fringe swept to one side
        f'<path d="M{cx - rx - 1 * s} {cy - 2 * s} C{cx - rx - 2 * s} {cy - 41 * s} {cx + rx + 2 * s} {cy - 43 * s} {cx + rx + 1 * s} {cy - 4 * s} '
        f'C{cx + 14 * s + dx} {cy - 16 * s} {cx + 2 * s + dx} {cy - 20 * s} {cx - 8 * s + dx} {cy - 15 * s} '
        f'C{cx - 14 * s + dx} {cy - 12 * s} {cx - 19 * s} {cy - 8 * s} {cx - rx - 1 * s} {cy - 2 * s}z" fill="{HAIR}"/>',
        # brows, eyes, nose, cheeks
        f'<path d="M{cx - 13 * s + dx} {cy - 5 * s}q{4 * s} {-3 * s} {8 * s} 0M{cx + 5 * s + dx} {cy - 5 * s}q{4 * s} {-3 * s} {8 * s} 0" {stroke(HAIR, 1.6 * s)}/>',
        f'<ellipse cx="{cx - 9 * s + dx}" cy="{cy + 2 * s}" rx="{2.4 * s}" ry="{3 * s}" fill="{HAIR}"/>',
        f'<ellipse cx="{cx + 9 * s + dx}" cy="{cy + 2 * s}" rx="{2.4 * s}" ry="{3 * s}" fill="{HAIR}"/>',
        f'<path d="M{cx + dx * 1.2} {cy + 4 * s} l{-2 * s} {7 * s} h{3.5 * s}" {stroke(SKIN_SHADE, 1.6 * s)}/>',
        f'<circle cx="{cx - 13 * s + dx}" cy="{cy + 11 * s}" r="{3 * s}" fill="#F2A98F" fill-opacity="0.55"/>',
        f'<circle cx="{cx + 13 * s + dx}" cy="{cy + 11 * s}" r="{3 * s}" fill="#F2A98F" fill-opacity="0.55"/>',
    ]
    if smile:
        parts.append(f'<path d="M{cx - 7 * s + dx} {cy + 15 * s} q{7 * s} {6 * s} {14 * s} 0" {stroke("#C0604A", 2 * s)}/>')
    return "".join(parts)


def ic_liveness_avatar():
    corners = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0, y0 = 39 - sx * 28, 39 - sy * 28
        corners += f'<path d="M{x0} {y0 + sy * 9}V{y0}h{sx * 9}" {stroke(BRAND, 2.4)}/>'
    body = (f'<circle cx="39" cy="39" r="39" fill="{BRAND_LIGHT}"/>'
            f'<clipPath id="c"><circle cx="39" cy="39" r="39"/></clipPath>'
            f'<g clip-path="url(#c)">{face(39, 34, 0.78)}</g>{corners}')
    return svg(78, 78, body)


def zoom_in_zoom_out():
    # the face guide that pulses over the camera picture before the face is accepted
    corners = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0, y0 = 60 - sx * 50, 60 - sy * 50
        corners += f'<path d="M{x0} {y0 + sy * 18}V{y0 + sy * 6}a6 6 0 0 1 0 0q0 {-sy * 6} {sx * 6} {-sy * 6}h{sx * 12}" {stroke("#FFFFFF", 4)}/>'
    body = (f'<ellipse cx="60" cy="60" rx="30" ry="38" fill="none" stroke="#FFFFFF" stroke-width="2.5" '
            f'stroke-dasharray="5 6" stroke-opacity="0.9"/>'
            f'<circle cx="49" cy="55" r="2.8" fill="#FFFFFF"/><circle cx="71" cy="55" r="2.8" fill="#FFFFFF"/>'
            f'<path d="M51 72q9 7 18 0" {stroke("#FFFFFF", 2.6)}/>' + corners)
    return svg(120, 120, body)


def camera_temp():
    # the guide frame over the card preview: stretched to (width - 32) x 228 by the screen
    w, h, r = 328, 228, 14
    corners = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 6 if sx == 1 else w - 6
        y0 = 6 if sy == 1 else h - 6
        corners += (f'<path d="M{x0} {y0 + sy * 34}V{y0 + sy * r}q0 {-sy * r} {sx * r} {-sy * r}h{sx * 20}" '
                    f'{stroke("#FFFFFF", 5)}/>')
    body = (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.55" stroke-width="1.5"/>' + corners)
    return svg(w, h, body)


def liveness_face_bg():
    # full-width mask for a 360 x 740 screen: dark veil with an oval window over the face guide
    w, h = 360, 740
    cx, cy, rx, ry = 180, 370, 128, 168
    veil = (f'<path fill-rule="evenodd" fill="#0B1620" fill-opacity="0.62" '
            f'd="M0 0H{w}V{h}H0z M{cx - rx} {cy} a{rx} {ry} 0 1 0 {2 * rx} 0 a{rx} {ry} 0 1 0 {-2 * rx} 0z"/>')
    ring = (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 7}" ry="{ry + 7}" fill="none" stroke="{BRAND}" '
            f'stroke-width="3" stroke-dasharray="18 10" stroke-linecap="round"/>')
    return svg(w, h, veil + ring)


def id_card(x, y, w, h, tilt=0):
    photo = (f'<rect x="{x + 12}" y="{y + 30}" width="{w * 0.26}" height="{h * 0.52}" rx="5" fill="{BRAND_LIGHT}"/>'
             f'<g transform="translate({x + 12 + w * 0.13} {y + 30 + h * 0.28})">'
             f'<circle cx="0" cy="-6" r="{w * 0.055}" fill="{MINT}"/>'
             f'<path d="M{-w * 0.1} {h * 0.22} q{w * 0.1} {-h * 0.22} {w * 0.2} 0z" fill="{MINT}"/></g>')
    lines = "".join(f'<rect x="{x + w * 0.36}" y="{y + 34 + i * 16}" width="{w * (0.5 - i * 0.08)}" height="6" rx="3" fill="#D5DCE0"/>'
                    for i in range(4))
    header = (f'<rect x="{x}" y="{y}" width="{w}" height="22" rx="10" fill="{BRAND}"/>'
              f'<rect x="{x}" y="{y + 12}" width="{w}" height="10" fill="{BRAND}"/>'
              f'<circle cx="{x + 14}" cy="{y + 11}" r="5" fill="{GOLD}"/>'
              f'<rect x="{x + 26}" y="{y + 8}" width="{w * 0.45}" height="5" rx="2.5" fill="#FFFFFF" fill-opacity="0.85"/>')
    chip = f'<rect x="{x + w - 40}" y="{y + h - 30}" width="24" height="18" rx="4" fill="{GOLD}"/>'
    return (f'<g transform="rotate({tilt} {x + w / 2} {y + h / 2})" filter="url(#shadow)">'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#FFFFFF"/></g>'
            f'<g transform="rotate({tilt} {x + w / 2} {y + h / 2})">{header}{photo}{lines}{chip}</g>')


def ic_step_three_cccd():
    w, h = 272, 170
    blob = f'<ellipse cx="136" cy="92" rx="128" ry="72" fill="{BRAND_LIGHT}"/>'
    back = id_card(120, 30, 130, 84, tilt=8).replace('fill="#FFFFFF"/></g>', 'fill="#F3F6F7"/></g>', 1)
    front = id_card(30, 48, 150, 96, tilt=-4)
    corners = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 20 if sx == 1 else 192
        y0 = 36 if sy == 1 else 156
        corners += f'<path d="M{x0} {y0 + sy * 16}V{y0 + sy * 6}q0 {-sy * 6} {sx * 6} {-sy * 6}h{sx * 10}" {stroke(BRAND_DARK, 3)}/>'
    cam = (f'<circle cx="232" cy="138" r="20" fill="{BRAND}" filter="url(#shadow)"/>{camera_glyph(232, 138, "#FFFFFF", BRAND)}')
    return svg(w, h, blob + back + front + corners + cam, defs=SHADOW)


def img_bieuphi():
    w, h = 324, 150
    doc = (f'<g filter="url(#shadow)"><rect x="38" y="18" width="150" height="118" rx="10" fill="#FFFFFF"/></g>'
           f'<rect x="38" y="18" width="150" height="26" rx="10" fill="{BRAND}"/><rect x="38" y="32" width="150" height="12" fill="{BRAND}"/>'
           f'<rect x="52" y="27" width="60" height="7" rx="3.5" fill="#FFFFFF" fill-opacity="0.9"/>')
    for i in range(4):
        y = 54 + i * 20
        shade = "#F4F7F8" if i % 2 == 0 else "#FFFFFF"
        doc += (f'<rect x="44" y="{y - 4}" width="138" height="18" rx="4" fill="{shade}"/>'
                f'<rect x="52" y="{y + 2}" width="{50 - i * 6}" height="6" rx="3" fill="#CBD3D8"/>'
                f'<rect x="132" y="{y}" width="40" height="10" rx="5" fill="{BRAND if i != 1 else GOLD}" fill-opacity="0.85"/>')
    coins = ""
    for i in range(5):
        coins += (f'<ellipse cx="246" cy="{118 - i * 11}" rx="30" ry="9" fill="#E6A521"/>'
                  f'<ellipse cx="246" cy="{114 - i * 11}" rx="30" ry="9" fill="{GOLD}"/>')
    coins += (f'<ellipse cx="246" cy="{114 - 4 * 11}" rx="18" ry="5" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2"/>')
    tag = (f'<g transform="rotate(-12 276 40)"><rect x="252" y="26" width="50" height="28" rx="8" fill="{BRAND_DARK}"/>'
           f'<circle cx="266" cy="36" r="3" fill="#FFFFFF"/><circle cx="286" cy="46" r="3" fill="#FFFFFF"/>'
           f'<path d="M285 33 267 49" {stroke("#FFFFFF", 2.4)}/></g>')
    bg = f'<rect x="0" y="0" width="{w}" height="{h}" rx="12" fill="{BRAND_LIGHT}" fill-opacity="0.55"/>'
    return svg(w, h, bg + doc + coins + tag, defs=SHADOW)


# --- the animated instruction -----------------------------------------------------------------

def instruction_frame(t):
    """t in [0, 1): look straight, turn left, turn right, back to the centre, then accepted."""
    w = h = 300
    cx, cy = 150, 146
    # yaw over time: 0 .. -1 .. 0 .. 1 .. 0, then a held, accepted pose
    keys = [(0.0, 0), (0.12, 0), (0.27, -1), (0.37, -1), (0.5, 0), (0.62, 1), (0.72, 1), (0.85, 0), (1.0, 0)]
    yaw = 0.0
    for (t0, y0), (t1, y1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 0
            u = u * u * (3 - 2 * u)
            yaw = y0 + (y1 - y0) * u
            break
    accepted = t >= 0.85
    progress = min(1.0, t / 0.85)
    rx, ry = 86, 108
    # progress arc around the oval
    n = 120
    pts = []
    for i in range(int(n * progress) + 1):
        a = -math.pi / 2 + 2 * math.pi * i / n
        pts.append(f"{cx + (rx + 10) * math.cos(a):.1f},{cy + (ry + 10) * math.sin(a):.1f}")
    arc = (f'<polyline points="{" ".join(pts)}" fill="none" stroke="{BRAND}" stroke-width="6" stroke-linecap="round"/>'
           if len(pts) > 1 else "")
    track = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 10}" ry="{ry + 10}" fill="none" stroke="#E3E8EA" stroke-width="6"/>'
    window = (f'<clipPath id="c"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath>'
              f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{BRAND_LIGHT}"/>'
              f'<g clip-path="url(#c)">{face(cx + yaw * 6, cy - 6, 1.75, yaw)}</g>')
    arrows = ""
    if 0.14 < t < 0.42:
        arrows = f'<path d="M46 {cy - 14} 30 {cy} 46 {cy + 14}" {stroke(BRAND_DARK, 5)}/>'
    elif 0.52 < t < 0.8:
        arrows = f'<path d="M254 {cy - 14} 270 {cy} 254 {cy + 14}" {stroke(BRAND_DARK, 5)}/>'
    badge = ""
    if accepted:
        k = min(1.0, (t - 0.85) / 0.06)
        r = 22 * (0.6 + 0.4 * k)
        badge = (f'<circle cx="{cx + 70}" cy="{cy + 84}" r="{r + 4}" fill="#FFFFFF"/>'
                 f'<circle cx="{cx + 70}" cy="{cy + 84}" r="{r}" fill="{BRAND}"/>'
                 f'<path d="M{cx + 70 - r * 0.45} {cy + 84} l{r * 0.32} {r * 0.32} {r * 0.58} {-r * 0.6}" {stroke("#FFFFFF", 4.5)}/>')
    body = f'<rect width="{w}" height="{h}" fill="#FFFFFF"/>{track}{arc}{window}{arrows}{badge}'
    return svg(w, h, body)


def render(svg_text, target, scale=SCALE, tmpdir=None):
    source = Path(tmpdir) / (Path(target).stem + ".svg")
    source.write_text(svg_text, encoding="utf-8")
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "--format", "png", "--output", str(target), str(source)],
                   check=True)


def make_gif(target, tmpdir, frames=36, scale=2):
    images = []
    for i in range(frames):
        png = Path(tmpdir) / f"frame{i:02d}.png"
        render(instruction_frame(i / frames), png, scale, tmpdir)
        images.append(Image.open(png).convert("RGB"))
    # one shared palette keeps the colours steady from frame to frame
    palette = images[len(images) // 2].quantize(colors=128, method=Image.Quantize.MEDIANCUT)
    # median cut averages the background with the pale greens: give the page its exact white back
    colours = palette.getpalette()[:128 * 3]
    colours += [255, 255, 255] * (128 - len(colours) // 3)
    # (every near-white entry, as Pillow's palette lookup does not tell them apart reliably)
    for i in range(128):
        if min(colours[3 * i:3 * i + 3]) >= 246:
            colours[3 * i:3 * i + 3] = [255, 255, 255]
    palette = Image.new("P", (1, 1))
    palette.putpalette(colours + [0, 0, 0] * (256 - 128))
    frames_p = [im.quantize(palette=palette, dither=Image.Dither.NONE) for im in images]
    durations = [90] * frames
    durations[0] = 500
    durations[-1] = 900
    frames_p[0].save(target, save_all=True, append_images=frames_p[1:], duration=durations, loop=0,
                     optimize=False, disposal=1)


PICTURES = {
    "ic_back.png": lambda: ic_back(INK),
    "ic_back_capture.png": lambda: ic_back("#FFFFFF"),
    "ic_arrow_down.png": chevron_down,
    "ic_arrow_right.png": chevron_right,
    "ic_close.png": ic_close,
    "ic_x.png": ic_x,
    "ic_radio.png": lambda: ic_radio(False),
    "ic_radio_active.png": lambda: ic_radio(True),
    "ic_checked.png": ic_checked,
    "ic_checkbox_checked.png": lambda: ic_checkbox(True),
    "ic_checkbox_unchecked.png": lambda: ic_checkbox(False),
    "ic_check_success.png": ic_check_success,
    "ic_credit_card.png": ic_credit_card,
    "ic_home.png": ic_home,
    "ic_person.png": ic_person,
    "ic_point.png": ic_point,
    "ic_account.png": ic_account,
    "tvb_icon.png": tvb_icon,
    "ic_switch_camera.png": lambda: ic_switch_camera(INK),
    "ic_switch_camera_white.png": lambda: ic_switch_camera("#FFFFFF"),
    "ic_capture.png": lambda: ic_capture(BRAND, BRAND, "#FFFFFF"),
    "ic_capture_green.png": lambda: ic_capture("#FFFFFF", BRAND, "#FFFFFF"),
    "ic_capture_disabled.png": lambda: ic_capture(LINE, "#D0D0D0", "#FFFFFF"),
    "ic_success.png": ic_success,
    "bg_liveness_msg.png": bg_liveness_msg,
    "ic_liveness_avatar_1.png": ic_liveness_avatar,
    "zoom_in_zoom_out.png": zoom_in_zoom_out,
    "camera_temp.png": camera_temp,
    "liveness_face_bg.png": liveness_face_bg,
    "ic_step_three_cccd.png": ic_step_three_cccd,
    "img_bieuphi.png": img_bieuphi,
}


def main() -> int:
    out = Path(sys.argv[1]) / "images"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, draw in PICTURES.items():
            render(draw(), out / name, SCALE, tmp)
            print("image", name)
        make_gif(out / "liveness_instruction.gif", tmp)
        print("image liveness_instruction.gif")
    return 0


if __name__ == "__main__":
    sys.exit(main())
