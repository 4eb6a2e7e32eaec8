// The crop window's aspect presets: 72 width-to-height ratios in groups,
// the record that turns a preset into a width and a height, and the item
// list of the aspect combo.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class CAspectRatio {
public:
    // Values and order are fixed; only the first three have names of use.
    enum ERatios {
        eFREE = 0,
        eIMAGE = 1,    // the current image's own ratio A : B
        eFREE_AB = 2,  // starting point of typed values
        eCOUNT = 72,
    };

    struct SItem {
        bool separator = false;
        int value = 0;
        QString text;
    };

    int preset = eFREE;
    float A = 1.0f;
    float B = 1.0f;
    float width = -1.0f;
    float height = -1.0f;

    // Width and height each clamped into 1 .. 999.99.
    void Set(float w, float h, int value);
    // The preset's two sides; a value outside 0 .. 71 leaves -1, -1 and the
    // preset as it was.
    void SetPreset(int value);
    // width / height; -1 for Free or a side not above 0.
    float Ratio() const;
    // A and B from the image's size (1 and 1 without an image).
    void SetImageSize(int w, int h);

    // The translated text of a preset.
    static QString ItemText(int value);
    // The combo's items in order with separators; only Free when the crop
    // selection is disabled.
    static QList<SItem> Items(bool enabled);
    // Typed values held so that the frame cannot shrink below its minimum:
    // which 0 (A changed) limits B, which 1 (B changed) limits A, both
    // rounded to two decimals. False (nothing changed) for another which.
    static bool LimitValues(int which, float& a, float& b, float minimumRatio, float maximumRatio);
};

Q_DECLARE_METATYPE(CAspectRatio::ERatios)
