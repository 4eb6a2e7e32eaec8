// The modal window in which the user draws an operator's geometry sets over
// the current picture: buttons, three sliders and shortcuts to add, shape,
// move, invert, duplicate and delete sets. Every completed edit goes at once
// into the operator's geometry picker.
#pragma once

#include "GUI/Dialogs.h"

#include <QList>
#include <QTimer>
#include <functional>

class CGeometryLabel;
class CShortcutSettings;
class HDRPositionPicker;
class HDRSlider;
class QButtonGroup;
class QEnterEvent;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
namespace GUI {
class CContextMenuPushButton;
}

class CGeometryPainter : public GUI::CDialog {
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget* parent = nullptr);

    bool Show(HDRPositionPicker* picker, const QString& title);
    void SetupShortcuts(CShortcutSettings* settings);
    bool UpdateIfVisible();

    // For the window's own tests and the main window's wiring.
    CGeometryLabel* label() const { return m_pLabel; }
    HDRPositionPicker* picker() const { return m_pPicker; }
    void setPicker(HDRPositionPicker* picker) { m_pPicker = picker; }
    int displayMode() const { return m_iDisplayMode; }
    float displayStrength() const { return m_fDisplayStrength; }
    bool isMouseInside() const { return m_bMouseInside; }
    const QList<QShortcut*>& shortcuts() const { return m_Shortcuts; }
    HDRSlider* slider(int i) const { return m_pSliders[i]; }
    QPushButton* button(const QString& name) const;
    QMenu* strengthMenu();

public slots:
    void OnUpdate();
    void OnSliderControlUpdated();
    void OnSliderControlFinished();
    void OnReset();
    void OnAddPos();
    void OnAddNeg();
    void OnSelectOther(int next);
    void OnMoveGeometry(int move);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnFinish();
    void OnDisplayGeometriesChanged(int id);
    void OnContextmenu(int id, const QPoint& position);
    void OnTimer();
    void OnUpdateGeometry();
    void OnSelectionChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildSliderRow(class QVBoxLayout* layout);
    void buildButtonRow(class QVBoxLayout* layout);
    QPushButton* addButton(class QHBoxLayout* row, const QString& name, const QString& text,
                           const QString& icon, const char* tip);
    void addShortcut(CShortcutSettings* settings, const QString& action, int modifiers,
                     const std::function<void()>& slot);
    void commit();
    // A set operation followed by its commit; nothing without a picker.
    void editSets(const std::function<void(class CGeometrySets&)>& edit);
    void applySlidersToSelection();
    void setMouseInside(bool inside);

    int m_iWidth = 0;
    int m_iHeight = 0;
    double m_dLastTick = 0.0;
    bool m_bShortcutsCreated = false;
    bool m_bMouseInside = false;
    float m_fDisplayStrength = 0.5f;
    int m_iDisplayMode = 0;
    HDRPositionPicker* m_pPicker = nullptr;
    CGeometryLabel* m_pLabel = nullptr;
    QLabel* m_pTitle = nullptr;
    HDRSlider* m_pSliders[3] = {};
    QList<QPushButton*> m_Buttons;
    QButtonGroup* m_pDisplayGroup = nullptr;
    QList<QShortcut*> m_Shortcuts;
    QTimer m_Timer;
};
