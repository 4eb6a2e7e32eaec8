// The three luminance-weight sliders of the options' calculation page and
// how their positions reach the engine: each slider holds a whole percent in
// steps of 5, and the engine receives value / 100 per channel.
#pragma once

#include <array>

class HDRSlider;
class QWidget;

class CLuminanceWeights {
public:
    // Builds the red, green and blue sliders as children of page, at the
    // "HDTV" preset.
    explicit CLuminanceWeights(QWidget* page);

    HDRSlider* slider(int channel) const { return m_pSliders[channel]; }

    // Puts the sliders to an engine preset (1 linear, 2 HDTV, 3 SDTV);
    // nothing reaches the engine.
    void setPreset(int preset);
    // Puts the sliders to the quantised weights, then passes them on.
    void setWeights(float r, float g, float b);
    // Passes the slider positions to the engine, which normalises them.
    void apply() const;
    // After the user moved slider sender: shares what it leaves of 100 %
    // among the other two in their proportion (evenly when both are about
    // 0), then sets sender to what they leave after quantisation.
    void balance(int sender);

private:
    void setPositions(float r, float g, float b);

    std::array<HDRSlider*, 3> m_pSliders{};
};
