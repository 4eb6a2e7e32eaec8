// Fifty-six gradient presets as icon buttons; the window remembers which one
// the user clicked (-1 when none).
#pragma once

#include "GUI/Dialogs.h"

#include <array>

class QPushButton;

class HDRGradientWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    static constexpr int kPresets = 56;
    static constexpr int kPerRow = 8;

    explicit HDRGradientWindow(QWidget* parent = nullptr);

    int m_iChosenIndex = -1;
    QPushButton* presetButton(int index) const { return m_pPresetButtons[size_t(index)]; }
    QPushButton* closeButton() const { return m_pCloseButton; }

public slots:
    void gradientButtonClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QPushButton*, kPresets> m_pPresetButtons{};
    QPushButton* m_pCloseButton = nullptr;
};

// Closes a dialog through its reject().
void callReject(QDialog* dialog);
