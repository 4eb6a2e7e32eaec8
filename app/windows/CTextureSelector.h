// The choice of a texture for a control whose value is a texture number: the
// textures of the control's range as thumbnail buttons in a grid sized to
// the screen; the pressed one's number is the result.
#pragma once

#include "Helper/HelperBuffers.h"

#include <QDialog>
#include <QSize>

#include <array>
#include <cstdint>

class QButtonGroup;
class QPushButton;

struct STextureLayout {
    int columns = 0;
    int rows = 0;
    int size = 0;  // thumbnail edge in pixels
    int padding = 0;
};

class CTextureSelector : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLayouts = 17;
    static constexpr int kButtonRows = 5;
    static constexpr int kButtonColumns = 10;
    using LayoutTable = std::array<STextureLayout, kLayouts>;

    explicit CTextureSelector(QWidget* parent = nullptr);

    // The layouts for an available area; unusable ones are all zero.
    static LayoutTable layoutTable(int availableWidth, int availableHeight);
    // The first layout holding the count; the largest when none does.
    static int chooseLayout(const LayoutTable& table, int count);

    // Runs the dialog for the control's range and value; returns the chosen
    // texture number (the value when nothing was pressed or the range is bad).
    int selectTexture(int minimum, int maximum, int value);

    int chosenLayout() const { return m_iChosenLayout; }
    const LayoutTable& layouts() const { return m_Layouts; }
    QPushButton* button(int row, int column) const
    {
        return m_pButtons[size_t(row * kButtonColumns + column)];
    }

public slots:
    void OnTextureSelected(int id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resetButtons();
    void fillButtons();
    bool renderThumbnail(int texture, int size, bool chosen, QPixmap& pixmap);

    Helper::CGrowingBuffer<uint32_t> m_Thumbnail;
    LayoutTable m_Layouts{};
    int m_iChosenLayout = kLayouts - 1;
    int m_iAvailableWidth = 0;
    int m_iAvailableHeight = 0;
    int m_iChosenTexture = 0;
    int m_iMinimum = -1;
    int m_iMaximum = -1;
    int m_iCount = 0;
    std::array<QPushButton*, kButtonRows * kButtonColumns> m_pButtons{};
    QButtonGroup* m_pButtonGroup = nullptr;
};
