#!/usr/bin/env python3
"""Writes the shipped post-processing presets into resources/presets/.

Every preset is a chain of operators from the built-in operator catalogue
(resources/operators/PPOperators.xml): each operator starts from the
catalogue's starting rows and the table below changes single slider rows.
The files are committed; the build copies them into the program's
settings/ folder. Run from the repository root.

The 30 "percent" presets denoise more strongly from ISO step to ISO step;
the 30 "sharpen" presets are the same chains with a luminance sharpening
added. Their display names are "ISO <value>", so a tile's title reads the
translated category caption, a blank and "ISO <value>" in every language.
"""
import math
import os
import struct
import xml.etree.ElementTree as ET

CATALOGUE = "resources/operators/PPOperators.xml"
OUT = "resources/presets"

# The ISO steps of the noise display, lowest first.
ISO_STEPS = [50, 80, 100, 125, 200, 250, 400, 500, 800, 1000, 1250, 1600, 2000, 2500, 3200,
             4000, 5000, 6400, 8000, 10000, 12800, 25600, 51200, 102400, 204800, 409600,
             819200, 1000000, 2000000, 4000000]

# Row kinds in the catalogue's parameter order (tag, kind value).
CONTROL_TAGS = [("slider", 0), ("position", 1), ("line", 4), ("spline", 2), ("color", 3),
                ("combo", 5), ("geometry", 6)]
OPERATOR_TYPES = {"tonemapping": 0, "enhance": 1, "geometry": 2, "exposure": 3, "color": 4,
                  "smooth": 5, "artwork": 6}
# The curve pickers' presets the shipped operators start with: family 1,
# preset 1 is the flat mask (every point at 1).
SPLINE_PRESETS = {(1, 1): [0.0, 1.0, 0.2, 1.0, 0.4, 1.0, 0.6, 1.0, 0.8, 1.0, 1.0, 1.0]}

LUM_HD = "MP_calcPixelDeNoiseLumHD"
COLOR = "MP_calcPixelDeNoiseColor"
SHARPEN = "MP_calcPixelHDLumSharpen"
MEDIAN = "MP_calcPixelDeNoiseMedian"
BANDING = "MP_calcPixelDeNoiseBanding"
LOCAL_CONTRAST = "MP_calcPixelLocalContrast"
COLOR_INTENSITY = "MP_calcPixelColorIntensity"
SOFT_CONTRAST = "MP_calcPixelSoftContrast"
BASIC_TOOLS = "MP_calcPixelBasicTools"

FIRST_STAMP = 1704067200  # 2024-01-01 00:00:00 UTC; one second per preset


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def encode(value):
    """The file's integer form of a row value: value x 1000 rounded to the nearest,
    as the program's preset writer stores it."""
    scaled = math.floor(f32(value) * 1000.0 + 0.5)
    return 0 if not scaled > 0.0 else min(int(scaled), 4294967295)


def slider_start(control):
    low, high = int(control.get("min")), int(control.get("max"))
    if high <= low:
        return 0.0
    span = float(high) - float(low)
    return f32(math.trunc(span * f32(float(control.get("default")))) / span)


def starting_row(kind, control):
    values = [0.0] * 256
    if kind == 0:
        values[0] = slider_start(control)
    elif kind == 1:
        values[0], values[1] = f32(float(control.get("x"))), f32(float(control.get("y")))
    elif kind == 4:
        for i, name in enumerate(("x1", "y1", "x2", "y2")):
            values[i] = f32(float(control.get(name)))
    elif kind == 2:
        key = (int(control.get("category")), int(control.get("default")))
        if key not in SPLINE_PRESETS:
            raise SystemExit("curve preset %s not known to the generator" % (key,))
        values[:12] = SPLINE_PRESETS[key]
    elif kind == 3:
        for i, name in enumerate(("r", "g", "b")):
            values[2 + i] = f32(float(control.get(name)))
    elif kind == 5:
        values[1] = 100.0
    return kind, [encode(v) for v in values]


def read_catalogue():
    operators = {}
    for op in ET.parse(CATALOGUE).getroot().iter("operator"):
        operators[op.get("kernel")] = {
            "type": OPERATOR_TYPES.get(op.get("type"), 0),
            "flags": [op.get(k) for k in ("precalcSmooth", "readBWpoint", "calcBW",
                                           "calcGradation")],
            "element": op,
        }
    return operators


def step_fraction(step):
    return step / float(len(ISO_STEPS) - 1)


def denoise_chain(step):
    t = step_fraction(step)
    return [(LUM_HD, {0: 0.05 + 0.95 * t}), (COLOR, {1: 0.2 + 0.8 * t})]


