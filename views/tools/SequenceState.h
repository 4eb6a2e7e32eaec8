// The sequence player's playback model: settings and position, the exposure
// pair and fade a position shows, the speed range of a series, and one timer
// tick's advance. Plain records and functions; the window reads them.
#pragma once

struct SSequenceState
{
    int m_iMode = 0;  // 0 ping-pong, 1 forward, 2 backward
    bool m_bImageBlend = true;
    float m_fSpeed = 0.0f;
    float m_fDirection = 1.0f;
    float m_fPosition = 0.0f;
    float m_fWeight = 0.75f;
    float m_fSpeedMin = 0.2f;
    float m_fSpeedMax = 500.0f;
    float m_fSpeedDefault = 0.0f;

    // The speed range of n exposures; every field to its start value for n
    // of 1 or less.
    void configureForCount(int n);
    // Mode 0, blending on, speed and weight within 1 % of their defaults.
    bool isDefault() const;
    // Slider value 0..1 to a speed and back.
    float speedFromNormalized(float t) const;
    float normalizedSpeed(float speed) const;
    // A mode button: sets the mode and the direction.
    void setMode(int mode);
    // Moves the position by e milliseconds at stepPerMs (position per ms at
    // speed 1); turns or wraps at the ends by the mode.
    void advance(float stepPerMs, double elapsedMs);
};

struct SSequenceFrame
{
    unsigned m_uFirst = 0;
    unsigned m_uSecond = 0;
    float m_fFade = 0.0f;
    float m_fStepPerMs = 0.0f;
    unsigned m_uSteps = 0;

    // Steps and advance for n exposures (nothing below 2).
    void prepare(int n);
    // The pair and fade of a position over n exposures.
    void setFromPosition(float position, int n);
    // The pair is one of the series' neighbours.
    bool isValid(int n) const { return m_uFirst < m_uSecond && m_uSecond < unsigned(n); }
    // The exposure in view: the first below fade 0.5, the second from there.
    unsigned shownIndex() const { return m_fFade < 0.5f ? m_uFirst : m_uSecond; }
};

// Accumulates tick time for the frame picture, which is rendered once per
// 50 ms; true when this tick renders it.
bool takeRedraw(float& redrawMs, double elapsedMs);
