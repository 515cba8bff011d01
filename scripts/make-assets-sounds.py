#!/usr/bin/python3
"""Speaks the liveness screen's Vietnamese voice prompts into assets/sounds/*.mp3.

Each prompt says the guidance line the screen shows at the same moment, so what the customer
reads and hears agree. espeak-ng's Northern Vietnamese voice speaks it; sox trims the silence,
takes off the low rumble and the hiss, evens the loudness and adds short fades, so the prompts
sound alike and never click; lame encodes a small mono MP3.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

PROMPTS = {
    "intro": "Video sẽ tự động bắt đầu, vui lòng giữ nguyên khuôn mặt",
    "no_face": "Đưa mặt vào khung hình",
    "two_face": "Nhiều khuôn mặt trong hình",
    "closer": "Đưa mặt lại gần hơn",
    "no_mask": "Hãy bỏ khẩu trang",
    "cover": "Khuôn mặt bị che",
    "sunglasses": "Hãy bỏ kính",
    "center": "Đưa mặt vào giữa khung hình",
    "turn_left": "Quay sang trái",
    "turn_right": "Quay sang phải",
    "stay_still": "Giữ nguyên khuôn mặt",
    "uploading": "Đang xử lý video",
}

VOICE = "vi+f3"      # Northern Vietnamese, a clear female variant
SPEED = 150          # words per minute: unhurried, as a guidance voice should be
PITCH = 55


def run(*args: str) -> None:
    subprocess.run(args, check=True)


def main() -> int:
    out = Path(sys.argv[1]) / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in PROMPTS.items():
            raw = Path(tmp) / f"{name}.raw.wav"
            shaped = Path(tmp) / f"{name}.wav"
            run("espeak-ng", "-v", VOICE, "-s", str(SPEED), "-p", str(PITCH), "-w", str(raw), text)
            # -R: repeatable dither, so an unchanged prompt comes out byte for byte the same
            run("sox", "-R", str(raw), "-r", "44100", "-c", "1", str(shaped),
                "gain", "-4", "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                "highpass", "110", "lowpass", "7500", "equalizer", "2800", "1.2q", "2",
                "compand", "0.01,0.2", "-60,-60,-30,-18,0,-6", "-4", "-90", "0.05",
                "fade", "t", "0.01", "reverse", "fade", "t", "0.06", "reverse",
                "gain", "-n", "-1.5", "pad", "0.08", "0.25")
            target = out / f"{name}.mp3"
            run("lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain",
                "--tt", text, str(shaped), str(target))
            print("sound", target.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
