// The RAW module's control descriptors and the values, flags and groups
// active for the current image: a value is active when its descriptor is
// offered and the image's smaller side reaches the descriptor's minimum.
#pragma once

#include "RawModuleDescriptors.h"

#include <QObject>
#include <QVector>

class CRawModuleValueContainer : public QObject {
    Q_OBJECT
public:
    explicit CRawModuleValueContainer(QObject* parent = nullptr);
    ~CRawModuleValueContainer() override;

    // The container of the RAW development dialog; the value settings ask
    // it which ids are active. Null while no dialog exists.
    static const CRawModuleValueContainer* current();
    static void setCurrent(const CRawModuleValueContainer* container);

    // For the current series (none: every descriptor with a minimum size
    // is inactive).
    void updateActiveValues();
    // For an image whose smaller side is smallerSide pixels; -1 = no image.
    void updateActiveValues(int smallerSide);

    bool isActive(ERawModuleFloatValue id) const { return m_ActiveFloatValues.contains(id); }
    bool isActive(ERawModuleBoolValue id) const { return m_ActiveBoolValues.contains(id); }
    bool isGroupActive(int group) const { return m_ActiveGroups.contains(group); }

    CRawModuleSliderDescContainer m_SliderDescs;
    CRawModuleSpinBoxDescContainer m_SpinBoxDescs;
    CRawModuleCheckBoxDescContainer m_CheckBoxDescs;
    QVector<int32_t> m_ActiveFloatValues;
    QVector<int32_t> m_ActiveBoolValues;
    QVector<int32_t> m_ActiveGroups;
};

// The smaller side of the current series' full size, -1 without a series.
int rawCurrentSeriesSmallerSide();
