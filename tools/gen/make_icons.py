#!/usr/bin/env python3
"""Draws the widget library's theme icons into resources/icons/silk/.

The collapsible sections' arrows (16 x 16, grey, or orange when the section
holds changed settings) and the progress window's wait, continue and stop
icons (32 x 32), and the glyphs of the image tools (crop window, geometry painter,
position picker, preview, compare, exposure and panorama windows; 32 x 32, listed in resources/views.qrc),
the post-processing dock's icons and its 30 ISO badges (64 x 20, "ISO" and the value on
green to red; listed in resources/mppostprocessing.qrc), the buttons of the
operator pages, preset, RAW, batch and timeline windows, the stencil painter's
and the sequence player's, the search fields' background, and the message
boxes' question, information, warning and error icons (48 x 48, the size the
style gives a message box icon, under the names the style asks the icon theme
for). Run from the repository root.
"""
import math
import os

import make_cursors  # the same PNG writer


def write(path, size, shade):
    make_cursors.SIZE = size
    pixels = [[shade(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
    with open(path, "wb") as f:
        f.write(make_cursors.png(pixels))


def arrow(up, colour):
    def shade(x, y):
        t = (y - 4) / 8.0 if up else (12 - y) / 8.0
        inside = 0 <= t <= 1 and abs(x - 8) <= 6 * t
        return colour + (255,) if inside else (0, 0, 0, 0)
    return shade


def wait(x, y):
    r = math.hypot(x - 16, y - 16)
    if 9 <= r <= 13:
        a = (math.atan2(y - 16, x - 16) + math.pi) / (2 * math.pi)
        g = int(90 + 150 * a)
        return (g, g, g, 255)
    return (0, 0, 0, 0)


def play(x, y):
    t = (x - 9) / 16.0
    return (110, 200, 110, 255) if 0 <= t <= 1 and abs(y - 16) <= 9 * (1 - t) else (0, 0, 0, 0)


def stop(x, y):
    return (210, 90, 90, 255) if 8 <= x <= 24 and 8 <= y <= 24 else (0, 0, 0, 0)


def question(x, y):
    r = math.hypot(x - 16, y - 16)
    return (90, 140, 210, 255) if r <= 13 and not (7 <= r <= 9 and y < 17) else (0, 0, 0, 0)


def about(x, y):
    r = math.hypot(x - 16, y - 16)
    inside_i = (15 <= x <= 17 and (12 <= y <= 24 or 8 <= y <= 10))
    if r <= 13 and not inside_i:
        return (90, 140, 210, 255)
    return (255, 255, 255, 255) if r <= 13 else (0, 0, 0, 0)


def smooth(inside, samples=4):
    """The colour inside(x, y) gives at each of samples x samples points of the
    pixel, averaged: shapes with soft edges."""
    def shade(x, y):
        total = [0.0, 0.0, 0.0, 0.0]
        for j in range(samples):
            for i in range(samples):
                c = inside(x - 0.5 + (i + 0.5) / samples, y - 0.5 + (j + 0.5) / samples)
                if c:
                    for k in range(3):
                        total[k] += c[k] * c[3]
                    total[3] += c[3]
        n = samples * samples
        if total[3] == 0:
            return (0, 0, 0, 0)
        return tuple(int(round(total[k] / total[3])) for k in range(3)) + (int(round(total[3] / n)),)
    return shade


def on_disc(colour, mark):
    """A 48 x 48 disc with a white mark(x, y) on it."""
    def inside(x, y):
        r = math.hypot(x - 24, y - 24)
        if r > 22:
            return None
        return (255, 255, 255, 255) if mark(x, y) else colour + (255,)
    return smooth(inside)


def question_mark(x, y):
    arc = 5.5 <= math.hypot(x - 24, y - 18) <= 10 and not (y > 18 and x < 24)
    stem = 21.5 <= x <= 26.5 and 25 <= y <= 31 or (x - 24) ** 2 + (y - 25) ** 2 <= 6.25 and y >= 22
    dot = math.hypot(x - 24, y - 36.5) <= 3
    return arc or stem or dot


def info_mark(x, y):
    return 21.5 <= x <= 26.5 and 20 <= y <= 37 or math.hypot(x - 24, y - 13) <= 3


def cross_mark(x, y):
    u, v = x - 24, y - 24
    return max(abs(u), abs(v)) <= 11 and (abs(u - v) <= 3.5 or abs(u + v) <= 3.5)


def warning(x, y):
    """A yellow triangle with a dark exclamation mark."""
    t = (y - 4) / 40.0
    if not (0 <= t <= 1 and abs(x - 24) <= 22 * t):
        return None
    mark = 21.8 <= x <= 26.2 and 16 <= y <= 33 - 0.05 * abs(x - 24) or math.hypot(x - 24, y - 38.5) <= 2.6
    return (40, 40, 40, 255) if mark else (240, 190, 40, 255)


# The message boxes' icons, under the names the style looks up in the theme.
MESSAGE_ICONS = (("dialog-question", on_disc((70, 120, 200), question_mark)),
                 ("dialog-information", on_disc((70, 120, 200), info_mark)),
                 ("dialog-warning", smooth(warning)),
                 ("dialog-error", on_disc((200, 50, 50), cross_mark)))


def gradient(index):
    """Preset i: a linear ramp at one of eight angles between two of seven colour pairs."""
    pairs = [((0, 0, 0), (255, 255, 255)), ((20, 40, 120), (250, 200, 80)), ((120, 20, 40), (240, 240, 120)),
             ((10, 90, 40), (200, 240, 200)), ((60, 20, 100), (250, 150, 200)), ((0, 80, 120), (255, 120, 40)),
             ((90, 60, 30), (220, 220, 250))]
    low, high = pairs[index // 8]
    angle = (index % 8) * math.pi / 4

    def shade(x, y):
        t = ((x - 16) * math.cos(angle) + (y - 16) * math.sin(angle)) / 32.0 + 0.5
        t = min(1.0, max(0.0, t))
        return tuple(int(a + (b - a) * t) for a, b in zip(low, high)) + (255,)
    return shade


def tool_glyph(shape, colour):
    """A 32 x 32 glyph of the image tools: a simple shape in one colour."""
    c = colour + (255,)
    none = (0, 0, 0, 0)

    def shade(x, y):
        dx, dy, r = x - 16, y - 16, math.hypot(x - 16, y - 16)
        inside = {
            "plus": (abs(dx) <= 2 and abs(dy) <= 11) or (abs(dy) <= 2 and abs(dx) <= 11),
            "minus": abs(dy) <= 2 and abs(dx) <= 11,
            "cross": abs(abs(dx) - abs(dy)) <= 2 and r <= 13,
            "disc": r <= 11,
            "ring": 9 <= r <= 12,
            "dot": r <= 4,
            "frame": 5 <= max(abs(dx), abs(dy)) <= 12 and min(abs(dx), abs(dy)) <= 12,
            "two": (r <= 7 and dx < 2) or (math.hypot(dx - 6, dy) <= 7),
            "halves": r <= 11 and dx < 0,
            "thirds": max(abs(dx), abs(dy)) <= 12 and (abs(abs(dx) - 4) <= 1 or abs(abs(dy) - 4) <= 1),
            "golden": max(abs(dx), abs(dy)) <= 12 and (abs(dx + 2) <= 1 or abs(dy + 2) <= 1),
            "spiral": abs(r - (4 + 8 * ((math.atan2(dy, dx) + math.pi) / (2 * math.pi)))) <= 1.5,
            "right": dx >= -10 and abs(dy) <= 11 - abs(dx + 10) * 0.5 and dx <= 11,
            "left": dx <= 10 and abs(dy) <= 11 - abs(dx - 10) * 0.5 and dx >= -11,
            "up": dy <= 10 and abs(dx) <= 11 - abs(dy - 10) * 0.5 and dy >= -11,
            "down": dy >= -10 and abs(dx) <= 11 - abs(dy + 10) * 0.5 and dy <= 11,
            "mirror_x": abs(dx) <= 1 or (abs(dy) <= 8 and 3 <= abs(dx) <= 11 and abs(dy) <= 11 - abs(dx)),
            "mirror_y": abs(dy) <= 1 or (abs(dx) <= 8 and 3 <= abs(dy) <= 11 and abs(dx) <= 11 - abs(dy)),
            "bar_bottom": abs(dx) <= 12 and 6 <= dy <= 11,
            "bar_top": abs(dx) <= 12 and -11 <= dy <= -6,
            "text_small": abs(dx) <= 5 and abs(dy) <= 5 and (abs(dy + 5) <= 1 or abs(dx) <= 1),
            "text_medium": abs(dx) <= 8 and abs(dy) <= 8 and (abs(dy + 8) <= 1.5 or abs(dx) <= 1.5),
            "text_large": abs(dx) <= 12 and abs(dy) <= 12 and (abs(dy + 12) <= 2 or abs(dx) <= 2),
            "pipette": abs(dx + dy) <= 3 and -10 <= dx <= 10 or math.hypot(dx - 8, dy + 8) <= 4,
            "curve": abs(dy + 11 * math.sin(dx / 8.0)) <= 1.5 and abs(dx) <= 13,
            "play": -8 <= dx <= 10 and abs(dy) <= 9 * (10 - dx) / 18.0,
            "split_v": max(abs(dx), abs(dy)) <= 12 and (dx < 0 or abs(dx) <= 1 or max(abs(dx), abs(dy)) >= 11),
            "split_h": max(abs(dx), abs(dy)) <= 12 and (dy < 0 or abs(dy) <= 1 or max(abs(dx), abs(dy)) >= 11),
            "split_d1": max(abs(dx), abs(dy)) <= 12 and (dx + dy < 0 or abs(dx + dy) <= 1.5 or max(abs(dx), abs(dy)) >= 11),
            "split_d2": max(abs(dx), abs(dy)) <= 12 and (dx - dy > 0 or abs(dx - dy) <= 1.5 or max(abs(dx), abs(dy)) >= 11),
        }[shape]
        return c if inside else none
    return shade


TOOL_ICONS = (
    ("Pipette", "pipette", (220, 220, 220)), ("PositionPicker", "cross", (220, 220, 220)),
    ("Spline_toClipboard", "right", (120, 180, 240)), ("Spline_fromClipboard", "left", (120, 180, 240)),
    ("Spline_save", "down", (120, 220, 140)), ("Spline_load", "up", (120, 220, 140)),
    ("CropFormatReset", "frame", (240, 160, 60)), ("CropHelplines_None", "frame", (200, 200, 200)),
    ("CropHelplines_GoldenerSchnitt", "golden", (230, 200, 90)), ("CropHelplines_Drittel", "thirds", (200, 200, 200)),
    ("CropHelplines_GoldenSpiral", "spiral", (230, 200, 90)), ("CropHelpLines_Center", "ring", (200, 200, 200)),
    ("CropHelplines_flipX", "mirror_x", (200, 200, 200)), ("CropHelplines_flipY", "mirror_y", (200, 200, 200)),
    ("CropTextBackground", "halves", (120, 120, 120)), ("CropTextSmall", "text_small", (230, 230, 230)),
    ("CropTextMedium", "text_medium", (230, 230, 230)), ("CropTextLarge", "text_large", (230, 230, 230)),
    ("CropTextBottom", "bar_bottom", (230, 230, 230)), ("CropTextTop", "bar_top", (230, 230, 230)),
    ("GeometryAddPositive", "plus", (128, 255, 128)), ("GeometryAddNegative", "minus", (255, 128, 128)),
    ("GeometryInvert", "halves", (200, 200, 200)), ("GeometryDuplicate", "two", (200, 200, 200)),
    ("GeometrySingleDelete", "cross", (255, 128, 128)), ("GeometryInvertAll", "ring", (200, 200, 200)),
    ("GeometryShowNone", "ring", (120, 120, 120)), ("GeometryShowSingle", "dot", (230, 230, 230)),
    ("GeometryShowAll", "disc", (230, 230, 230)), ("GeometrySelectNext", "right", (200, 200, 200)),
    ("GeometrySelectPrevious", "left", (200, 200, 200)),
    # The preview's tool-bar buttons.
    ("PreviewMode", "halves", (120, 200, 240)), ("PreviewMode_off", "halves", (110, 110, 110)),
    ("RealtimeMode", "play", (120, 220, 140)), ("RealtimeMode_off", "play", (110, 110, 110)),
    ("RealtimeModeRefresh", "ring", (120, 220, 140)), ("Zoom1to1", "frame", (220, 220, 220)),
    ("ZoomFit2Screen", "thirds", (220, 220, 220)), ("Geometrie", "plus", (200, 200, 200)),
    ("Mirror", "mirror_x", (200, 200, 200)), ("Flip", "mirror_y", (200, 200, 200)),
    ("RotateLeft", "left", (200, 200, 200)), ("RotateRight", "right", (200, 200, 200)),
    # The compare, exposure and panorama windows.
    ("CompareVertikal", "split_v", (200, 200, 200)), ("CompareHorizontal", "split_h", (200, 200, 200)),
    ("CompareDiagonal1", "split_d1", (200, 200, 200)), ("CompareDiagonal2", "split_d2", (200, 200, 200)),
    ("CompareVertikalFlipped", "split_v", (240, 160, 60)),
    ("CompareHorizontalFlipped", "split_h", (240, 160, 60)),
    ("CompareDiagonal1Flipped", "split_d1", (240, 160, 60)),
    ("CompareDiagonal2Flipped", "split_d2", (240, 160, 60)),
    ("CompareBufferFlip", "mirror_x", (240, 160, 60)), ("CompareLuminanceSelectOnOff", "halves", (230, 230, 230)),
    ("CompareLuminanceSelect1", "thirds", (230, 230, 230)), ("CompareLuminanceSelect2", "frame", (230, 230, 230)),
    ("CompareLuminanceSelect3", "ring", (230, 230, 230)), ("ExposureDelete", "cross", (255, 128, 128)),
    ("MouseInvertVertikal", "mirror_y", (200, 200, 200)), ("MouseInvertHorizontal", "mirror_x", (200, 200, 200)),
)

# The main window's actions and menus (16 x 16, drawn at half the glyph size).
ACTION_ICONS = (
    ("Varnholt", "disc", (240, 160, 60)), ("newProject", "plus", (230, 230, 230)),
    ("openProject", "up", (230, 200, 90)), ("Example1", "dot", (120, 200, 240)),
    ("Example2", "ring", (120, 200, 240)), ("Example3", "disc", (120, 200, 240)),
    ("saveProject", "down", (120, 220, 140)), ("saveProjectAs", "bar_bottom", (120, 220, 140)),
    ("loadImage", "up", (120, 200, 240)), ("batchbrowser", "thirds", (200, 200, 200)),
    ("saveResultImage", "down", (120, 200, 240)), ("ErgebnisbildDrucken", "frame", (230, 230, 230)),
    ("sendResultImageToOrvik", "right", (240, 160, 60)), ("sendResultImageTo_menu", "right", (200, 200, 200)),
    ("UndoSpeichern", "down", (230, 200, 90)), ("UndoLaden", "up", (230, 200, 90)),
    ("Timeline", "bar_bottom", (200, 200, 200)), ("SequencePlayer", "play", (200, 200, 200)),
    ("panorama", "split_h", (120, 200, 240)), ("CompareWindow", "split_v", (200, 200, 200)),
    ("ProgramQuit", "cross", (255, 128, 128)), ("postProcessing", "curve", (120, 220, 140)),
    ("rawdevelopment", "halves", (240, 160, 60)), ("ResetWindowPositions", "frame", (200, 200, 200)),
    ("properties", "ring", (200, 200, 200)), ("Web", "ring", (120, 200, 240)),
    ("Help", "dot", (120, 200, 240)), ("Statistic", "bar_bottom", (120, 220, 140)),
    ("Benchmark", "play", (240, 160, 60)), ("About", "dot", (230, 230, 230)),
    ("ShortCutWindow", "text_medium", (230, 230, 230)), ("RawFormatWindow", "text_large", (240, 160, 60)),
    ("help", "dot", (230, 230, 230)), ("showExifInfo", "text_small", (230, 230, 230)),
    ("histogramm", "curve", (230, 230, 230)), ("HideInterface", "frame", (120, 120, 120)),
    ("StyleSheetFree", "ring", (230, 230, 230)), ("FrameColor", "frame", (150, 150, 150)),
    ("AddonImport", "plus", (120, 220, 140)), ("AddonRemove", "minus", (255, 128, 128)),
    ("AddonInfo", "text_small", (120, 200, 240)), ("menuProject", "two", (230, 200, 90)),
    ("StyleMenu", "halves", (230, 230, 230)), ("RawModule", "thirds", (240, 160, 60)),
    ("ImageCrop", "frame", (240, 160, 60)), ("loadExposureLatitude", "two", (120, 200, 240)),
    ("editExposureLatitude", "halves", (120, 220, 140)),
) + tuple(("StyleSheet%d" % i, "disc", (30 * i + 20, 200 - 20 * i, 120)) for i in range(1, 8)) \
  + tuple(("FontSize%d" % i, ("text_small", "text_medium", "text_large")[i - 1], (230, 230, 230))
          for i in range(1, 4)) \
  + tuple(("UndoLaden%02d" % i, "up", (230, 200 - 10 * i, 90)) for i in range(1, 11)) \
  + (("UndoLaden10p", "up", (255, 90, 90)),)

# The stencil painter's and the sequence player's buttons (32 x 32, listed in
# resources/views.qrc).
PAINTER_PLAYER_ICONS = (
    ("StencilNew", "plus", (120, 220, 140)), ("StencilBestMatch", "dot", (240, 160, 60)),
    ("StencilDelete", "minus", (255, 128, 128)), ("StencilDeleteAll", "cross", (255, 128, 128)),
    ("StencilRecalcAll", "ring", (240, 160, 60)), ("StencilActive", "disc", (120, 220, 140)),
    ("StencilShowSources", "two", (120, 200, 240)), ("StencilShowVariation", "halves", (230, 230, 230)),
    ("SequenceEnableBlend", "halves", (120, 200, 240)), ("SequenceFlipFlop", "mirror_x", (200, 200, 200)),
    ("SequenceForward", "right", (200, 200, 200)), ("SequenceBackward", "left", (200, 200, 200)),
    ("SequencePlay", "play", (120, 220, 140)),
)

# The presets dock's unselected favourite mark (32 x 32, listed in
# resources/mppostprocessing.qrc).
PRESET_BATCH_ICONS = (("PresetFavouriteUnselected", "ring", (120, 120, 120)),)

# The options window's and the HDR operator dock's buttons (32 x 32).
DIALOG_ICONS = (
    ("SetDefault", "ring", (230, 200, 90)), ("PfeilRechts", "right", (200, 200, 200)),
    ("HDRMode1", "halves", (200, 200, 200)), ("HDRMode2", "thirds", (240, 160, 60)),
    ("KontextMenuToDefault", "ring", (230, 200, 90)), ("PluginSendTo", "right", (120, 220, 140)),
    ("PluginCancel", "cross", (255, 128, 128)), ("TiefenkarteSpeichern", "down", (120, 200, 240)),
)


# The RAW development windows: the module's rows and category buttons, the
# import options' motifs and bottom buttons.
RAW_ICONS = (
    ("Reset", "left", (240, 160, 60)), ("Save", "down", (120, 220, 140)), ("AutoProfile", "dot", (240, 160, 60)),
    ("RAWadjust_grid", "thirds", (220, 220, 220)), ("RAWToDefault", "ring", (240, 160, 60)),
    ("RAWDisplayQuality", "disc", (220, 220, 220)), ("RAWPreviewMode", "halves", (120, 200, 240)),
    ("RAWPreviewMode_off", "halves", (110, 110, 110)), ("Continue", "play", (120, 220, 140)), ("Raw_Cat00_All", "frame", (220, 220, 220)),
    ("Raw_Cat01_WhiteBalance", "halves", (240, 200, 140)), ("Raw_Cat02_DeNoise", "dot", (200, 200, 200)),
    ("Raw_Cat03_ColorBalance", "two", (120, 200, 240)), ("Raw_Cat04_Luminance", "disc", (240, 240, 200)),
    ("Raw_Cat05_Detail", "cross", (220, 220, 220)), ("Raw_Cat06_Color", "disc", (240, 120, 120)),
    ("Raw_Cat07_Palette", "ring", (120, 220, 140)), ("Raw_Cat08_Verzeichnung", "spiral", (200, 200, 200)),
    ("Raw_Cat09_General", "plus", (200, 200, 200)), ("Raw_Cat10_FX", "golden", (230, 200, 90)),
) + tuple(("ImageType_%s" % name, shape, (200, 200, 200)) for name, shape in (
    ("01_Landschaft", "bar_bottom"), ("02_Architektur", "frame"), ("03_Nachtaufnahme", "dot"),
    ("04_Portrait", "disc"), ("05_Gewoelbe", "up"), ("06_Innenraum", "thirds"), ("07_Botanik", "spiral"),
    ("08_Gewaesser", "curve"), ("09_Makroaufnahme", "ring")))

# The post-processing dock: list menus, layer states, noise area (32 x 32); its
# reset and export icons are the dialog icons above.
_ON, _OFF, _RED = (120, 220, 140), (120, 120, 120), (255, 128, 128)
_CATEGORIES = (("Enhance", (248, 255, 57)), ("Geometry", (118, 255, 57)), ("Luminance", (57, 255, 211)),
               ("Color", (57, 99, 255)), ("Smooth", (187, 57, 255)), ("Artistic", (255, 57, 178)))
DOCK_ICONS = (
    ("KontextMenuTMadd", "plus", _ON), ("FilterListAllActive", "disc", _ON),
    ("FilterListAllInActive", "ring", _OFF), ("KontextMenuInactive", "ring", _ON),
    ("KontextMenuActive", "disc", _OFF), ("StacklistAllActive", "disc", _ON),
    ("StacklistUptothis", "bar_top", _ON), ("StacklistOnlythis", "dot", _ON),
    ("StacklistAllInActive", "ring", _OFF), ("KontextMenuDuplicate", "two", (200, 200, 200)),
    ("KontextMenuTop", "up", (200, 200, 200)),
    ("KontextMenuBottom", "down", (200, 200, 200)), ("KontextMenuDelete", "minus", _RED),
    ("KontextMenuDeleteAll", "cross", _RED),
    ("Layer_00_normal", "frame", (200, 200, 200)), ("Layer_01_lighten", "frame", (240, 160, 60)),
    ("Layer_00_normal+selective", "halves", (200, 200, 200)),
    ("Layer_01_lighten+selective", "halves", (240, 160, 60)), ("Layer_xx_impossible", "cross", _OFF),
    ("NoiseShowAreas", "thirds", (230, 230, 230)), ("NoisePresetSelect", "disc", _ON),
    ("NoisePresetSelectSharpen", "plus", _ON), ("NoiseCustomSelect", "ring", (230, 200, 90)),
    ("DeNoiseRGB_Auto", "halves", (200, 200, 200)), ("DeNoiseRGB_weiss", "disc", (240, 240, 240)),
    ("DeNoiseRGB_rot", "disc", (230, 60, 60)), ("DeNoiseRGB_orange", "disc", (240, 150, 50)),
    ("DeNoiseRGB_gelb", "disc", (230, 220, 60)), ("DeNoiseRGB_grun", "disc", (70, 200, 70)),
    ("DeNoiseRGB_cyan", "disc", (60, 210, 210)), ("DeNoiseRGB_blau", "disc", (70, 90, 230)),
    ("DeNoiseRGB_violett", "disc", (190, 70, 220)), ("DeNoiseRGB_Eye", "ring", (240, 240, 240)),
    ("DeNoiseRGB_01ShowRGB", "disc", (200, 200, 200)), ("DeNoiseRGB_02ShowLum", "halves", (200, 200, 200)),
    ("DeNoiseRGB_03ShowCol", "ring", (240, 150, 50)), ("DeNoiseRGB_04ShowRed", "disc", (230, 60, 60)),
    ("DeNoiseRGB_05ShowGreen", "disc", (70, 200, 70)), ("DeNoiseRGB_06ShowBlue", "disc", (70, 90, 230)),
    ("DeNoiseRGB_07ShowDifference", "split_d1", (200, 200, 200)),
) + tuple(("FilterList%s%s" % (word, state), "disc" if state == "Active" else "ring",
           colour if state == "Active" else _OFF)
          for word, colour in _CATEGORIES for state in ("Active", "InActive"))

# Buttons of the operator pages, the preset windows, the RAW module, the
# batch window and the timeline (32 x 32).
PAGE_ICONS = (
    ("GeometryEdit", "frame", (200, 200, 200)), ("GeometryCopy", "two", (200, 200, 200)),
    ("GeometryPaste", "down", (200, 200, 200)), ("GeometryDelete", "cross", _RED),
    ("TextureSelect", "thirds", (230, 200, 90)), ("AddonItem", "plus", (120, 200, 240)),
    ("AddonItemPart", "halves", (120, 200, 240)), ("PresetFavourite", "disc", (240, 200, 60)),
    ("PresetCombine", "two", (230, 200, 90)), ("PresetCombineAdd", "plus", (230, 200, 90)),
    ("ShopPage", "ring", (120, 200, 240)), ("Anwenden", "play", _ON), ("Unbearbeitet", "halves", _OFF),
    ("BatchSeriesLoad", "up", (120, 200, 240)), ("ResetTextFilter", "cross", (200, 200, 200)),
    ("batch", "thirds", (200, 200, 200)), ("TimelineLoad", "up", (230, 200, 90)),
    ("TimelineDelete", "cross", _RED), ("LayerModeBrowser", "thirds", (230, 230, 230)),
)

# The noise badges: the ISO steps of the noise display, green (low) to red.
ISO_STEPS = (50, 80, 100, 125, 200, 250, 400, 500, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400,
             8000, 10000, 12800, 25600, 51200, 102400, 204800, 409600, 819200, 1000000, 2000000, 4000000)

# A 3 x 5 pixel font for the badges.
FONT = {
    "0": ("111", "101", "101", "101", "111"), "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"), "3": ("111", "001", "111", "001", "111"),
    "4": ("101", "101", "111", "001", "001"), "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"), "7": ("111", "001", "010", "010", "010"),
    "8": ("111", "101", "111", "101", "111"), "9": ("111", "101", "111", "001", "111"),
    "I": ("111", "010", "010", "010", "111"), "S": ("111", "100", "111", "001", "111"),
    "O": ("111", "101", "101", "101", "111"), "M": ("101", "111", "111", "101", "101"),
    " ": ("000", "000", "000", "000", "000"),
}


def iso_badge_name(step):
    iso = ISO_STEPS[step]
    if step == 0:
        return "iso000000"
    if iso >= 1000000:
        return "iso%dmillion" % (iso // 1000000)
    return "iso%06d" % iso


def iso_badge(step):
    """64 x 20: "ISO" and the value in white on a colour from green to red."""
    iso = ISO_STEPS[step]
    text = "ISO " + ("%dM" % (iso // 1000000) if iso >= 1000000 else str(iso))
    scale = 2 if len(text) * 8 <= 60 else 1
    width = len(text) * 4 * scale - scale
    left, top = (64 - width) // 2, (20 - 5 * scale) // 2
    t = step / 29.0
    back = (int(min(1.0, 2 * t) * 220), int(min(1.0, 2 * (1 - t)) * 200), 40, 255)
    pixels = []
    for y in range(20):
        row = []
        for x in range(64):
            gx, gy = (x - left) // scale, (y - top) // scale
            lit = False
            if 0 <= gy < 5 and x >= left and 0 <= gx < len(text) * 4:
                col = gx % 4
                lit = col < 3 and FONT[text[gx // 4]][gy][col] == "1"
            border = x == 0 or y == 0 or x == 63 or y == 19
            row.append((255, 255, 255, 255) if lit else (60, 60, 60, 255) if border else back)
        pixels.append(row)
    return pixels


def check_box(checked, frame, fill):
    """A 13 x 13 check box: a frame, and a tick when checked."""
    def shade(x, y):
        if x < 1 or y < 1 or x > 12 or y > 12:
            return (0, 0, 0, 0)
        if x < 2 or y < 2 or x > 11 or y > 11:
            return frame + (255,)
        tick = checked and (abs(y - (x + 4)) <= 1.2 and x <= 6 or abs(y - (16 - x)) <= 1.2 and x >= 5)
        return (240, 240, 240, 255) if tick else fill + (255,)
    return shade


def down_arrow(colour):
    def shade(x, y):
        inside = 3 <= y <= 8 and abs(x - 6.5) <= (8.5 - y)
        return colour + (255,) if inside else (0, 0, 0, 0)
    return shade


# The style sheet's check-box and combo-box images (13 x 13, resource root).
STYLE_IMAGES = tuple(
    ("checkbox_%s%s" % (("checked" if c else "unchecked"), suffix), check_box(c, frame, fill))
    for c in (True, False)
    for suffix, frame, fill in (("", (30, 30, 30), (90, 90, 90)), ("_disabled", (60, 60, 60), (70, 70, 70)),
                                ("_hover", (30, 30, 30), (120, 120, 120)),
                                ("_pressed", (30, 30, 30), (60, 60, 60)))) + (
    ("combobox_downarrow", down_arrow((200, 200, 200))), ("combobox_downarrow_on", down_arrow((240, 160, 60))))


def search_field(width=640, height=22):
    """The search fields' background (resource root): a faint magnifier at the
    left end of a transparent strip wide enough that it does not repeat."""
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            dx, dy = x + 0.5 - 9, y + 0.5 - 9
            r = math.hypot(dx, dy)
            handle = 0 <= dx - 4 <= 6 and abs((dx - 4) - (dy - 4)) <= 1.2 and dy >= 3
            row.append((200, 200, 200, 120) if 4 <= r <= 6 or handle else (0, 0, 0, 0))
        pixels.append(row)
    return pixels


def half(shade):
    return lambda x, y: shade(2 * x, 2 * y)


if __name__ == "__main__":
    base = os.path.join("resources", "icons", "silk")
    for size in ("16x16", "32x32"):
        os.makedirs(os.path.join(base, size), exist_ok=True)
    grey, orange = (200, 200, 200), (240, 160, 60)
    for name, up, colour in (("CollapsableArrowUp", True, grey), ("CollapsableArrowDown", False, grey),
                             ("CollapsableArrowUp_Changed", True, orange),
                             ("CollapsableArrowDown_Changed", False, orange)):
        write(os.path.join(base, "16x16", name + ".png"), 16, arrow(up, colour))
    for name, shade in (("ProgressWait", wait), ("ProgressContinue", play), ("ProgressStop", stop),
                        ("help", question)):
        write(os.path.join(base, "32x32", name + ".png"), 32, shade)
    write(os.path.join(base, "32x32", "About.png"), 32, about)
    for i in range(56):
        write(os.path.join(base, "32x32", "Gradient%02d.png" % (i + 1)), 32, gradient(i))
    for name, shape, colour in TOOL_ICONS:
        write(os.path.join(base, "32x32", name + ".png"), 32, tool_glyph(shape, colour))
    for name, shape, colour in PAINTER_PLAYER_ICONS + PRESET_BATCH_ICONS:
        write(os.path.join(base, "32x32", name + ".png"), 32, tool_glyph(shape, colour))
    for name, shape, colour in DIALOG_ICONS:
        write(os.path.join(base, "32x32", name + ".png"), 32, tool_glyph(shape, colour))
    for name, shape, colour in RAW_ICONS:
        write(os.path.join(base, "32x32", name + ".png"), 32, tool_glyph(shape, colour))
    for name, shape, colour in ACTION_ICONS:
        write(os.path.join(base, "16x16", name + ".png"), 16, half(tool_glyph(shape, colour)))
    for name, shape, colour in DOCK_ICONS + PAGE_ICONS:
        write(os.path.join(base, "32x32", name + ".png"), 32, tool_glyph(shape, colour))
    os.makedirs(os.path.join(base, "48x48"), exist_ok=True)
    for name, shade in MESSAGE_ICONS:
        write(os.path.join(base, "48x48", name + ".png"), 48, shade)
    os.makedirs(os.path.join(base, "64x20"), exist_ok=True)
    for step in range(len(ISO_STEPS)):
        with open(os.path.join(base, "64x20", iso_badge_name(step) + ".png"), "wb") as f:
            f.write(make_cursors.png(iso_badge(step)))
    for name, shade in STYLE_IMAGES:
        write(os.path.join("resources", name + ".png"), 13, shade)
    with open(os.path.join("resources", "FilterSearch.png"), "wb") as f:
        f.write(make_cursors.png(search_field()))