def library():
    """(file stem, category, display name, search tag, chain) of every preset."""
    presets = [("000_standard", "percent", "Standard", "", [(LUM_HD, {}), (COLOR, {})])]
    for step, iso in enumerate(ISO_STEPS):
        presets.append(("1%02d_percent_iso%07d" % (step, iso), "percent", "ISO %d" % iso, "",
                        denoise_chain(step)))
    for step, iso in enumerate(ISO_STEPS):
        sharpen = (SHARPEN, {0: 0.5 - 0.3 * step_fraction(step)})
        presets.append(("2%02d_sharpen_iso%07d" % (step, iso), "sharpen", "ISO %d" % iso,
                        "", denoise_chain(step) + [sharpen]))
    presets += [
        ("301_jpg_light", "jpg", "JPEG leicht", "JPEG", [(LUM_HD, {0: 0.2}), (COLOR, {1: 0.4})]),
        ("302_jpg_artefacts", "jpg", "JPEG Artefakte", "JPEG, Artefakte",
         [(MEDIAN, {0: 0.3}), (LUM_HD, {0: 0.3}), (COLOR, {1: 0.6})]),
        ("303_jpg_strong", "jpg", "JPEG stark", "JPEG, Rauschen",
         [(LUM_HD, {0: 0.7}), (COLOR, {1: 0.9})]),
        ("401_raw_standard", "raw", "RAW Standard", "RAW, Schärfen",
         [(LUM_HD, {0: 0.35}), (COLOR, {1: 0.6}), (SHARPEN, {0: 0.3})]),
        ("402_raw_high_iso", "raw", "RAW hohe ISO", "RAW, Rauschen",
         [(BANDING, {1: 0.5}), (LUM_HD, {0: 0.8}), (COLOR, {1: 1.0})]),
        ("403_raw_details", "raw", "RAW Details", "RAW, Details",
         [(LUM_HD, {0: 0.25}), (COLOR, {1: 0.5}), (LOCAL_CONTRAST, {1: 0.55})]),
        ("501_mobile", "mobile", "Smartphone", "Smartphone, Rauschen",
         [(LUM_HD, {0: 0.5}), (COLOR, {1: 0.8}), (COLOR_INTENSITY, {0: 0.6})]),
        ("502_mobile_night", "mobile", "Smartphone Nacht", "Smartphone, Nacht",
         [(LUM_HD, {0: 0.9}), (COLOR, {1: 1.0}), (BASIC_TOOLS, {0: 0.55})]),
        ("601_web_clear", "web", "Web klar", "Web, Schärfen",
         [(LUM_HD, {0: 0.3}), (COLOR, {1: 0.5}), (SHARPEN, {0: 0.6})]),
        ("602_web_soft", "web", "Web weich", "Web",
         [(LUM_HD, {0: 0.5}), (COLOR, {1: 0.7}), (SOFT_CONTRAST, {})]),
    ]
    return presets


def write_rows(lines, rows):
    """Rows of encoded values; zeros are left out as the preset writer does."""
    for j, (kind, values) in enumerate(rows):
        group = "Parameter_%x" % j
        lines.append("%s\\eType=%d" % (group, kind))
        used = max([i + 1 for i, v in enumerate(values) if v != 0], default=0)
        for i in range(used):
            if values[i] != 0:
                lines.append("%s\\pfValues\\%d\\uiValue=%d" % (group, i + 1, values[i]))
        lines.append("%s\\pfValues\\size=%d" % (group, used))


def preset_text(catalogue, stamp, category, name, tag, chain):
    lines = ["[General]", "TimeStamp=%d" % stamp, "DisplayName=%s" % name,
             "Category=%s" % category, "SearchTag=%s" % (('"%s"' % tag) if "," in tag else tag),
             "VersionMajor=1", "VersionMinor=21", "VersionBuild=2653", "VersionFamily=5"]
    for k, (kernel, sliders) in enumerate(chain):
        op = catalogue[kernel]
        rows = [starting_row(kind, c) for tag, kind in CONTROL_TAGS
                for c in op["element"].iter(tag)]
        for index, position in sliders.items():
            assert rows[index][0] == 0, (kernel, index)
            rows[index][1][0] = int(round(position * 1000.0))
        flags = op["flags"]
        lines += ["", "[Operator_%06d]" % k, "Kernel=%s" % kernel, "eType=%d" % op["type"],
                  "bActive=true", "iprecalcSmooth=%s" % flags[0],
                  "bReadBWPoint=%s" % ("true" if flags[1] == "1" else "false"),
                  "bCalcBW=%s" % ("true" if flags[2] == "1" else "false"),
                  "bCalcGradation=%s" % ("true" if flags[3] == "1" else "false")]
        write_rows(lines, rows)
    return "\n".join(lines) + "\n"


def main():
    catalogue = read_catalogue()
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        if name.startswith("mirevalpp_v2_") and name.endswith(".ini"):
            os.remove(os.path.join(OUT, name))
    for index, (stem, category, name, tag, chain) in enumerate(library()):
        text = preset_text(catalogue, FIRST_STAMP + index, category, name, tag, chain)
        with open(os.path.join(OUT, "mirevalpp_v2_%s.ini" % stem), "w", encoding="utf-8",
                  newline="\n") as out:
            out.write(text)


if __name__ == "__main__":
    main()
