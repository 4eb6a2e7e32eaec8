// One control of the RAW module: a widget of the library joined with the
// descriptor of the value it edits. An inactive control (its value is not
// offered for the current image) stays hidden whatever its group asks.
#pragma once

#include "RawModuleDescriptors.h"

#include "GUI/OpacityWidgets.h"
#include "GUI/SliderControls.h"

#include <QTextStream>

template <typename Widget, typename Desc>
class CRawModuleControl : public Widget {
public:
    template <typename... Args>
    CRawModuleControl(const Desc& desc, Args&&... args)
        : Widget(std::forward<Args>(args)...), m_Desc(desc)
    {
    }

    const Desc& desc() const { return m_Desc; }
    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }

    void setVisible(bool visible) override
    {
        if (visible && !m_bActive) {
            QTextStream(stdout) << "CRawModuleControl::setVisible() -> Disable control: "
                                << m_Desc.iValueId << Qt::endl;
            visible = false;
        }
        Widget::setVisible(visible);
    }

private:
    const Desc m_Desc;
    bool m_bActive = false;
};

class CRawModuleSlider : public CRawModuleControl<GUI::CSlider, SRawModuleSliderDesc> {
    Q_OBJECT
public:
    CRawModuleSlider(QWidget* parent, const SRawModuleSliderDesc& d)
        : CRawModuleControl(d, parent, d.strCaption, d.strLeftText, d.strRightText, d.strUnit,
                            d.iMinimum, d.iMaximum, 40)
    {
    }
};

class CRawModuleSpinBox : public CRawModuleControl<GUI::CSpinBoxExt, SRawModuleSpinBoxDesc> {
    Q_OBJECT
public:
    CRawModuleSpinBox(QWidget* parent, const SRawModuleSpinBoxDesc& d)
        : CRawModuleControl(d, parent, d.iMinimum, d.iMaximum)
    {
    }
};

class CRawModuleCheckBox : public CRawModuleControl<GUI::CCheckBox, SRawModuleCheckBoxDesc> {
    Q_OBJECT
public:
    CRawModuleCheckBox(QWidget* parent, const SRawModuleCheckBoxDesc& d)
        : CRawModuleControl(d, parent)
    {
        setText(d.strCaption);
    }
};
