// The descriptors of the RAW module's controls: which value each control
// edits, its group, from which image size on it is offered, its integer
// range and default, the space above it and its texts. Built once by the
// value container; registering a descriptor as used records its id and group
// in the global used lists.
#pragma once

#include "model/RawModuleValues.h"

#include <QObject>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <type_traits>

struct SRawModuleSliderDesc {
    int32_t iValueId = -1;
    int32_t iGroup = -1;
    int32_t iMinImageSize = -1;
    int32_t iMinimum = 0;
    int32_t iMaximum = 0;
    int32_t iDefault = 0;
    int32_t iSpacing = 0;
    QString strGradient;
    QString strCaption;
    QString strLeftText;
    QString strRightText;
    QString strUnit;
    QString strToolTip;
};

struct SRawModuleSpinBoxDesc {
    int32_t iValueId = -1;
    int32_t iGroup = -1;
    int32_t iMinImageSize = -1;
    int32_t iMinimum = 0;
    int32_t iMaximum = 0;
    int32_t iDefault = 0;
    QString strStyleSheet;
    QString strToolTip;
};

struct SRawModuleCheckBoxDesc {
    int32_t iValueId = -1;
    int32_t iGroup = -1;
    int32_t iMinImageSize = -1;
    bool bDefault = false;
    int32_t iSpacing = 0;
    QString strCaption;
    QString strToolTip;
};

// Ids and groups of the descriptors meant to be offered, in order of first
// registration, without duplicates; never emptied.
extern QVector<int32_t> g_UsedFloatValues;
extern QVector<int32_t> g_UsedBoolValues;
extern QVector<int32_t> g_UsedGroups;

namespace RawDesc {
// Appends the value unless the list holds it already.
void appendOnce(QVector<int32_t>& list, int32_t value);
// Records a descriptor's value id (a flag id when `flag`) and its group.
void registerUsed(int32_t valueId, int32_t group, bool flag);
}  // namespace RawDesc

template <typename Desc>
class CRawModuleDescContainer : public QObject {
public:
    void add(const Desc& desc, bool registerUsed)
    {
        m_Descs.append(desc);
        if (registerUsed)
            RawDesc::registerUsed(desc.iValueId, desc.iGroup,
                                  std::is_same_v<Desc, SRawModuleCheckBoxDesc>);
    }
    int count() const { return int(m_Descs.size()); }
    const Desc& at(int index) const
    {
        return index >= 0 && index < m_Descs.size() ? m_Descs[index] : m_DefaultDesc;
    }

protected:
    Desc m_DefaultDesc;
    QVarLengthArray<Desc, 256> m_Descs;
};

class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc> {
    Q_OBJECT
public:
    CRawModuleSliderDescContainer();
};

class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc> {
    Q_OBJECT
public:
    CRawModuleSpinBoxDescContainer();
};

class CRawModuleCheckBoxDescContainer : public CRawModuleDescContainer<SRawModuleCheckBoxDesc> {
    Q_OBJECT
public:
    CRawModuleCheckBoxDescContainer();
};

// The position of a stored value: rounded half away from zero in single
// precision, held inside the range.
int rawPositionOfValue(int minimum, int maximum, float value);
