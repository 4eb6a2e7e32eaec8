/*
 * Builds a preset's display texts from its stored name and category, derives an operator's
 * list-item icon state from its parameters, and gives the current UTC time in seconds.
 */
#include "CPostProcessing.h"

#include <QCoreApplication>
#include <QDateTime>

// The user category's word, which no shipped preset carries.
static const char* const kUserCategoryText = QT_TRANSLATE_NOOP("PPPresetCategory", "user");

QString CPostProcessing::translatedName() const
{
    // A user preset keeps its stored name unless translateName marks the name as the program's own
    // text.
    if (category == QLatin1String(kUserCategoryText) && !translateName)
        return displayName;
    return QCoreApplication::translate("PPPreset", displayName.toUtf8().constData());
}

QString CPostProcessing::categoryAndName() const
{
    if (category.isEmpty())
        return translatedName();
    return QCoreApplication::translate("PPPresetCategory", category.toUtf8().constData()) +
           QLatin1Char(' ') + translatedName();
}

// A geometry set counts as used when the first of its eight values is non-zero, e.g. set 2 reads
// pfValues[16].
static bool geometryInUse(const SPostProcessingParameter& parameter)
{
    for (int set = 0; set < MP_MAX_GEOMETRYSETS; ++set)
        if (parameter.pfValues[8 * set] != 0.0f)
            return true;
    return false;
}

int CPostProcessing::operatorMaskState(int index) const
{
    if (index < 0 || index >= operators.size() || operators[index].parameters.isEmpty())
        return 4;
    int state = 4;
    // A combo parameter sets the state outright to 0 or 1, replacing the starting 4 and any bit
    // from earlier parameters, while a used geometry parameter ORs in 2.
    for (const SPostProcessingParameter& parameter : operators[index].parameters) {
        if (parameter.eType == eCOMBO)
            state = int(parameter.pfValues[0]) != 0 ? 1 : 0;
        else if (parameter.eType == eGEO && geometryInUse(parameter))
            state |= 2;
    }
    return state;
}

int currentUtcTimeT() { return int(QDateTime::currentDateTimeUtc().toSecsSinceEpoch()); }
