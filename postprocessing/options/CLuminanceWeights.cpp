/*
 * Owns the red, green and blue luminance-weight sliders, built on the given page and started at
 * preset 2. setPreset and setPositions only move the sliders. apply and setWeights send the
 * positions, divided by 100, to the engine. balance keeps the three positions summing to one after
 * the user moves one of them.
 */
#include "CLuminanceWeights.h"

#include "GUI/HDRSlider.h"
#include "engine/MP_State.h"

#include <QCoreApplication>

namespace {

constexpr int kHdtvPreset = 2;

// Each slider runs 0..100 "%" with default 50. The caption is translated in the HDROptionsWindow
// context, matching its QT_TRANSLATE_NOOP marks, and the tool tip is the plain given text.
HDRSlider* makeSlider(QWidget* page, const char* caption, const char* gradient, const char* toolTip)
{
    auto* slider = new HDRSlider(page, QCoreApplication::translate("HDROptionsWindow", caption),
                                 QString(), QString(), QStringLiteral("%"), 0, 100,
                                 HDRSlider::automaticSingleStep(0, 100), 5, true,
                                 QLatin1String(gradient), false);
    slider->setDefaultValue(50);
    slider->setToolTip(QLatin1String(toolTip));
    return slider;
}

} // namespace

CLuminanceWeights::CLuminanceWeights(QWidget* page)
{
    m_pSliders[0] = makeSlider(page, QT_TRANSLATE_NOOP("HDROptionsWindow", "Rot"),
                               "stop:0 #080000, stop:1 #f80000", "m_pLuminanceRSlider");
    m_pSliders[1] = makeSlider(page, QT_TRANSLATE_NOOP("HDROptionsWindow", "Grün"),
                               "stop:0 #000800, stop:1 #00f800", "m_pLuminanceGSlider");
    m_pSliders[2] = makeSlider(page, QT_TRANSLATE_NOOP("HDROptionsWindow", "Blau"),
                               "stop:0 #000008, stop:1 #0000f8", "m_pLuminanceBSlider");
    setPreset(kHdtvPreset);
}

void CLuminanceWeights::setPreset(int preset)
{
    // Presets outside 1..3 return early, so the engine preset lookup is never asked for them.
    if (preset < 1 || preset > 3)  // "Benutzer": the sliders stay
        return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_GetLumWeightPreset(preset, &r, &g, &b);
    setPositions(r, g, b);
}

void CLuminanceWeights::setWeights(float r, float g, float b)
{
    setPositions(r, g, b);
    apply();
}

void CLuminanceWeights::apply() const
{
    // A slider at 35 sends 0.35 for its channel.
    MP_SetLumWeights(float(m_pSliders[0]->value()) / 100.0f, float(m_pSliders[1]->value()) / 100.0f,
                     float(m_pSliders[2]->value()) / 100.0f);
}

void CLuminanceWeights::balance(int sender)
{
    // The other two sliders, in red, green, blue order.
    HDRSlider* const first = m_pSliders[sender == 0 ? 1 : 0];
    HDRSlider* const second = m_pSliders[sender == 2 ? 1 : 2];
    // Example: red is moved to 0.50 while green is 0.40 and blue is 0.20, so rest is 0.5 and
    // others is 0.6.
    const float rest = 1.0f - m_pSliders[sender]->valueNormalized();
    const float others = first->valueNormalized() + second->valueNormalized();
    // When both other sliders are about zero, their proportion means nothing, so the rest is split
    // evenly: red at 0.6 gives green and blue 0.2 each.
    if (others <= 0.01f) {
        first->setValueNormalized(rest / 2.0f);
        second->setValueNormalized(rest / 2.0f);
    } else {
        first->setValueNormalized(rest * first->valueNormalized() / others);
        second->setValueNormalized(rest * second->valueNormalized() / others);
    }
    // The moved slider is re-read from the other two after their quantisation, so the three values
    // as stored sum to one.
    m_pSliders[sender]->setValueNormalized(
        1.0f - (first->valueNormalized() + second->valueNormalized()));
}

void CLuminanceWeights::setPositions(float r, float g, float b)
{
    m_pSliders[0]->setValueNormalized(r);
    m_pSliders[1]->setValueNormalized(g);
    m_pSliders[2]->setValueNormalized(b);
}
