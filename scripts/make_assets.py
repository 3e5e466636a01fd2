#!/usr/bin/env python3
"""Makes the sample game's textures and sounds. Every run gives the same pixels and samples.

The frame sizes and anchors used here are repeated in sample/data/databases/ResourceSet.xml.
"""

import argparse
from pathlib import Path

from assets import actors, backdrop, props, sounds, terrain

SAMPLE_DATA = Path(__file__).resolve().parent.parent / "sample" / "data"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("data", nargs="?", type=Path, default=SAMPLE_DATA,
                        help="the folder that receives textures/ and sounds/")
    data = parser.parse_args().data

    for folder in ("textures", "sounds"):
        (data / folder).mkdir(parents=True, exist_ok=True)
    for module in (actors, backdrop, props, terrain):
        for name, draw in module.TEXTURES.items():
            (data / "textures" / f"{name}.png").write_bytes(draw().to_png())
    for name, synthesise in sounds.SOUNDS.items():
        (data / "sounds" / f"{name}.wav").write_bytes(sounds.to_wav(synthesise()))


if __name__ == "__main__":
    main()
